#pragma once
// CSmtpPasswordKeeper: where the mail password of the options is kept, never in clear text:
// in the desktop's keyring, or, where no keyring answers, sealed under the user's key file
// (Platform/Secrets). The profile's entry "SmtpPassword" of section "Options" says which:
// empty or missing, no password is kept; "keyring", the keyring holds it; a sealed text, the
// password sealed under the key. The password is stored again only when it changed, so that
// an instance that did not change it leaves what another one stored.
//
// The user hears once per run where the password went (the log, and the "SMTP" page shows
// PlaceText()); a password that cannot be read is empty, with a note that says why.

#include "Platform/Secrets/SecretStore.h"

#include <QtCore/QString>

namespace kvx {

class CSmtpProp;

class CSmtpPasswordKeeper
{
public:
    static constexpr const char *kEntry = "SmtpPassword";
    static constexpr const char *kKeyringMark = "keyring";
    /// The secret's name in the keyring and in the seal.
    static constexpr const char *kSecretName = "SMTP password";
    /// The program's service name in the keyring.
    static constexpr const char *kServiceName = "zentrel";

    CSmtpPasswordKeeper();

    /// Reads the kept password into `smtp` (remember password on, the record's own password
    /// empty). A password the record carried in clear is taken and sealed at the next save.
    /// False, with Note() set, when a kept password could not be read (it is then empty).
    bool Load(CSmtpProp &smtp);
    /// Keeps the password of `smtp` (or removes the kept one when remember password is off or
    /// the password is empty). False, with Note() set, when it could not be kept anywhere.
    bool Save(const CSmtpProp &smtp);

    zt::platform::ESecretPlace Place() const { return m_place; }
    /// For the user: where the password is kept ("" when none is).
    QString PlaceText() const;
    /// What went wrong at the last load or save; empty when nothing did.
    const QString &Note() const { return m_note; }

    /// The store (a test gives a store of its own key file).
    void SetStore(const zt::platform::SecretStore &store) { m_store = store; }

private:
    void Tell();

    zt::platform::SecretStore m_store;
    zt::platform::ESecretPlace m_place = zt::platform::ESecretPlace::None;
    QString m_kept;
    QString m_note;
    zt::platform::ESecretPlace m_told = zt::platform::ESecretPlace::None;
};

} // namespace kvx
