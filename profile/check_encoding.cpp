/*
 * Both overloads end in one OpenSSL digest run, the single-argument one passing an empty prefix; a
 * failed step throws instead of returning a partial digest.
 */
#include "profile/check_encoding.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

CheckEncoding::Digest CheckEncoding::ComputeSHA1(std::string_view data) {
    return ComputeSHA1({}, data);
}

CheckEncoding::Digest CheckEncoding::ComputeSHA1(std::string_view prefix, std::string_view data) {
    // The deleter frees the context on the throwing path as well.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Digest digest{};
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        (!prefix.empty() && EVP_DigestUpdate(ctx.get(), prefix.data(), prefix.size()) != 1) ||
        (!data.empty() && EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1) ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1 || size != digest.size())
        throw std::runtime_error("SHA-1 digest failed");
    return digest;
}
