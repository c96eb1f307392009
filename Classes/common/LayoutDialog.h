#pragma once

#include "common/CommonDialog.h"
#include "common/GameLoaders.h"
#include "platform/base/Ref.h"

namespace rokka {

// A dialog of the game's own class `Derived` under `Base` (CommonDialog or a
// kind of it): `create` makes an empty one, as the layout's loader does, and
// `openNode` reads the layout `Derived::kLayout` with the dialog as its root;
// null when the layout cannot be read. A dialog opened in another way
// declares its own openNode.
template <class Derived, class Base = CommonDialog>
class LayoutDialog : public Base {
public:
    static platform::RefPtr<Derived> create() { return platform::createInitialized<Derived>(); }
    static platform::RefPtr<Derived> openNode() { return openLayout<Derived>(Derived::kLayout); }
};

}  // namespace rokka
