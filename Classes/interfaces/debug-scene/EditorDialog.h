#pragma once

#include <array>
#include <functional>
#include <memory>

#include "common/LayoutDialog.h"
#include "engine/rokka/State.h"

namespace rokka {

class CardSpriteCollection;
class MultilingualLabel;
class PlayerInfo;
struct EditedHandsProblem;

// The table editor: the six hands of a paused deal and a pool of the cards
// nobody holds; selected cards move between them. Closing hands the edited
// hands on when they are whole (each player keeps as many cards, none twice,
// none played already); otherwise the dialog says why and stays open. Its
// words follow the player's language, as every screen's do.
class EditorDialog : public LayoutDialog<EditorDialog> {
public:
    using Hands = engine_rokka::rokka::Hands;
    using Collection = engine_rokka::rokka::RokkaCardCollection;
    static constexpr const char* kLayout = "debug-scene/EditorDialog";
    static constexpr std::size_t kRowCount = 6;
    static constexpr float kMoveDuration = 0.5f;

    // The dialog read from its layout; null when it does not load.
    static platform::RefPtr<EditorDialog> openNode();

    void setState(const engine_rokka::rokka::State& state);
    // The working copy, whose hands follow the edits.
    const engine_rokka::rokka::State* getState() const { return working_.get(); }
    void updateState();
    void updateCollections();
    // Runs with the edited hands when the dialog closes with valid hands.
    void setHandsAcceptedCallback(std::function<void(const Hands&)> callback) {
        onAccepted_ = std::move(callback);
    }
    // True when the hands were accepted and the dialog hides.
    bool tryClose();

    Collection getPoolCollection() const;
    PlayerInfo* getRow(std::size_t index) const { return rows_.at(index); }
    CardSpriteCollection* getPool() const { return freeCollection_; }
    // The hint line, or why the last close was refused.
    MultilingualLabel* getMessageLabel() const { return messageLabel_; }
    platform::Node* getDoneButton() const { return doneButton_; }

    void onBackButtonPressed() override;
    void onSettingButtonPressed();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    void addTo(PlayerInfo* row);
    void removeFrom(PlayerInfo* row);
    void showHint();
    void showProblem(const EditedHandsProblem& problem);

    std::unique_ptr<engine_rokka::rokka::State> original_;
    std::unique_ptr<engine_rokka::rokka::State> working_;
    std::array<PlayerInfo*, kRowCount> rows_{};
    CardSpriteCollection* freeCollection_ = nullptr;
    MultilingualLabel* messageLabel_ = nullptr;
    platform::Node* doneButton_ = nullptr;
    std::function<void(const Hands&)> onAccepted_;
};

}  // namespace rokka
