#pragma once
// Stands for the CryptoAPI MD5 hash (CryptCreateHash with CALG_MD5, CryptHashData,
// CryptGetHashParam HP_HASHVAL) of a verify-only context. Computed through OpenSSL's EVP
// interface.

#include <QtCore/QByteArray>

#include <cstddef>

namespace zt::platform {

/// An MD5 hash fed in pieces. Not copyable; a failed step makes result() empty.
class Md5Hash
{
public:
    /// The digest's length in bytes.
    static constexpr std::size_t kDigestLength = 16;

    Md5Hash();
    ~Md5Hash();
    Md5Hash(const Md5Hash &) = delete;
    Md5Hash &operator=(const Md5Hash &) = delete;

    /// Adds bytes to the hash; false once the hash has failed.
    bool addData(const void *data, std::size_t length);
    bool addData(QByteArrayView data) { return addData(data.data(), std::size_t(data.size())); }

    /// The 16-byte digest of everything added; empty when the hash failed. Ends the hash.
    QByteArray result();

    /// The digest of one block of bytes.
    static QByteArray hash(QByteArrayView data);

private:
    void *m_context = nullptr; // EVP_MD_CTX
    bool m_failed = false;
};

} // namespace zt::platform
