#include "ZUDialogComponent.h"

namespace zu::dialog {

platform::RefPtr<DialogComponent> DialogComponent::create() {
    return platform::RefPtr<DialogComponent>(new DialogComponent());
}

void DialogComponent::pause(Dialog* dialog) {
    if (pauseCallback_) {
        pauseCallback_(dialog);
    }
}

void DialogComponent::resume(Dialog* dialog) {
    if (resumeCallback_) {
        resumeCallback_(dialog);
    }
}

}  // namespace zu::dialog
