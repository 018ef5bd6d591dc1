#include "Platform/Crypto/Md5.h"

#include <openssl/evp.h>

namespace zt::platform {

namespace {
EVP_MD_CTX *context(void *raw)
{
    return static_cast<EVP_MD_CTX *>(raw);
}
} // namespace

Md5Hash::Md5Hash()
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    if (!ctx || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        m_failed = true;
        return;
    }
    m_context = ctx;
}

Md5Hash::~Md5Hash()
{
    EVP_MD_CTX_free(context(m_context));
}

bool Md5Hash::addData(const void *data, std::size_t length)
{
    if (m_failed || !m_context)
        return false;
    if (length == 0)
        return true;
    if (!data || EVP_DigestUpdate(context(m_context), data, length) != 1)
        m_failed = true;
    return !m_failed;
}

QByteArray Md5Hash::result()
{
    if (m_failed || !m_context)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool ok = EVP_DigestFinal_ex(context(m_context), digest, &length) == 1;
    EVP_MD_CTX_free(context(m_context));
    m_context = nullptr;
    m_failed = true; // the hash is ended
    if (!ok || length != kDigestLength)
        return {};
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

QByteArray Md5Hash::hash(QByteArrayView data)
{
    Md5Hash md5;
    md5.addData(data);
    return md5.result();
}

} // namespace zt::platform
