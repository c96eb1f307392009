/*
 * Pins down the stored form of the data file and the chip digests. Enciphering XORs each byte with
 * the key and writes the result as two hex digits; deciphering reverses this and gives an empty
 * string for content it cannot read. The digest tests fix the output format and, for the default
 * settings, exact values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "BuildSettings.h"
#include "components/ChipDigest.h"
#include "components/DataFileCipher.h"

namespace {

using rokka::decipherDataFile;
using rokka::encipherDataFile;

const std::string kKey = "q7Vm2Xc9Lr4Tz8Kp3Wn6Hb1Jd5Fs0Ga7Ue2Yi9Oc4Rk8";

TEST(DataFileCipher, NineByteDocumentBecomesEighteenHexDigits) {
    const std::string json = R"({"5":"1"})";
    ASSERT_EQ(json.size(), 9u);
    const std::string content = encipherDataFile(json, kKey);
    ASSERT_EQ(content.size(), 18u);
    for (std::size_t i = 0; i < json.size(); ++i) {
        // The first pair is '{' (0x7b) XOR 'q' (0x71) = 0x0a, written "0a": the leading zero must
        // stay or later pairs would shift.
        const auto pair = std::stoul(content.substr(2 * i, 2), nullptr, 16);
        EXPECT_EQ(pair, static_cast<unsigned char>(json[i] ^ kKey[i]));
    }
    // Needed besides the loop, because stoul would accept upper-case digits as well.
    EXPECT_EQ(content.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(decipherDataFile(content, kKey), json);
}

TEST(DataFileCipher, EmptyKeyKeepsTheTextAsItIs) {
    EXPECT_EQ(encipherDataFile(R"({"5":"1"})", ""), R"({"5":"1"})");
    EXPECT_EQ(decipherDataFile(R"({"5":"1"})", ""), R"({"5":"1"})");
}

TEST(DataFileCipher, EveryByteRoundTripsPastTheKeyLength) {
    std::string text;
    // 768 bytes hold each byte value three times, zero included, and run far past the end of the
    // key, so the key must repeat the same way in both directions.
    for (int i = 0; i < 3 * 256; ++i) {
        text += static_cast<char>(i % 256);
    }
    EXPECT_EQ(decipherDataFile(encipherDataFile(text, kKey), kKey), text);
}

TEST(DataFileCipher, UpperCaseDigitsReadLikeLowerCase) {
    std::string content = encipherDataFile("chips", kKey);
    for (char& c : content) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(decipherDataFile(content, kKey), "chips");
}

TEST(DataFileCipher, DamagedContentReadsAsEmpty) {
    const std::string good = encipherDataFile(R"({"5":"1"})", kKey);
    // An odd length fails for "a" and for 17 or 19 digits. The cases with "zz" or trailing white
    // space have an even 20 characters, so the digit check must refuse them. One bad digit in the
    // third pair voids the whole text, not just that byte.
    const std::string cases[] = {"",
                                 "a",
                                 good.substr(1),
                                 good + "0",
                                 "zz" + good,
                                 good + " \n",
                                 good.substr(0, 4) + "g1" + good.substr(6)};
    for (const std::string& content : cases) {
        EXPECT_EQ(decipherDataFile(content, kKey), "") << content;
    }
}

TEST(ChipDigest, IsFortyHexDigitsAndDependsOnTheBalance) {
    const std::string digest = rokka::getChipDigest("50000");
    EXPECT_EQ(digest.size(), 40u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(rokka::getChipDigest("50000"), digest);
    EXPECT_NE(rokka::getChipDigest("50001"), digest);
}

// Stored balances must verify forever: with the default salts and seed these
// digests are fixed (worked out independently of this code).
TEST(ChipDigest, DefaultSettingsGiveTheDigestsOfEveryEarlierVersion) {
    // The digests below hold for these three settings alone, so a build with others skips the test
    // instead of failing it.
    if (std::string(rokka::build::kChipSaltA) != "Cup#GucTung" ||
        std::string(rokka::build::kChipSaltB) != "DenLang@Xo6" ||
        rokka::build::kChipShuffleSeed != 1393666499u) {
        GTEST_SKIP() << "built with other chip salts";
    }
    EXPECT_EQ(rokka::getChipDigest("50000"), "1129144e7376b93a19af5bf32166a25acd5e5f98");
    // The digest is taken over the text of the balance, so the minus sign counts.
    EXPECT_EQ(rokka::getChipDigest("-2500"), "2740e94f0038d7b4e1632e579c6a6ec26280b171");
    EXPECT_EQ(rokka::getChipDigest("0"), "cee5110d9dbfbcdd4dffb7132edf43ddb0c7ea65");
}

}  // namespace
