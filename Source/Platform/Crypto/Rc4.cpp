#include "Platform/Crypto/Rc4.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <cstring>

namespace zt::platform {

namespace {

// The private library context with the legacy and default providers, and RC4 fetched from
// it. Made once and kept for the life of the process (freeing it at exit would race with
// OpenSSL's own clean-up).
struct Rc4Provider
{
    OSSL_LIB_CTX *context = nullptr;
    EVP_CIPHER *cipher = nullptr;
};

const Rc4Provider &rc4Provider()
{
    static const Rc4Provider provider = [] {
        Rc4Provider made;
        made.context = OSSL_LIB_CTX_new();
        if (!made.context)
            return made;
        // Loading a provider by hand switches off the automatic default one: load both.
        if (!OSSL_PROVIDER_load(made.context, "legacy") ||
            !OSSL_PROVIDER_load(made.context, "default"))
            return made;
        made.cipher = EVP_CIPHER_fetch(made.context, "RC4", nullptr);
        return made;
    }();
    return provider;
}

} // namespace

Rc4::Rc4(const std::uint8_t *key, std::size_t keyLength)
{
    if (!key || keyLength < kMinKeyLength || keyLength > kMaxKeyLength)
        return;
    const Rc4Provider &provider = rc4Provider();
    if (!provider.cipher)
        return;
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    if (!context)
        return;
    // The key length must be set before the key: RC4's default length is 16 bytes.
    if (EVP_EncryptInit_ex2(context, provider.cipher, nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(context, static_cast<int>(keyLength)) != 1 ||
        EVP_EncryptInit_ex2(context, nullptr, key, nullptr, nullptr) != 1) {
        EVP_CIPHER_CTX_free(context);
        return;
    }
    m_context = context;
}

Rc4::~Rc4()
{
    // Freeing the context wipes the key schedule.
    EVP_CIPHER_CTX_free(m_context);
}

bool Rc4::apply(std::uint8_t *data, std::size_t size)
{
    if (!m_context)
        return false;
    while (size > 0) {
        const int piece =
            size > static_cast<std::size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(size);
        int written = 0;
        if (EVP_EncryptUpdate(m_context, data, &written, data, piece) != 1 || written != piece)
            return false;
        data += piece;
        size -= static_cast<std::size_t>(piece);
    }
    return true;
}

bool Rc4::keyStream(std::uint8_t *out, std::size_t size)
{
    if (size > 0 && !out)
        return false;
    if (size > 0)
        std::memset(out, 0, size);
    return apply(out, size);
}

bool Rc4::isAvailable()
{
    return rc4Provider().cipher != nullptr;
}

void secureZero(void *data, std::size_t size)
{
    if (data && size > 0)
        OPENSSL_cleanse(data, size);
}

} // namespace zt::platform
