/*
 * Supplies the stakes, draws computer balances and writes chip amounts in two ways. The compact
 * form works on a double and drops digits; the full form groups the digits of the integer itself
 * and loses nothing.
 */
#include "common/Money.h"

#include <iomanip>
#include <sstream>

#include "common/LanguageSwitcher.h"
#include "platform/base/Random.h"

namespace rokka {

std::array<std::int64_t, kBettingLevelCount> getBettingMoneys() {
    return {2'000,         5'000,          20'000,         100'000,
            500'000,       1'000'000,      20'000'000,     200'000'000,
            1'000'000'000, 20'000'000'000, 99'999'997'952, 999'999'995'904};
}

std::int64_t generateInitialMoney(std::int64_t stake) {
    // A stake of 2,000 gives 80,000 to 360,000 in steps of 20,000. Even the highest stake times
    // 180 stays far inside 64 bits.
    return stake * 10 * platform::random<std::int64_t>(4, 18);
}

std::string formatMoney(std::int64_t amount, bool withSign) {
    if (amount == 0) {
        return withSign ? "\u00b10" : "0";
    }
    // Negating as a double keeps the lowest int64 representable.
    double m = amount < 0 ? -static_cast<double>(amount) : static_cast<double>(amount);
    int e = 0;
    // 1,234,567 becomes 1.234567 with e = 2, and prints as "1.235M".
    while (m >= 1000.0) {
        m /= 1000.0;
        ++e;
    }
    std::ostringstream stream;
    stream << std::fixed << std::setprecision(3) << m;
    std::string text = stream.str();

    const auto digitCount = [&text] {
        return text.size() - (text.find('.') == std::string::npos ? 0 : 1);
    };
    // The point is not counted: "123.456" loses two characters and stops at "123.4".
    while (digitCount() > 4) {
        text.pop_back();
    }
    // Zeros go only while a point is left, so "1.500" becomes "1.5", but "1000." loses just its
    // point and keeps its zeros.
    for (;;) {
        if (text.back() == '.') {
            text.pop_back();
        } else if (text.find('.') != std::string::npos && text.back() == '0') {
            text.pop_back();
        } else {
            break;
        }
    }

    static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "Q"};
    if (e >= 1 && e <= 5) {
        text += kSuffixes[e];
    }
    std::string signedText = amount < 0 ? "-" : withSign ? "+" : "";
    signedText += text;
    return signedText;
}

std::string formatChips(std::int64_t amount, bool withSign, Language language) {
    const char separator = language == Language::English ? ',' : '.';
    // The magnitude as unsigned, so the lowest int64 has one too.
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string text = amount < 0 ? "-" : withSign && amount > 0 ? "+" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "20000" gets
        // one at i = 2. The i > 0 test keeps "200000" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

std::string formatChips(std::int64_t amount, bool withSign) {
    return formatChips(amount, withSign, LanguageSwitcher::getInstance()->getCurrentLanguage());
}

}  // namespace rokka
