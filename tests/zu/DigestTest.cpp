/*
 * Compares the MD5 and SHA-1 helpers with known digests, written as lower-case hex text, and
 * checks that input length counts rather than a terminating zero.
 */
#include "ZUDigest.h"

#include <gtest/gtest.h>

namespace {

struct DigestCase {
    std::string text;
    std::string md5;
    std::string sha1;
};

// Published test vectors of RFC 1321 and FIPS 180-1, plus a UTF-8 text.
const DigestCase kCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
     "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
};

TEST(Digest, MatchesPublishedVectorsInLowerCaseHex) {
    for (const DigestCase& c : kCases) {
        EXPECT_EQ(zu::generateMd5(c.text), c.md5) << '"' << c.text << '"';
        EXPECT_EQ(zu::generateSha1(c.text), c.sha1) << '"' << c.text << '"';
    }
}

TEST(Digest, HashesEveryByteIncludingZeroBytes) {
    // The length is passed because construction from a plain literal would stop at the zero byte
    // and leave just "a".
    const std::string withZero("a\0b", 3);
    EXPECT_NE(zu::generateSha1(withZero), zu::generateSha1("a"));
    // SHA-1 gives 20 bytes, so 40 hex digits; MD5 gives 16 bytes, so 32.
    EXPECT_EQ(zu::generateSha1(withZero).size(), 40u);
    EXPECT_EQ(zu::generateMd5("Tu\xe1\xba\xa5n").size(), 32u);
}

}  // namespace
