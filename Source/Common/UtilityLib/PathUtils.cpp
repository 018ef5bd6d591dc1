#include "Common/UtilityLib/PathUtils.h"

#include "Platform/Crypto/Md5.h"
#include "Platform/Url/Url.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

#include <array>
#include <cstring>

namespace zt {

namespace {

constexpr qint64 kReadChunk = 64 * 1024;
/// The longest URL the callers' buffers hold, less its terminating zero.
constexpr qsizetype kMaxUrlLength = 2083;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

/// The index of the extension's dot within the path, or -1.
qsizetype extensionDot(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > lastSeparator(path) ? dot : -1;
}

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

bool statPath(const QString &path, struct stat &st)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

QString JoinPath(const QString &folder, const QString &name)
{
    const QString base = folder.trimmed();
    if (base.isEmpty())
        return name;
    if (isSeparator(base.back()) || (!name.isEmpty() && isSeparator(name.front())))
        return base + name;
    return base + QLatin1Char('/') + name;
}

QString FolderOfPath(const QString &path)
{
    return path.left(lastSeparator(path) + 1);
}

QString FileNameOfPath(const QString &path, bool withExtension)
{
    const qsizetype start = lastSeparator(path) + 1;
    const qsizetype dot = withExtension ? -1 : extensionDot(path);
    return dot < 0 ? path.mid(start) : path.mid(start, dot - start);
}

QString ExtensionOfPath(const QString &path)
{
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}

bool IsExistingFile(const QString &path)
{
    struct stat st;
    return statPath(path, st) && !S_ISDIR(st.st_mode);
}

bool IsExistingFolder(const QString &path)
{
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool IsSameFile(const QString &path1, const QString &path2)
{
    struct stat first;
    struct stat second;
    if (!statPath(path1, first) || !statPath(path2, second))
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool FileCrc32(const QString &path, uint32_t &crc)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    uint32_t c = 0xFFFFFFFFu;
    QByteArray chunk;
    while (!(chunk = file.read(kReadChunk)).isEmpty()) {
        for (char byte : chunk)
            c = kCrcTable[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    crc = c ^ 0xFFFFFFFFu;
    return true;
}

bool FileMd5(const QString &path, unsigned char *buffer, std::size_t length)
{
    if (!buffer || length != platform::Md5Hash::kDigestLength)
        return false;
    std::memset(buffer, 0, length);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    platform::Md5Hash md5;
    QByteArray chunk;
    while (!(chunk = file.read(kReadChunk)).isEmpty()) {
        if (!md5.addData(chunk))
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    const QByteArray digest = md5.result();
    if (digest.size() != qsizetype(length))
        return false;
    std::memcpy(buffer, digest.constData(), length);
    return true;
}

bool CanonicalizeUrl(const QString &url, QString &out)
{
    const std::optional<QString> canonical = platform::canonicalUrl(url);
    if (!canonical || canonical->size() > kMaxUrlLength)
        return false;
    out = *canonical;
    return true;
}

} // namespace zt
