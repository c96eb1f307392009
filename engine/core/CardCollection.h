#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/BitOps.h"
#include "engine/core/Card.h"
#include "engine/core/StaticVector.h"

namespace engine_rokka::core {

namespace detail {

class CardCollectionBase {
public:
    constexpr CardCollectionBase() = default;
    constexpr explicit CardCollectionBase(std::uint64_t mask) : mask_(mask) {}
    constexpr std::uint64_t getMask() const { return mask_; }

protected:
    std::uint64_t mask_ = 0;
};

}  // namespace detail

// A set of cards as one 64-bit mask: bit n is set when card n is in the set.
// Every operation is a few bit operations; nothing allocates.
template <class RankOrderT, class SuitOrderT>
class CardCollection : public detail::CardCollectionBase {
public:
    using CardType = Card<RankOrderT, SuitOrderT>;

    constexpr CardCollection() = default;
    constexpr explicit CardCollection(std::uint64_t mask) : CardCollectionBase(mask) {}
    template <std::size_t N>
    constexpr explicit CardCollection(const StaticVector<CardType, N>& cards) {
        for (const CardType& c : cards) {
            addCard(c);
        }
    }

    // The four cards of rank order r.
    static constexpr std::uint64_t getRankMask(unsigned rankOrder) {
        return std::uint64_t{0xF} << (4 * rankOrder);
    }
    // Every card of suit order s: the first suit's cards shifted, a constant
    // and one shift rather than a loop over the ranks in the move generator.
    static constexpr std::uint64_t getSuitMask(unsigned suitOrder) {
        return kFirstSuitMask << suitOrder;
    }

    constexpr void addCard(CardType c) { mask_ |= bit(c); }
    constexpr void removeCard(CardType c) { mask_ &= ~bit(c); }
    constexpr bool contains(CardType c) const { return (mask_ & bit(c)) != 0; }
    constexpr unsigned count() const { return bitPopCount(mask_); }
    constexpr bool isEmpty() const { return mask_ == 0; }
    // Callers never ask an empty set.
    constexpr CardType getLowestCard() const { return CardType(lowestBitIndex(mask_)); }

    template <std::size_t N>
    StaticVector<CardType, N> getCards() const;

    friend constexpr CardCollection operator|(CardCollection a, CardCollection b) {
        return CardCollection(a.mask_ | b.mask_);
    }
    friend constexpr CardCollection operator&(CardCollection a, CardCollection b) {
        return CardCollection(a.mask_ & b.mask_);
    }
    friend constexpr CardCollection operator-(CardCollection a, CardCollection b) {
        return CardCollection(a.mask_ & ~b.mask_);
    }
    friend constexpr bool operator==(CardCollection a, CardCollection b) {
        return a.mask_ == b.mask_;
    }

private:
    static constexpr std::uint64_t kFirstSuitMask = [] {
        std::uint64_t mask = 0;
        for (unsigned r = 0; r < RankOrderT::count; ++r) {
            mask |= std::uint64_t{1} << (4 * r);
        }
        return mask;
    }();

    static constexpr std::uint64_t bit(CardType c) { return std::uint64_t{1} << c.getValue(); }
};

}  // namespace engine_rokka::core

namespace engine_rokka {

// The cards of a set, ascending by value (lower rank first, then suit order).
// The set must hold at most N cards.
template <std::size_t N, class RankOrderT, class SuitOrderT>
StaticVector<core::Card<RankOrderT, SuitOrderT>, N> getCards(
    const core::CardCollection<RankOrderT, SuitOrderT>& set) {
    StaticVector<core::Card<RankOrderT, SuitOrderT>, N> cards;
    for (std::uint64_t bits = set.getMask(); bits != 0; bits &= bits - 1) {
        cards.push_back(core::Card<RankOrderT, SuitOrderT>(lowestBitIndex(bits)));
    }
    return cards;
}

}  // namespace engine_rokka

template <class RankOrderT, class SuitOrderT>
template <std::size_t N>
engine_rokka::StaticVector<engine_rokka::core::Card<RankOrderT, SuitOrderT>, N>
engine_rokka::core::CardCollection<RankOrderT, SuitOrderT>::getCards() const {
    return engine_rokka::getCards<N>(*this);
}
