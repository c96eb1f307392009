/*
 * Pins down how amounts are written and which amounts the game deals in. Short forms with a unit
 * letter come from a fixed table, full forms are grouped for each language, and the stakes and
 * random starting money are checked for range and order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "common/Money.h"

namespace {

struct MoneyCase {
    std::int64_t amount;
    const char* plain;
    // The underscore is there because "signed" is a keyword.
    const char* signed_;
};

// Take expected texts from the formatter's contract, not from one rounding rule: 1'234'567 goes up
// to 1.235M, while 12'345'678 goes down to 12.34M. Zero gets a plus-minus sign, and negative
// amounts read the same in both columns.
const MoneyCase kMoneyCases[] = {
    {0, "0", "\u00b10"},
    {100, "100", "+100"},
    {1'500, "1.5K", "+1.5K"},
    {50'000, "50K", "+50K"},
    {123'456, "123.4K", "+123.4K"},
    {999'999, "999.9K", "+999.9K"},
    {1'234'567, "1.235M", "+1.235M"},
    {12'345'678, "12.34M", "+12.34M"},
    {999'999'999, "1000M", "+1000M"},
    {99'999'997'952, "100B", "+100B"},
    {999'999'995'904, "1000B", "+1000B"},
    {-2'500, "-2.5K", "-2.5K"},
    // Beyond the table: small amounts, exact powers, the ends of the range.
    {7, "7", "+7"},
    {-1, "-1", "-1"},
    {1'000, "1K", "+1K"},
    {1'000'000'000'000'000, "1Q", "+1Q"},
    {std::numeric_limits<std::int64_t>::max(), "9.223", "+9.223"},
    {std::numeric_limits<std::int64_t>::min(), "-9.223", "-9.223"},
};

TEST(Money, FormatsEveryAmountOfTheTable) {
    for (const MoneyCase& c : kMoneyCases) {
        EXPECT_EQ(rokka::formatMoney(c.amount, false), c.plain) << c.amount;
        EXPECT_EQ(rokka::formatMoney(c.amount, true), c.signed_) << c.amount;
    }
}

TEST(Money, StakesRiseStrictlyAndKeepTheFloatRoundedTop) {
    const auto stakes = rokka::getBettingMoneys();
    EXPECT_EQ(stakes.front(), 2'000);
    // The float nearest to 100 billion, where neighbouring floats lie 8,192 apart. The next stake
    // is likewise the float nearest to a trillion.
    EXPECT_EQ(stakes[10], 99'999'997'952);
    EXPECT_EQ(stakes[11], 999'999'995'904);
    for (std::size_t i = 1; i < stakes.size(); ++i) {
        EXPECT_LT(stakes[i - 1], stakes[i]) << i;
    }
    // The rounding went down, so exactly 100 billion still reaches this stake.
    EXPECT_GE(std::int64_t{100'000'000'000}, stakes[10]);
}

TEST(Money, WholeAmountsAreGroupedTheWayEachLanguageWritesThem) {
    using rokka::Language;
    struct Case {
        std::int64_t amount;
        bool withSign;
        const char* english;
        const char* vietnamese;
    };
    // Zero takes no sign here, unlike in formatMoney. The smallest value is included because its
    // magnitude does not fit the type, so simply negating it would overflow.
    const Case cases[] = {
        {0, false, "0", "0"},
        {0, true, "0", "0"},
        {999, true, "+999", "+999"},
        {2'000, false, "2,000", "2.000"},
        {50'000, true, "+50,000", "+50.000"},
        {-1'234'567, true, "-1,234,567", "-1.234.567"},
        {100'000'000'000, false, "100,000,000,000", "100.000.000.000"},
        {std::numeric_limits<std::int64_t>::min(), false, "-9,223,372,036,854,775,808",
         "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rokka::formatChips(c.amount, c.withSign, Language::English), c.english);
        EXPECT_EQ(rokka::formatChips(c.amount, c.withSign, Language::Vietnamese), c.vietnamese);
    }
}

}  // namespace

namespace {

TEST(Money, InitialMoneyIsTenStakesTimesFourToEighteen) {
    std::set<std::int64_t> seen;
    for (int i = 0; i < 3000; ++i) {
        // Ten stakes of 2'000 make 20'000; times 4 that is 80'000 and times 18 it is 360'000.
        const std::int64_t money = rokka::generateInitialMoney(2'000);
        EXPECT_EQ(money % 20'000, 0) << money;
        EXPECT_GE(money, 80'000);
        EXPECT_LE(money, 360'000);
        seen.insert(money);
    }
    // The factors 4 to 18 are fifteen values, and 3000 draws are ample to meet each one.
    EXPECT_EQ(seen.size(), 15u);
}

}  // namespace
