#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ProgramOptions.h"
#include "app/Startup.h"
#include "platform/app/Application.h"

namespace rokka {

// The game's application object on the desktop host: start-up, the first
// screen, the input script, background and foreground.
class AppDelegate : public platform::Application {
public:
    AppDelegate(StartupSettings settings, ProgramOptions options, std::vector<ScriptStep> script);
    ~AppDelegate() override;

    bool onLaunchFinished() override;
    void onEnteredBackground() override;
    void onEnteringForeground() override;

    // Hears every touch the input script makes (set before the host runs).
    void setTouchObserver(InputScriptPlayer::TouchObserver observer) {
        touchObserver_ = std::move(observer);
    }

    // Told once start-up and the first screen's loading are done, before the
    // first frame.
    void setLaunchObserver(std::function<void()> observer) { launched_ = std::move(observer); }

    // The run's status once the frame loop has ended.
    int getExitCode() const { return exitCode_; }

private:
    void endRun(int exitCode);

    StartupSettings settings_;
    ProgramOptions options_;
    std::vector<ScriptStep> script_;
    std::unique_ptr<InputScriptPlayer> player_;
    InputScriptPlayer::TouchObserver touchObserver_;
    std::function<void()> launched_;
    int exitCode_ = 0;
};

}  // namespace rokka
