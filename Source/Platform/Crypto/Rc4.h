#pragma once
// Stands for the RC4 stream cipher of the Windows cryptographic provider (CALG_RC4).
// Backed by OpenSSL, whose RC4 lives in the "legacy" provider: it is loaded into a private
// library context of ours, so that the process-wide default context (TLS and everything
// else) is left as it was.
//
// RC4 is kept for the formats that were defined with it; it is not a cipher for new uses.

#include <cstddef>
#include <cstdint>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace zt::platform {

class Rc4
{
public:
    static constexpr std::size_t kMinKeyLength = 1;
    static constexpr std::size_t kMaxKeyLength = 256;

    /// Keys the cipher; isValid() is false when the key length is out of range or RC4 is
    /// not available. The key bytes are not kept.
    Rc4(const std::uint8_t *key, std::size_t keyLength);
    ~Rc4();
    Rc4(const Rc4 &) = delete;
    Rc4 &operator=(const Rc4 &) = delete;

    bool isValid() const { return m_context != nullptr; }

    /// XORs the next size bytes of the key stream into data; false when the cipher is not
    /// valid or OpenSSL fails.
    bool apply(std::uint8_t *data, std::size_t size);

    /// Writes the next size bytes of the key stream to out.
    bool keyStream(std::uint8_t *out, std::size_t size);

    /// Whether this process can use RC4 at all (the legacy provider could be loaded).
    static bool isAvailable();

private:
    EVP_CIPHER_CTX *m_context = nullptr;
};

/// Overwrites size bytes at data with zeros in a way the compiler does not drop.
void secureZero(void *data, std::size_t size);

} // namespace zt::platform
