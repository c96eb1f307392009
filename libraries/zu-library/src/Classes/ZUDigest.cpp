#include "ZUDigest.h"

#include <openssl/evp.h>

#include <memory>

#include "ZUAssert.h"

namespace zu {

namespace {

std::string toHex(const unsigned char* bytes, unsigned size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(size * 2, '0');
    for (unsigned i = 0; i < size; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// Both digests are built into every OpenSSL build we use; a failure (a
// provider refusing MD5, say) is logged and gives the empty text.
std::string digest(const EVP_MD* type, const std::string& text) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), bytes, &size) != 1) {
        ZU_LOG_ASSERTION("libraries/zu-library/src/Classes/ZUDigest");
        return std::string();
    }
    return toHex(bytes, size);
}

}  // namespace

std::string generateMd5(const std::string& text) {
    return digest(EVP_md5(), text);
}

std::string generateSha1(const std::string& text) {
    return digest(EVP_sha1(), text);
}

}  // namespace zu
