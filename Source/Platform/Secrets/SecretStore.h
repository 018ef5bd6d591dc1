#pragma once
// Stands for the Windows data protection of per-user secrets. A secret is kept in the
// desktop's keyring (the Secret Service, through QtKeychain) under the program's service
// name and the secret's name for the user's account; where no keyring answers (no Secret
// Service on the session bus, no answer within the time-out, a refusal) it is sealed under
// the user's key file (KeyFileSeal) and the caller keeps the sealed text. Never clear text.
//
// The keyring keeps the secret as UTF-8 text, so that the desktop's own tools show it.
//
// Each call waits for the keyring's answer, running the event loop of the calling thread for
// at most the time-out; user-interface thread (or a thread with an event loop) only.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zt::platform {

/// Where a secret is kept.
enum class ESecretPlace : int {
    None = 0,    ///< nowhere: nothing was stored, or storing failed
    Keyring = 1, ///< the desktop's keyring
    KeyFile = 2, ///< sealed under the user's key file; the caller keeps the sealed text
};

/// What a store or a read did.
struct SSecretResult
{
    ESecretPlace place = ESecretPlace::None;
    /// The sealed text to keep (place KeyFile), else empty.
    QByteArray sealed;
    /// The secret read.
    QByteArray secret;
    /// Why the keyring was passed over, or why nothing could be read or stored.
    QString note;
};

class SecretStore
{
public:
    static constexpr int kDefaultTimeoutMs = 5000;

    /// `service` names the program in the keyring; `keyPath` the key file of the fallback.
    explicit SecretStore(QString service, QString keyPath = {},
                         int timeoutMs = kDefaultTimeoutMs);

    /// Keeps `secret` under `name`: in the keyring, else sealed (the result's `sealed`).
    SSecretResult store(const QString &name, const QByteArray &secret) const;
    /// The secret of `name`: unsealed from `sealed` when that is not empty (a secret the
    /// fallback keeps), else from the keyring. Place None, with a note, when it cannot be
    /// read.
    SSecretResult read(const QString &name, const QByteArray &sealed) const;
    /// Removes the secret of `name` from the keyring (nothing when it holds none).
    void remove(const QString &name) const;
    /// The key file of the fallback.
    QString keyPath() const { return m_keyPath; }

    /// The user's account the keyring's entries are kept for.
    static QString account();
    /// The key a secret has in the keyring: "<name>/<account>".
    static QString keyringKey(const QString &name);

private:
    QString m_service;
    QString m_keyPath;
    int m_timeoutMs;
};

} // namespace zt::platform
