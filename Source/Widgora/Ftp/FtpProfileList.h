#pragma once
// The saved FTP publishing profiles: STProfile, one named connection (host with an optional
// folder, user, password, anonymous login, connection security, port), and FTPInfo, the list
// of them as the profile file keeps it. The file is the class library's archive: in the
// current form a file version, the count, then each record with its record version; the
// legacy form has neither version and no security or port. Reading checks every count and
// string against the bytes left, so a short or damaged file is an error, never a read past
// its end.

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace zt::platform {
class Archive;
}

namespace kvx {

/// The connection's security.
enum class EFtpConnectionType : int { SimpleFtp = 0, ExplicitSsl = 1, ImplicitSsl = 2 };

struct STProfile
{
    explicit STProfile(int version = 1)
        : m_nVersion(version)
    {}

    int m_nVersion = 1; ///< 1 for a record of the current file, -1 for one of the legacy file
    QString m_strName;
    QString m_strHost; ///< the host, optionally followed by a folder path from "/" on
    QString m_strUser;
    /// As the file keeps it: empty, a readable password of an older file, or a reference to
    /// the kept secret (CFtpProfileFile).
    QString m_strPassword;
    bool m_bAnonymous = false;
    bool m_bSavePassword = false;
    bool m_bAutoSave = false;
    bool m_bLastUsed = false;
    int m_nConnectionType = int(EFtpConnectionType::SimpleFtp);
    int m_nPort = 21;
    int m_bUsePort = 0; ///< the port check's state: 1 to use m_nPort

    /// One record; `legacy` reads the form without versions.
    void Read(zt::platform::Archive &archive, bool legacy);
    void Write(zt::platform::Archive &archive) const;
};

class FTPInfo
{
public:
    static constexpr int kCurrentVersion = 1;
    static constexpr int kLegacyVersion = -1;

    /// The records of `archive` in place of the list's; throws
    /// zt::platform::ArchiveException for a short or damaged file, the list then holding the
    /// records read before the damage.
    void Read(zt::platform::Archive &archive, bool legacy);
    /// The list in the current form (file version 1, record version 1 each).
    void Write(zt::platform::Archive &archive) const;

    std::vector<std::unique_ptr<STProfile>> &Profiles() { return m_profiles; }
    const std::vector<std::unique_ptr<STProfile>> &Profiles() const { return m_profiles; }
    /// The profile named exactly `name`; null when none is.
    STProfile *Find(const QString &name) const;
    /// Removes and destroys the profile named exactly `name`; false when none is.
    bool Remove(const QString &name);
    int Version() const { return m_nVersion; }

private:
    int m_nVersion = kCurrentVersion;
    std::vector<std::unique_ptr<STProfile>> m_profiles;
};

} // namespace kvx
