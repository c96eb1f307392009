/*
 * Pins down the text forms that stored values and keys take. Key arguments and values become
 * strings through `DataFormat`, `toString` and `DataTraits`, and loads turn them back or throw
 * when the text does not fit the type. Class types with `save` and `load` methods travel as a JSON
 * object of texts, which `CounterState` stands in for here.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "ZUDataHandler.h"

namespace {

TEST(DataFormat, BuildsKeysFromArguments) {
    EXPECT_EQ(zu::DataFormat<>::createKey(), "");
    EXPECT_EQ(zu::DataFormat<unsigned>::createKey(2u), "___2");
    // Zero still adds its part to the key, so it differs from having no argument.
    EXPECT_EQ(zu::DataFormat<unsigned>::createKey(0u), "___0");
    EXPECT_EQ((zu::DataFormat<unsigned, std::string>::createKey(1u, "x")), "___1___x");
}

TEST(ToString, WritesArgumentsAndStartsAfreshEachCall) {
    EXPECT_EQ(zu::toString(), "");
    EXPECT_EQ(zu::toString("background-", 3, ".jpg"), "background-3.jpg");
    EXPECT_EQ(zu::toString("background-", 12, ".jpg"), "background-12.jpg");
    EXPECT_EQ(zu::toString(-7), "-7");
}

TEST(DataTraits, BoolIsTrueOnlyForOne) {
    EXPECT_EQ(zu::DataTraits<bool>::store(true), "1");
    EXPECT_EQ(zu::DataTraits<bool>::store(false), "0");
    // The match is on the exact text: a longer run of ones or a leading space already reads as
    // false.
    for (const char* text : {"0", "true", "", "11", " 1"}) {
        EXPECT_FALSE(zu::DataTraits<bool>::load(text)) << '"' << text << '"';
    }
    EXPECT_TRUE(zu::DataTraits<bool>::load("1"));
}

TEST(DataTraits, NumbersRoundTripAtTheirLimits) {
    using I64 = zu::DataTraits<long long>;
    using U32 = zu::DataTraits<unsigned>;
    // Written as a subtraction because the literal 9223372036854775808 does not fit in a long
    // long.
    EXPECT_EQ(I64::store(-9223372036854775807LL - 1), "-9223372036854775808");
    EXPECT_EQ(I64::load(I64::store(-9223372036854775807LL - 1)), -9223372036854775807LL - 1);
    EXPECT_EQ(U32::load(U32::store(4294967295u)), 4294967295u);
    EXPECT_EQ(zu::DataTraits<int>::load("-42"), -42);
    // Parsing stops at the first character that is no digit; text with no leading number throws
    // instead, as tested below.
    EXPECT_EQ(zu::DataTraits<int>::load("17abc"), 17);
    EXPECT_EQ(zu::DataTraits<std::string>::load("Tu\xe1\xba\xa5n"), "Tu\xe1\xba\xa5n");
    EXPECT_DOUBLE_EQ(zu::DataTraits<double>::load(zu::DataTraits<double>::store(0.1)), 0.1);
}

TEST(DataTraits, NumericLoadsRejectTextThatIsNoNumber) {
    EXPECT_THROW(zu::DataTraits<int>::load(""), std::invalid_argument);
    EXPECT_THROW(zu::DataTraits<long long>::load("abc"), std::invalid_argument);
    EXPECT_THROW(zu::DataTraits<unsigned>::load(""), std::invalid_argument);
    EXPECT_THROW(zu::DataTraits<int>::load("2147483648"), std::out_of_range);
    // One above the 32-bit limit. Where unsigned long has 64 bits, `std::stoul` alone would accept
    // it, so the load needs its own range check.
    EXPECT_THROW(zu::DataTraits<unsigned>::load("4294967296"), std::out_of_range);
    EXPECT_THROW(zu::DataTraits<long long>::load("99999999999999999999"), std::out_of_range);
}

enum class Colour { Red = 0, Blue = 3 };

TEST(DataTraits, EnumerationsTravelAsTheirInt) {
    EXPECT_EQ(zu::DataTraits<Colour>::store(Colour::Blue), "3");
    EXPECT_EQ(zu::DataTraits<Colour>::load("3"), Colour::Blue);
    EXPECT_THROW(zu::DataTraits<Colour>::load(""), std::invalid_argument);
}

// A state whose whole content is one number; "n" must be present to load.
struct CounterState {
    int n = 0;
    std::map<std::string, std::string> save() const { return {{"n", std::to_string(n)}}; }
    // Returning false, here for a missing "n", is what the traits turn into the "invalid_json"
    // exception.
    bool load(const std::map<std::string, std::string>& map) {
        const auto it = map.find("n");
        if (it == map.end()) {
            return false;
        }
        n = std::stoi(it->second);
        return true;
    }
};

TEST(DataTraits, StateTravelsAsCompactJsonObjectOfTexts) {
    using Traits = zu::DataTraits<CounterState>;
    EXPECT_EQ(Traits::set(CounterState{12}), R"({"n":"12"})");
    EXPECT_EQ(Traits::get(R"({"n":"12"})").n, 12);
}

TEST(DataTraits, StateThatDoesNotLoadRaisesInvalidJson) {
    using Traits = zu::DataTraits<CounterState>;
    try {
        Traits::get(R"({"m":"1"})");
        // Without this a load that returns quietly would pass the test.
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "invalid_json");
    }
    EXPECT_THROW(Traits::get("{"), std::exception);
    // The JSON is well formed, but the value is a number where a text is required.
    EXPECT_THROW(Traits::get(R"({"n":12})"), std::exception);
    EXPECT_THROW(Traits::get("[]"), std::exception);
}

}  // namespace
