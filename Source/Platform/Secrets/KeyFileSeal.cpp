#include "Platform/Secrets/KeyFileSeal.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::platform {
namespace {

struct CipherFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

/// Reads exactly the key from an open descriptor of a plain file of this user.
bool readKeyFrom(int fd, QByteArray *key, QString *error, const QString &path)
{
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        setError(error, QStringLiteral("The key file %1 is not a file of this user.").arg(path));
        return false;
    }
    if ((info.st_mode & 077) != 0 && fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        setError(error, QStringLiteral("The key file %1 is open to others.").arg(path));
        return false;
    }
    QByteArray bytes(KeyFileSeal::kKeyLength + 1, '\0');
    const ssize_t got = read(fd, bytes.data(), size_t(bytes.size()));
    if (got != KeyFileSeal::kKeyLength) {
        setError(error, QStringLiteral("The key file %1 is damaged.").arg(path));
        return false;
    }
    bytes.truncate(KeyFileSeal::kKeyLength);
    *key = bytes;
    return true;
}

} // namespace

QString KeyFileSeal::defaultKeyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zentrel/secrets.key");
}

KeyFileSeal::KeyFileSeal(QString keyPath)
    : m_keyPath(std::move(keyPath))
{
}

bool KeyFileSeal::readKey(QByteArray *key, bool create, QString *error) const
{
    const QByteArray path = QFile::encodeName(m_keyPath);
    int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        const bool ok = readKeyFrom(fd, key, error, m_keyPath);
        ::close(fd);
        return ok;
    }
    if (errno != ENOENT || !create) {
        setError(error, errno == ENOENT
                            ? QStringLiteral("The key file %1 is missing.").arg(m_keyPath)
                            : QStringLiteral("The key file %1 cannot be read.").arg(m_keyPath));
        return false;
    }
    const QString folder = QFileInfo(m_keyPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("The folder %1 cannot be made.").arg(folder));
        return false;
    }
    QByteArray fresh(kKeyLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(fresh.data()), kKeyLength) != 1) {
        setError(error, QStringLiteral("No random key could be made."));
        return false;
    }
    // Written whole under a temporary name, then moved in: never a half key under the name.
    const QByteArray temporary = path + ".new";
    ::unlink(temporary.constData());
    fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                S_IRUSR | S_IWUSR);
    if (fd < 0) {
        setError(error, QStringLiteral("The key file %1 cannot be made.").arg(m_keyPath));
        return false;
    }
    const bool written = ::write(fd, fresh.constData(), size_t(kKeyLength)) == kKeyLength &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // A key made meanwhile by another instance wins: link fails when the name exists.
    const bool placed = written && ::link(temporary.constData(), path.constData()) == 0;
    ::unlink(temporary.constData());
    if (!placed)
        return readKey(key, false, error);
    *key = fresh;
    return true;
}

QByteArray KeyFileSeal::seal(const QString &name, const QByteArray &secret,
                             QString *error) const
{
    QByteArray key;
    if (!readKey(&key, true, error))
        return {};
    QByteArray nonce(kNonceLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceLength) != 1) {
        setError(error, QStringLiteral("No random nonce could be made."));
        return {};
    }
    const QByteArray aad = name.toUtf8();
    QByteArray cipher(secret.size(), '\0');
    QByteArray tag(kTagLength, '\0');
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    const bool ok =
        context &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char *>(aad.constData()),
                          int(aad.size())) == 1 &&
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(cipher.data()),
                          &length, reinterpret_cast<const unsigned char *>(secret.constData()),
                          int(secret.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(cipher.data()) +
                                               length, &final) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, tag.data()) == 1;
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (!ok) {
        setError(error, QStringLiteral("The secret could not be sealed."));
        return {};
    }
    return QByteArray(kPrefix) + (nonce + cipher + tag).toBase64();
}

bool KeyFileSeal::unseal(const QString &name, const QByteArray &sealed, QByteArray *secret,
                         QString *error) const
{
    const QByteArray prefix(kPrefix);
    if (!sealed.startsWith(prefix)) {
        setError(error, QStringLiteral("The sealed secret is damaged."));
        return false;
    }
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(prefix.size()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kNonceLength + kTagLength) {
        setError(error, QStringLiteral("The sealed secret is damaged."));
        return false;
    }
    QByteArray key;
    if (!readKey(&key, false, error))
        return false;
    const QByteArray &bytes = decoded.decoded;
    const QByteArray nonce = bytes.left(kNonceLength);
    const QByteArray cipher = bytes.mid(kNonceLength, bytes.size() - kNonceLength - kTagLength);
    QByteArray tag = bytes.right(kTagLength);
    const QByteArray aad = name.toUtf8();
    QByteArray plain(cipher.size(), '\0');
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    const bool ok =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char *>(aad.constData()),
                          int(aad.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()),
                          &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                          int(cipher.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(plain.data()) +
                                               length, &final) == 1;
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (!ok) {
        setError(error, QStringLiteral("The sealed secret does not open with the key in %1.")
                            .arg(m_keyPath));
        return false;
    }
    *secret = plain;
    return true;
}

} // namespace zt::platform
