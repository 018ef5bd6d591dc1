#include "Corvalin/ObjectStream/ViewerHeader.h"

#include <cstring>

namespace QY5 {

namespace {

std::int32_t viewerHeaderInt(const char *at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(at[i]);
    return std::int32_t(value);
}

void viewerHeaderPut(QByteArray &out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((std::uint32_t(value) >> (8 * i)) & 0xFF));
}

} // namespace

CViewerHeader CViewerHeader::ForVersion(std::int32_t version)
{
    CViewerHeader header;
    header.realVersion = version;
    header.headerVersion =
        version > lastVersionWithoutProtection && version <= lastVersionShownAs7
            ? protectedHeaderVersion
            : version;
    return header;
}

std::int32_t CViewerHeader::Version() const
{
    return HasProtectionFields() ? realVersion : headerVersion;
}

QByteArray CViewerHeader::Bytes() const
{
    QByteArray out(viewerMagic, 4);
    viewerHeaderPut(out, fileType);
    viewerHeaderPut(out, headerVersion);
    viewerHeaderPut(out, authorKey1);
    viewerHeaderPut(out, authorKey2);
    viewerHeaderPut(out, boxCount);
    out.append(author.left(24));
    out.append(QByteArray(24 - std::min<qsizetype>(24, author.size()), 0));
    if (HasProtectionFields()) {
        viewerHeaderPut(out, realVersion);
        viewerHeaderPut(out, protection);
        if (protection == 48) {
            viewerHeaderPut(out, std::int32_t(storedPassword.size()));
            out.append(storedPassword);
        }
    }
    return out;
}

bool IsValidViewerVersion(std::int32_t version)
{
    return (version & 0xFF) == kvx::fileVersionReleaseBuild &&
           (version <= kvx::fileVersion11 ||
            (version >= kvx::fileVersionFirstOf11 && version <= kvx::fileVersionLastOf11));
}

bool ProbeViewerBytes(const char *bytes, long count)
{
    if (!bytes || count < 4)
        return false;
    if (std::memcmp(bytes, rawStreamMagic, 4) == 0)
        return true;
    if (std::memcmp(bytes, viewerMagic, 4) != 0 || count < viewerFixedHeaderSize)
        return false;
    const auto fileType = static_cast<std::int16_t>(viewerHeaderInt(bytes + 4) & 0xFFFF);
    const std::int32_t headerVersion = viewerHeaderInt(bytes + 8);
    const std::int32_t version =
        headerVersion > lastVersionWithoutProtection ? viewerHeaderInt(bytes + 48) : headerVersion;
    return fileType > 0 && IsValidViewerVersion(version);
}

std::int32_t ViewerVersionOf(std::int32_t code)
{
    switch (code) {
    case 7:
        return kvx::fileVersion111;
    case 11:
        return kvx::fileVersion603;
    case 15:
        return kvx::fileVersion71;
    case 19:
        return kvx::fileVersion82;
    case 23:
        return kvx::fileVersion9;
    case 27:
        return kvx::fileVersion10;
    case 0:
    case 31:
        return kvx::fileVersion11;
    default:
        return 0;
    }
}

} // namespace QY5
