#pragma once

#include <cstdint>

namespace engine_rokka::core {

// A rank as its order: 0 is the weakest rank.
template <class RankOrderT>
class CardRank {
public:
    using Order = RankOrderT;
    constexpr explicit CardRank(unsigned order) : order_(order) {}
    constexpr unsigned getOrder() const { return order_; }
    friend constexpr bool operator==(CardRank a, CardRank b) { return a.order_ == b.order_; }

private:
    unsigned order_;
};

// A suit as its order; the order only decides enumeration and bit positions.
template <class SuitOrderT>
class CardSuit {
public:
    using Order = SuitOrderT;
    constexpr explicit CardSuit(unsigned order) : order_(order) {}
    constexpr unsigned getOrder() const { return order_; }
    friend constexpr bool operator==(CardSuit a, CardSuit b) { return a.order_ == b.order_; }

private:
    unsigned order_;
};

namespace detail {

class CardBase {
public:
    static constexpr std::uint32_t kNoCard = 0xFFFFFFFFu;

    constexpr CardBase() = default;
    constexpr explicit CardBase(std::uint32_t value) : value_(value) {}
    constexpr std::uint32_t getValue() const { return value_; }

protected:
    std::uint32_t value_ = kNoCard;
};

}  // namespace detail

// A card as rank order x 4 + suit order, 0..SuitCount*RankCount-1, or the
// no-card value 0xFFFFFFFF (the default). Cards of one suit compare by
// value >> 2.
template <class RankOrderT, class SuitOrderT>
class Card : public detail::CardBase {
public:
    using Rank = CardRank<RankOrderT>;
    using Suit = CardSuit<SuitOrderT>;

    constexpr Card() = default;
    constexpr explicit Card(std::uint32_t value) : CardBase(value) {}
    constexpr Card(Rank rank, Suit suit) : CardBase(rank.getOrder() * 4 + suit.getOrder()) {}

    static constexpr Card none() { return Card(); }
    constexpr bool isNone() const { return value_ == kNoCard; }

    constexpr Rank getRank() const { return Rank(value_ >> 2); }
    constexpr Suit getSuit() const { return Suit(value_ & 3u); }

    friend constexpr bool operator==(Card a, Card b) { return a.value_ == b.value_; }
};

}  // namespace engine_rokka::core
