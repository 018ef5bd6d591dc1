#include "Widgora/Ftp/FtpProfileList.h"

#include "Platform/Archive/Archive.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <cstdint>

namespace kvx {
namespace {

using zt::platform::Archive;
using zt::platform::ArchiveException;

std::int32_t readInt(Archive &archive)
{
    std::int32_t value = 0;
    archive >> value;
    return value;
}

bool readFlag(Archive &archive)
{
    return readInt(archive) != 0;
}

/// The fewest bytes a record takes: four empty strings and the four flags, and in the current
/// form its version, security, port and port check.
qint64 smallestRecord(bool legacy)
{
    return 4 * 1 + 4 * 4 + (legacy ? 0 : 4 * 4);
}

} // namespace

void STProfile::Read(Archive &archive, bool legacy)
{
    m_nVersion = legacy ? FTPInfo::kLegacyVersion : readInt(archive);
    archive >> m_strName >> m_strHost >> m_strUser >> m_strPassword;
    m_bAnonymous = readFlag(archive);
    m_bSavePassword = readFlag(archive);
    m_bAutoSave = readFlag(archive);
    m_bLastUsed = readFlag(archive);
    if (m_nVersion >= 1) {
        m_nConnectionType = readInt(archive);
        m_nPort = readInt(archive);
        m_bUsePort = readInt(archive);
    } else {
        m_nConnectionType = int(EFtpConnectionType::SimpleFtp);
        m_nPort = 21;
        m_bUsePort = 0;
    }
}

void STProfile::Write(Archive &archive) const
{
    archive << std::int32_t(1) << m_strName << m_strHost << m_strUser << m_strPassword
            << std::int32_t(m_bAnonymous) << std::int32_t(m_bSavePassword)
            << std::int32_t(m_bAutoSave) << std::int32_t(m_bLastUsed)
            << std::int32_t(m_nConnectionType) << std::int32_t(m_nPort)
            << std::int32_t(m_bUsePort);
}

void FTPInfo::Read(Archive &archive, bool legacy)
{
    const int version = legacy ? kLegacyVersion : readInt(archive);
    const std::int32_t count = readInt(archive);
    QIODevice &device = archive.device();
    const qint64 left = device.isSequential() ? -1 : device.size() - device.pos();
    if (count < 0 || (left >= 0 && qint64(count) * smallestRecord(legacy) > left))
        throw ArchiveException(ArchiveException::EndOfFile);
    m_nVersion = version;
    m_profiles.clear();
    m_profiles.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto profile = std::make_unique<STProfile>(legacy ? kLegacyVersion : 1);
        profile->Read(archive, legacy); // a damaged record leaves those before it
        m_profiles.push_back(std::move(profile));
    }
}

void FTPInfo::Write(Archive &archive) const
{
    archive << std::int32_t(kCurrentVersion) << std::int32_t(m_profiles.size());
    for (const auto &profile : m_profiles)
        profile->Write(archive);
}

STProfile *FTPInfo::Find(const QString &name) const
{
    for (const auto &profile : m_profiles)
        if (profile->m_strName == name)
            return profile.get();
    return nullptr;
}

bool FTPInfo::Remove(const QString &name)
{
    const auto found = std::find_if(m_profiles.begin(), m_profiles.end(),
                                    [&](const auto &profile) { return profile->m_strName == name; });
    if (found == m_profiles.end())
        return false;
    m_profiles.erase(found);
    return true;
}

} // namespace kvx
