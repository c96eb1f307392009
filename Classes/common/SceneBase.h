#pragma once

#include <functional>

#include "platform/layout/LayoutOwner.h"
#include "platform/ui/Widget.h"

namespace rokka {

// A screen read from a layout: a widget filling the window, binding its
// members and handlers by name.
class SceneBase : public platform::Widget,
                  public platform::MemberAssigner,
                  public platform::SelectorResolver,
                  public platform::NodeLoadedListener {
public:
    // Told whenever a screen enters (true) or leaves (false) the stage; the
    // program lends the input script its targets through it.
    using StageListener = std::function<void(SceneBase* screen, bool entered)>;
    static void setStageListener(StageListener listener);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignMember(platform::Ref*, const std::string&, platform::Node*) override {
        return false;
    }
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref*, const std::string&) override {
        return {};
    }
    void onNodeLoaded(platform::Node*, platform::NodeLoader*) override {}
};

}  // namespace rokka
