#pragma once

namespace platform {

// The game's side of the host: the hooks the host calls. The host owns the
// window and the frame loop; the application builds its scenes in
// onLaunchFinished (the window and the GL renderer exist by then).
class Application {
public:
    virtual ~Application() = default;
    // Once, before the first frame; false ends the program.
    virtual bool onLaunchFinished() = 0;
    // The window was minimised or hidden.
    virtual void onEnteredBackground() {}
    // The window came back.
    virtual void onEnteringForeground() {}
};

}  // namespace platform
