#pragma once

#include <functional>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace zu::dialog {

class Dialog;

// Marks a node that the dialogs handle themselves instead of pausing it: when
// a dialog opens above, the dialog calls pause(dialog) here rather than the
// node's own pause, and resume(dialog) when it closes. Without callbacks the
// node simply keeps running (a button's zoom, a ticking clock).
class DialogComponent : public platform::Component {
public:
    static constexpr const char* DefaultName = "___zu_library_dialog_component_";
    using Callback = std::function<void(Dialog* dialog)>;

    static platform::RefPtr<DialogComponent> create();

    void setPauseCallback(Callback callback) { pauseCallback_ = std::move(callback); }
    void setResumeCallback(Callback callback) { resumeCallback_ = std::move(callback); }

    void pause(Dialog* dialog);
    void resume(Dialog* dialog);

private:
    DialogComponent() : platform::Component(DefaultName) {}

    Callback pauseCallback_;
    Callback resumeCallback_;
};

}  // namespace zu::dialog
