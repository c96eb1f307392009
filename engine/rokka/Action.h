#pragma once

#include <cstdint>
#include <ostream>

#include "engine/rokka/RokkaCard.h"
#include "mcts/ActionProtocol.h"

namespace engine_rokka::rokka {

// One move of a seat: a type and the card it moves. A plain value without a
// virtual table, so that a move list or a tree node copies eight bytes.
class Action final : public mcts_rokka::ActionProtocol {
public:
    enum class Type : std::int32_t { Null = 0, Play = 1, Thiep = 2, Trung = 3, Xo = 4 };

    Action() = default;
    Action(Type type, RokkaCard card) : type_(type), card_(card) {}

    static Action createNullAction() { return Action(); }
    static Action createPlayAction(RokkaCard card) { return Action(Type::Play, card); }
    static Action createThiepAction(RokkaCard card) { return Action(Type::Thiep, card); }
    static Action createTrungAction(RokkaCard card) { return Action(Type::Trung, card); }
    static Action createXoAction(RokkaCard card) { return Action(Type::Xo, card); }

    Type getType() const { return type_; }
    RokkaCard getCard() const { return card_; }

    // "PLAY: 10♥", "THIEP:2♠", ...; the null action writes nothing.
    void dump(std::ostream& out) const;

    // The move type only: votes of the search count types, not cards.
    std::size_t hash() const {
        const auto t = static_cast<std::int32_t>(type_);
        return (t >= 1 && t <= 4) ? static_cast<std::size_t>(t) : 0;
    }

    friend bool operator==(const Action& a, const Action& b) {
        return a.type_ == b.type_ && a.card_ == b.card_;
    }

private:
    Type type_ = Type::Null;
    RokkaCard card_;
};

std::ostream& operator<<(std::ostream& out, const Action& action);

}  // namespace engine_rokka::rokka
