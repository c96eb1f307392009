/*
 * Writes a move as text: a prefix chosen by its type, then the card's description.
 */
#include "engine/rokka/Action.h"

#include "engine/core/Description.h"

namespace engine_rokka::rokka {

void Action::dump(std::ostream& out) const {
    switch (type_) {
        case Type::Play:
            out << "PLAY: ";
            break;
        case Type::Thiep:
            out << "THIEP:";
            break;
        case Type::Trung:
            out << "TRUNG:";
            break;
        case Type::Xo:
            out << "XO:";
            break;
        default:
            // Leaves the function rather than the switch, so a type without a prefix does not
            // print its card alone.
            return;
    }
    out << getDescription(card_);
}

std::ostream& operator<<(std::ostream& out, const Action& action) {
    action.dump(out);
    return out;
}

}  // namespace engine_rokka::rokka
