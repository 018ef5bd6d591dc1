#pragma once
// The per-user key that seals secrets where no keyring answers: 32 random bytes in a file of
// mode 0600 under the user's config folder ("<XDG config>/zentrel/secrets.key"), and the
// secret sealed with AES-256-GCM under it (a fresh 12-byte nonce each time, the secret's name
// bound as associated data). A sealed text is "zts1:" and the base64 of nonce, cipher text
// and 16-byte tag; it may be kept anywhere (the profile keeps it), since it says nothing
// without the key.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zt::platform {

class KeyFileSeal
{
public:
    static constexpr int kKeyLength = 32;
    static constexpr int kNonceLength = 12;
    static constexpr int kTagLength = 16;
    static constexpr const char *kPrefix = "zts1:";

    /// The key file of the user.
    static QString defaultKeyPath();

    explicit KeyFileSeal(QString keyPath = defaultKeyPath());

    /// Seals `secret` under the key, making the key file first when there is none. Empty,
    /// with `error` set, when the key cannot be read or made.
    QByteArray seal(const QString &name, const QByteArray &secret, QString *error) const;
    /// The secret of a sealed text; false, with `error` set, when the key file is missing or
    /// damaged or the text is not one sealed under this key for this name.
    bool unseal(const QString &name, const QByteArray &sealed, QByteArray *secret,
                QString *error) const;
    QString keyPath() const { return m_keyPath; }

private:
    /// The key; with `create` a new one is written when the file is missing.
    bool readKey(QByteArray *key, bool create, QString *error) const;

    QString m_keyPath;
};

} // namespace zt::platform
