#pragma once

#include <array>
#include <memory>

#include "engine/core/CardPlayerProtocol.h"
#include "engine/core/ControllerProtocol.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace engine_rokka::core {

// The process-wide holder of the controller, the event dispatcher, the
// named-task scheduler and the six seats (not owned). Main thread only.
class ControllerManager {
public:
    static constexpr unsigned kSeatCount = 6;

    static ControllerManager& getInstance();

    ControllerManager() = default;
    ~ControllerManager();
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    ControllerProtocol* getController() const { return controller_.get(); }
    // Takes ownership; the previous controller is destroyed first.
    void setController(std::unique_ptr<ControllerProtocol> controller);
    void resetController();

    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    Scheduler& getScheduler() { return scheduler_; }

    // Seat indexes of 6 or more throw std::out_of_range("array::at").
    detail::CardPlayerProtocolBase* getPlayer(unsigned index) const;
    void setPlayer(unsigned index, detail::CardPlayerProtocolBase* seat);
    // Empties the slot whatever seat is passed.
    void resetPlayer(unsigned index, detail::CardPlayerProtocolBase* seat = nullptr);

private:
    std::unique_ptr<ControllerProtocol> controller_;
    EventDispatcher dispatcher_;
    Scheduler scheduler_;
    std::array<detail::CardPlayerProtocolBase*, kSeatCount> players_{};
};

}  // namespace engine_rokka::core
