/*
 * Owns the process-wide instance, built on the first getInstance() call, and guards the seat
 * slots. The seat accessors run checkSeat before indexing, because operator[] on the array checks
 * nothing itself. A slot never set, or reset, reads as null.
 */
#include "engine/core/ControllerManager.h"

#include <stdexcept>

namespace engine_rokka::core {

namespace {

void checkSeat(unsigned index) {
    if (index >= ControllerManager::kSeatCount) {
        throw std::out_of_range("array::at");
    }
}

}  // namespace

ControllerManager& ControllerManager::getInstance() {
    static ControllerManager instance;
    return instance;
}

ControllerManager::~ControllerManager() {
    // The controller unregisters from the dispatcher and the scheduler, so it
    // goes before them.
    controller_.reset();
}

void ControllerManager::setController(std::unique_ptr<ControllerProtocol> controller) {
    // Clearing first means getController() returns null while the old controller's destructor
    // runs; a plain move assignment would already show the new one.
    controller_.reset();
    controller_ = std::move(controller);
}

void ControllerManager::resetController() {
    controller_.reset();
}

detail::CardPlayerProtocolBase* ControllerManager::getPlayer(unsigned index) const {
    checkSeat(index);
    return players_[index];
}

void ControllerManager::setPlayer(unsigned index, detail::CardPlayerProtocolBase* seat) {
    checkSeat(index);
    players_[index] = seat;
}

void ControllerManager::resetPlayer(unsigned index, detail::CardPlayerProtocolBase*) {
    checkSeat(index);
    players_[index] = nullptr;
}

}  // namespace engine_rokka::core
