#pragma once
// CFtpProfileFile: where the FTP profiles are kept and how their passwords stay safe. The
// list is "FtpConnect.txt" in the user's application-data folder of version 11, written
// through a file that replaces the old one only once complete; while that file does not
// exist the legacy "FtpConnect.txt" of the machine's configuration folder is read in the
// legacy form (it is never written). A saved password never reaches the file in readable
// form: it goes to the desktop's keyring (or is sealed under the user's key file where no
// keyring answers) and the record holds only a marked reference to it. A readable password
// of a file written earlier is still read, and sealed at the next write.

#include "Platform/Secrets/SecretStore.h"

#include <QtCore/QString>

namespace kvx {

class FTPInfo;

class CFtpProfileFile
{
public:
    /// What a load found.
    enum class ELoad {
        NoFile,  ///< neither file exists: the list is empty
        Read,    ///< the list was read
        Damaged, ///< the file could not be read or is damaged (the error says which)
    };
    /// The mark that starts a password reference in a record.
    static constexpr const char16_t *kReferenceMark = u"\u0001zentrel-secret:";
    static constexpr const char *kFileName = "FtpConnect.txt";

    /// The program's store of secrets (its keyring service and the user's key file).
    CFtpProfileFile();
    explicit CFtpProfileFile(zt::platform::SecretStore store);

    /// The current file; empty when the user has no application-data folder.
    static QString CurrentPath();
    /// The legacy file in the machine's configuration folder.
    static QString LegacyPath();

    /// Reads the current file, else the legacy one, into `list`, with every kept password
    /// resolved into the records. For Damaged `error` says why and `list` holds the records
    /// read before the damage.
    ELoad Load(FTPInfo &list, QString &error) const;
    /// Writes `list` to the current file in the current form, passwords kept as references
    /// (those of profiles that do not save their password removed). False, with `error`
    /// set, when the file could not be written (the old file is then as it was).
    bool Save(const FTPInfo &list, QString &error) const;

    /// The secret's name in the keyring for the profile `name`.
    static QString SecretName(const QString &name);

private:
    QString ResolvePassword(const QString &name, const QString &kept) const;
    /// The reference to keep for `password` of profile `name`; empty, with `error`, when the
    /// password could be kept nowhere.
    QString KeepPassword(const QString &name, const QString &password, QString &error) const;

    zt::platform::SecretStore m_store;
};

} // namespace kvx
