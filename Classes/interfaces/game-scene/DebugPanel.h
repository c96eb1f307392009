#pragma once

#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/ui/Widget.h"

namespace rokka {

class MultilingualButton;
class TableDriver;

// The debug panel over the table: it pauses and resumes the engine, steps,
// undoes and redoes moves, lets a computer play for the human, opens the
// table editor and shows the hidden hands. Hidden unless asked for; the
// table runs the same whether it shows or not.
class DebugPanel : public platform::Widget,
                   public platform::MemberAssigner,
                   public platform::SelectorResolver,
                   public platform::NodeLoadedListener {
public:
    static constexpr const char* kLayout = "game-scene/DebugPanel";

    static platform::RefPtr<DebugPanel> create();

    // The driver the buttons work, by the game scene when its layout is
    // loaded; it outlives the panel's use of it.
    void setDriver(TableDriver* driver);

    // The debug widgets; kept through deals once shown.
    void setDebugShown(bool shown);
    bool isDebugShown() const { return debugShown_; }
    // Enables the buttons and sets the captions for the engine as it stands.
    void updateButtonState();

    platform::Node* getPanel() const { return panel_; }
    // A button by its member name without "Button" ("bind", "edit", ...).
    MultilingualButton* findButton(const std::string& name) const;

    void onBindButtonPressed();
    void onEditButtonPressed();
    void onDebugButtonPressed();
    void onControlButtonPressed();
    void onUndoButtonPressed();
    void onRedoButtonPressed();
    void onStepButtonPressed();
    void onDisplayButtonPressed();
    void onClickOnly();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    // Shows the text of `key` in the player's language, and follows it.
    static void setTitleKey(MultilingualButton* button, const char* key);

    TableDriver* driver_ = nullptr;
    bool debugShown_ = false;
    // The seats show their hidden hands.
    bool debugEnabled_ = false;

    platform::Node* panel_ = nullptr;
    platform::Node* subpanel_ = nullptr;
    MultilingualButton* bindButton_ = nullptr;
    MultilingualButton* editButton_ = nullptr;
    MultilingualButton* debugButton_ = nullptr;
    MultilingualButton* undoButton_ = nullptr;
    MultilingualButton* controlButton_ = nullptr;
    MultilingualButton* redoButton_ = nullptr;
    MultilingualButton* stepButton_ = nullptr;
    MultilingualButton* speedButton_ = nullptr;
    MultilingualButton* displayButton_ = nullptr;
    MultilingualButton* emoButton_ = nullptr;
};

}  // namespace rokka
