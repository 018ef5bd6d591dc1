#include "Widgora/Ftp/FtpProfileFile.h"

#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Registry/Registry.h"
#include "Widgora/Ftp/FtpProfileList.h"
#include "Widgora/Texts/FtpTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace kvx {
namespace {

const QString kKeyringForm = QStringLiteral("keyring");
const QString kSealedForm = QStringLiteral("sealed:");

QString mark()
{
    return QString::fromUtf16(CFtpProfileFile::kReferenceMark);
}

} // namespace

CFtpProfileFile::CFtpProfileFile()
    : m_store(QStringLiteral("zentrel"))
{}

CFtpProfileFile::CFtpProfileFile(zt::platform::SecretStore store)
    : m_store(std::move(store))
{}

QString CFtpProfileFile::CurrentPath()
{
    QString folder;
    if (!GetApplicationDataPath(folder, kCurrentAppDataVersion, true) || folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

QString CFtpProfileFile::LegacyPath()
{
    return QDir(zt::platform::registryFolder(zt::platform::HKEY_LOCAL_MACHINE))
        .filePath(QString::fromLatin1(kFileName));
}

QString CFtpProfileFile::SecretName(const QString &name)
{
    return QStringLiteral("FTP profile ") + name;
}

CFtpProfileFile::ELoad CFtpProfileFile::Load(FTPInfo &list, QString &error) const
{
    error.clear();
    const QString current = CurrentPath();
    const bool legacy = current.isEmpty() || !QFileInfo::exists(current);
    const QString path = legacy ? LegacyPath() : current;
    if (!QFileInfo::exists(path))
        return ELoad::NoFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = nmFtpText::ftpString(nmFtpText::kFileUnreadable).arg(path, file.errorString());
        return ELoad::Damaged;
    }
    FTPInfo read;
    ELoad outcome = ELoad::Read;
    try {
        zt::platform::Archive archive(file, zt::platform::Archive::Mode::Load);
        read.Read(archive, legacy);
    } catch (const zt::platform::ArchiveException &) {
        error = nmFtpText::ftpString(nmFtpText::kFileDamaged).arg(path);
        outcome = ELoad::Damaged;
    }
    for (auto &profile : read.Profiles())
        profile->m_strPassword = ResolvePassword(profile->m_strName, profile->m_strPassword);
    list = std::move(read);
    return outcome;
}

bool CFtpProfileFile::Save(const FTPInfo &list, QString &error) const
{
    error.clear();
    const QString path = CurrentPath();
    if (path.isEmpty()) {
        error = nmFtpText::ftpString(nmFtpText::kNoDataFolder);
        return false;
    }
    // The records as the file keeps them: references in place of the passwords.
    FTPInfo kept;
    for (const auto &profile : list.Profiles()) {
        auto record = std::make_unique<STProfile>(*profile);
        if (profile->m_bSavePassword && !profile->m_strPassword.isEmpty()) {
            record->m_strPassword = KeepPassword(profile->m_strName, profile->m_strPassword, error);
        } else {
            record->m_strPassword.clear();
            m_store.remove(SecretName(profile->m_strName));
        }
        kept.Profiles().push_back(std::move(record));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = nmFtpText::ftpString(nmFtpText::kFileUnwritable).arg(path, file.errorString());
        return false;
    }
    try {
        zt::platform::Archive archive(file, zt::platform::Archive::Mode::Store);
        kept.Write(archive);
    } catch (const zt::platform::ArchiveException &) {
        file.cancelWriting();
        error = nmFtpText::ftpString(nmFtpText::kFileUnwritable).arg(path, file.errorString());
        return false;
    }
    if (!file.commit()) {
        error = nmFtpText::ftpString(nmFtpText::kFileUnwritable).arg(path, file.errorString());
        return false;
    }
    return error.isEmpty();
}

QString CFtpProfileFile::ResolvePassword(const QString &name, const QString &kept) const
{
    if (!kept.startsWith(mark()))
        return kept; // a readable password of an older file
    const QString form = kept.mid(mark().size());
    QByteArray sealed;
    if (form.startsWith(kSealedForm))
        sealed = form.mid(kSealedForm.size()).toLatin1();
    else if (form != kKeyringForm)
        return {};
    const zt::platform::SSecretResult result = m_store.read(SecretName(name), sealed);
    if (result.place == zt::platform::ESecretPlace::None)
        return {};
    return QString::fromUtf8(result.secret);
}

QString CFtpProfileFile::KeepPassword(const QString &name, const QString &password,
                                      QString &error) const
{
    const zt::platform::SSecretResult result = m_store.store(SecretName(name), password.toUtf8());
    switch (result.place) {
    case zt::platform::ESecretPlace::Keyring: return mark() + kKeyringForm;
    case zt::platform::ESecretPlace::KeyFile:
        return mark() + kSealedForm + QString::fromLatin1(result.sealed);
    case zt::platform::ESecretPlace::None: break;
    }
    error = nmFtpText::ftpString(nmFtpText::kPasswordNotKept).arg(name, result.note);
    return {};
}

} // namespace kvx
