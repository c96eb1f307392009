#pragma once

#include <string>

namespace rokka {

// The SHA-1 (40 lower-case hex digits) that guards seat 0's stored balance:
// of salt A, the balance text and salt B, each salt first permuted by a fixed
// shuffle. The same balance text always gives the same digest.
std::string getChipDigest(const std::string& balanceText);

}  // namespace rokka
