#pragma once

#include <functional>
#include <new>

#include "platform/base/Ref.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Node.h"

namespace zu {

// The loader of a custom class: `BaseLoader` (any library or platform loader)
// applies the properties, and every node comes from the class's static
// `create`, called with copies of the arguments given to `loader`.
//
//   library->registerLoader("InfoDialog", zu::GenericLoader<InfoDialog,
//   zu::UiWidgetLoader>::loader()); library->registerLoader("Player1", zu::GenericLoader<AiPlayer,
//   zu::UiWidgetLoader>::loader(1));
template <class T, class BaseLoader>
class GenericLoader : public BaseLoader {
public:
    using Factory = std::function<platform::RefPtr<T>()>;

    // Null when memory runs out.
    template <class... Args>
    static platform::RefPtr<GenericLoader> loader(Args... args) {
        platform::RefPtr<GenericLoader> made(new (std::nothrow) GenericLoader());
        if (!made) {
            return nullptr;
        }
        made->factory_ = [args...]() { return platform::RefPtr<T>(T::create(args...)); };
        return made;
    }

    // Throws std::bad_function_call when the loader has no factory.
    platform::RefPtr<platform::Node> createNode(platform::Node*, platform::LayoutReader&) override {
        return factory_();
    }

protected:
    GenericLoader() = default;

private:
    Factory factory_;
};

}  // namespace zu
