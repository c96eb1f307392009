#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/rokka/ControllerListener.h"
#include "platform/scene/Node.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Text.h"

namespace rokka {

class MultilingualButton;

// The guided first deal: callouts over the table that say what matters at
// each moment of one deal (the cards that may be laid now and why, what the
// round 5 show and the round 6 last card do, who took a round, the end).
// It guides the first deal a player sits down to, and once more when how to
// play asks for it; skipping it or reaching the deal's end remembers it as
// done. The table plays on beneath it: a callout never holds a move.
class TableGuide : public platform::Node, public engine_rokka::rokka::ControllerListener {
public:
    enum class Step { Deal, Lead, Beat, Fold, RoundTaken, Round5, Round6, End };

    static platform::RefPtr<TableGuide> create();
    bool init() override;
    ~TableGuide() override;

    // The next deal is guided: never guided yet, or asked for from how to play.
    static bool isWanted();
    // How to play's guided deal: the next deal dealt is guided, done or not.
    static void requestOnce();
    // Asked for and not yet begun.
    static bool isRequested();

    // Who a callout names for a seat ("You" for the human's).
    void setNames(std::function<std::string(unsigned)> nameOf) { nameOf_ = std::move(nameOf); }
    // The point above the trick area the callouts stand at, in world space.
    void setSpot(std::function<platform::Vec2()> spot) { spot_ = std::move(spot); }

    bool isGuiding() const { return guiding_; }
    std::optional<Step> getShownStep() const { return shown_; }
    bool isShowing() const { return shown_.has_value(); }
    static const char* keyOf(Step step);

    // "Got it": this callout goes; "Skip": the whole guide goes, remembered.
    void dismiss();
    void skip();

    platform::Node* getCallout() const { return callout_.get(); }
    MultilingualButton* getOkButton() const { return okButton_; }
    MultilingualButton* getSkipButton() const { return skipButton_; }

    // ControllerListener
    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

    void onEnter() override;
    void onExit() override;

private:
    void begin();
    void finish();
    // Shows the step's callout unless it was shown in this deal already.
    void show(Step step, std::vector<std::string> arguments = {});

    std::function<std::string(unsigned)> nameOf_;
    std::function<platform::Vec2()> spot_;
    platform::RefPtr<platform::Node> callout_;
    platform::RefPtr<platform::Text> words_;
    MultilingualButton* okButton_ = nullptr;
    MultilingualButton* skipButton_ = nullptr;
    std::set<Step> seen_;
    std::optional<Step> shown_;
    bool guiding_ = false;
    bool registered_ = false;
};

}  // namespace rokka
