/*
 * Checks the block cipher on words and on bytes, then the path cipher that turns file names into
 * hex. Decryption returns an optional, which is empty when the key or the data does not fit. Both
 * ciphers must undo their own output exactly, and the path cipher must keep the directory
 * structure.
 */
#include "platform/files/Xxtea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files/NameCipher.h"

using namespace platform;

namespace {

TEST(XxteaTest, PublishedVectors) {
    struct Case {
        xxtea::Key key;
        std::vector<std::uint32_t> plain;
        std::vector<std::uint32_t> cipher;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0x00000000, 0x00000000}, {0x053704AB, 0x575D8C80}},
        {{0, 0, 0, 0}, {0x01020304, 0x05060708}, {0xE6911910, 0x0C35DCDA}},
    };
    for (const Case& c : cases) {
        // Both calls work in place, so they run on a copy and the case keeps the expected words.
        auto words = c.plain;
        xxtea::encryptWords(words, c.key);
        EXPECT_EQ(words, c.cipher);
        xxtea::decryptWords(words, c.key);
        EXPECT_EQ(words, c.plain);
    }
}

TEST(XxteaTest, ByteBlocksRoundTripAtEveryLength) {
    const auto key = xxtea::makeKey("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH");
    std::vector<std::uint8_t> plain;
    for (int length = 0; length <= 40; ++length) {
        const auto cipher = xxtea::encrypt(plain, key);
        // The cipher works on 32-bit words and needs at least two of them, so even empty input
        // yields 8 bytes.
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_GE(cipher.size(), 8u);
        const auto back = xxtea::decrypt(cipher, key);
        ASSERT_TRUE(back.has_value()) << length;
        EXPECT_EQ(*back, plain);
        // Growing after the checks makes each round test exactly `length` bytes. The cast wraps: 7
        // * 37 = 259 is stored as 3.
        plain.push_back(static_cast<std::uint8_t>(length * 37));
    }
}

TEST(XxteaTest, WrongKeyOrBrokenBlockIsRefused) {
    const auto key = xxtea::makeKey("right key");
    const std::string text = "some resource text";
    auto cipher =
        xxtea::encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, key);
    EXPECT_FALSE(xxtea::decrypt(cipher, xxtea::makeKey("wrong key")).has_value());
    // One byte less is no longer a whole number of words, and the 4 bytes below are a single word,
    // under the minimum of two.
    EXPECT_FALSE(xxtea::decrypt(std::span(cipher).first(cipher.size() - 1), key).has_value());
    EXPECT_FALSE(xxtea::decrypt(std::span(cipher).first(4), key).has_value());
}

TEST(XxteaTest, KeyUsesTheFirstSixteenBytes) {
    EXPECT_EQ(xxtea::makeKey("0123456789abcdefXYZ"), xxtea::makeKey("0123456789abcdef"));
    // Key bytes fill each word from the low end: 'A' is 0x41 and 'B' is 0x42, giving 0x4241 with
    // the unused bytes zero.
    EXPECT_EQ(xxtea::makeKey("AB")[0], 0x4241u);
    EXPECT_EQ(xxtea::makeKey("")[3], 0u);
}

TEST(NameCipherTest, PathsRoundTripComponentByComponent) {
    const NameCipher cipher("a 44 character key of printable ascii text!!");
    for (const char* path :
         {"pack-0.plist", "Resources-main/sound/button_click.mp3", "configs/vi.lproj/strings.plist",
          "dir/", "./a/../b", "ảnh/tiếng việt.png"}) {
        const std::string enciphered = cipher.encipherPath(path);
        EXPECT_NE(enciphered, path);
        // Components are enciphered one by one and the separators stay, so the directory depth
        // does not change.
        EXPECT_EQ(std::count(enciphered.begin(), enciphered.end(), '/'),
                  std::count(path, path + std::strlen(path), '/'));
        // Accented names also come out as plain lowercase hex, which any file system can store.
        EXPECT_EQ(enciphered.find_first_not_of("0123456789abcdef/."), std::string::npos)
            << enciphered;
        const auto back = cipher.decipherPath(enciphered);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, path);
    }
    // The same component always maps to the same name, so look-ups can find it.
    EXPECT_EQ(cipher.encipherPath("a/a").substr(0, cipher.encipherPath("a").size()),
              cipher.encipherPath("a"));
    EXPECT_FALSE(cipher.decipherPath("not-hex").has_value());
}

TEST(NameCipherTest, EmptyKeyLeavesNamesAlone) {
    // A cipher made without a key passes paths through, so callers use the same code either way.
    const NameCipher cipher;
    EXPECT_EQ(cipher.encipherPath("Resources-gen/scenes/x.json"), "Resources-gen/scenes/x.json");
}

}  // namespace
