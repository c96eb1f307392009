#pragma once

namespace engine_rokka::core {

// A seat object's index at the table; 0xFFFFFFFF while it holds none.
class PlayerIndexProtocol {
public:
    static constexpr unsigned kNoPlayer = 0xFFFFFFFFu;

    virtual ~PlayerIndexProtocol() = default;
    virtual void setPlayerIndex(unsigned index) { playerIndex_ = index; }
    virtual void resetPlayerIndex() { setPlayerIndex(kNoPlayer); }
    unsigned getPlayerIndex() const { return playerIndex_; }

private:
    unsigned playerIndex_ = kNoPlayer;
};

}  // namespace engine_rokka::core
