#include "Stepmora/ToolDialogs/PhotoSettingsBlock.h"

#include "Platform/CodePage/CodePage.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace kvx::PhotoManager {
namespace {

class CBlockWriter
{
public:
    void Byte(std::uint8_t value) { m_bytes.append(char(value)); }
    void U32(std::uint32_t value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        m_bytes.append(raw, 4);
    }
    void I32(std::int32_t value) { U32(std::uint32_t(value)); }
    void Double(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char raw[8];
        qToLittleEndian(bits, raw);
        m_bytes.append(raw, 8);
    }
    void Text(const QString &text)
    {
        for (QChar c : text) {
            char raw[2];
            qToLittleEndian(std::uint16_t(c.unicode()), raw);
            m_bytes.append(raw, 2);
        }
    }
    QByteArray &Bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

std::uint32_t readU32(const QByteArray &block, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(block.constData() + at);
}

std::uint16_t readU16(const QByteArray &block, qsizetype at)
{
    return qFromLittleEndian<std::uint16_t>(block.constData() + at);
}

double readDouble(const QByteArray &block, qsizetype at)
{
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(block.constData() + at);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeStyle(CBlockWriter &out, const SPhotoStyleValues &style)
{
    out.Byte(style.sizeMode);
    out.Double(style.scaleWidth);
    out.Double(style.scaleHeight);
    out.Double(style.left);
    out.Double(style.top);
    out.Double(style.right);
    out.Double(style.bottom);
    out.Byte(style.keepAspect ? 1 : 0);
    out.Byte(style.alignment);
}

void readStyle(const QByteArray &block, qsizetype at, SPhotoStyleValues &style)
{
    style.sizeMode = std::uint8_t(block[at]);
    style.scaleWidth = readDouble(block, at + 1);
    style.scaleHeight = readDouble(block, at + 9);
    style.left = readDouble(block, at + 17);
    style.top = readDouble(block, at + 25);
    style.right = readDouble(block, at + 33);
    style.bottom = readDouble(block, at + 41);
    style.keepAspect = block[at + 49] != 0;
    style.alignment = std::uint8_t(block[at + 50]);
}

} // namespace

QByteArray CPhotoSettingsBlock::Write(const SPhotoSettings &settings)
{
    CBlockWriter out;
    out.Byte(1);
    out.U32(std::uint32_t(settings.infos.size()));
    out.U32(settings.level);
    for (const auto &[id, info] : settings.infos) {
        (void)id;
        out.U32(std::uint32_t(kRecordHead + 2 * info.m_location.size()));
        out.I32(std::int32_t(info.m_photoField));
        out.I32(std::int32_t(info.m_genField));
        out.I32(info.m_fileType);
        out.Byte(info.m_nameTemplate);
        out.Byte(info.m_targetType);
        out.Byte(info.m_storeType);
        out.Byte(0);
        out.Text(info.m_location);
    }
    writeStyle(out, settings.style);
    return out.Bytes();
}

bool CPhotoSettingsBlock::Read(const QByteArray &block, SPhotoSettings &out)
{
    const qsizetype size = block.size();
    const auto fail = [&out] {
        out.infos.clear();
        return false;
    };
    if (size < 9 || size > kMostBytes)
        return fail();
    const std::uint32_t count = readU32(block, 1);
    out.level = readU32(block, 5);
    qsizetype at = 9;
    std::uint32_t read = 0;
    // The style block closes the entry: records stop where it begins.
    const qsizetype recordsEnd = size - kStyleBlockSize;
    while (at < recordsEnd && read < count) {
        if (size - at < kLegacyRecordHead)
            return fail();
        const std::uint32_t length = readU32(block, at);
        if (length < std::uint32_t(kRecordHead) || length > std::uint64_t(size - at) ||
            (length - kRecordHead) % 2 != 0)
            return fail();
        CPhotoGenInfo7 info;
        info.m_photoField = std::int32_t(readU32(block, at + 4));
        info.m_genField = std::int32_t(readU32(block, at + 8));
        info.m_fileType = std::int32_t(readU32(block, at + 12));
        info.m_nameTemplate = std::uint8_t(block[at + 16]);
        info.m_targetType = std::uint8_t(block[at + 17]);
        info.m_storeType = std::uint8_t(block[at + 18]);
        const qsizetype characters = (length - kRecordHead) / 2;
        QString location;
        location.reserve(characters);
        for (qsizetype c = 0; c < characters; ++c)
            location.append(QChar(readU16(block, at + kRecordHead + 2 * c)));
        info.m_location = location;
        out.infos[info.m_photoField] = info;
        at += length;
        ++read;
    }
    if (at != recordsEnd)
        return fail();
    readStyle(block, at, out.style);
    return true;
}

bool CPhotoSettingsBlock::ReadLegacyStyle(const QByteArray &block, SPhotoStyleValues &style)
{
    if (block.size() != kLegacyStyleSize)
        return false;
    const std::uint32_t flags = readU32(block, 4);
    const double width = readDouble(block, 8);
    const double height = readDouble(block, 16);
    style.alignment = std::uint8_t(flags & 0xFF);
    if (flags & 0x200) {
        style.sizeMode = 1;
        style.scaleWidth = width;
        style.scaleHeight = height;
    } else {
        style.sizeMode = 0;
        style.left = 0.0;
        style.top = 0.0;
        style.right = width;
        style.bottom = height;
    }
    style.keepAspect = (flags & 0x100) == 0;
    return true;
}

bool CPhotoSettingsBlock::ReadLegacy(const QByteArray &block, SPhotoSettings &out)
{
    const qsizetype size = block.size();
    if (size < kLegacyRecordHead || size > kMostBytes)
        return false;
    out.level = readU32(block, 4);
    qsizetype at = 8;
    while (at < size) {
        if (size - at < kLegacyRecordHead)
            return false;
        const std::uint32_t length = readU32(block, at);
        if (length < std::uint32_t(kLegacyRecordHead) || length > std::uint64_t(size - at))
            return false;
        CPhotoGenInfo7 info;
        info.m_photoField = std::int32_t(readU32(block, at + 4));
        info.m_genField = std::int32_t(readU32(block, at + 8));
        info.m_fileType = std::int32_t(readU32(block, at + 12));
        info.m_nameTemplate = std::uint8_t(block[at + 16]);
        info.m_targetType = std::uint8_t(readU16(block, at + 20));
        info.m_storeType = std::uint8_t(readU16(block, at + 22));
        // The older form kept the folder as 8-bit text in the system's code page.
        info.m_location = zt::platform::ansiToUnicode(
            QByteArrayView(block.constData() + at + kLegacyRecordHead,
                           qsizetype(length) - kLegacyRecordHead));
        out.infos[info.m_photoField] = info;
        at += length;
    }
    return true;
}

} // namespace kvx::PhotoManager
