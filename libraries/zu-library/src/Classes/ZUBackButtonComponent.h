#pragma once

#include <functional>

#include "platform/events/EventListener.h"
#include "platform/scene/Component.h"

namespace zu {

// Runs a callback when the back key (key code 6) is released while the owner
// node is running, and stops the key there so nothing else reacts to it. The
// key listener sits at the owner's scene-graph priority: a dialog drawn above
// the owner hears the key first.
class BackButtonComponent : public platform::Component {
public:
    static constexpr const char* kName = "BackButtonComponent";

    static platform::RefPtr<BackButtonComponent> create(std::function<void()> callback);

    void onAdd() override;
    void onRemove() override;

private:
    explicit BackButtonComponent(std::function<void()> callback)
        : Component(kName), callback_(std::move(callback)) {}
    void removeListener();

    std::function<void()> callback_;
    platform::RefPtr<platform::KeyboardListener> listener_;
};

}  // namespace zu
