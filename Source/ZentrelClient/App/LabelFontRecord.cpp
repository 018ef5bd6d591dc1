#include "ZentrelClient/App/LabelFontRecord.h"

#include "Tessarin/Services/DataBuffer.h"
#include "ZentrelClient/App/ZTOptions.h"

#include <array>

namespace kvx::nmLabelFont {
namespace {

void labelAppend32(CDataBuffer &buffer, std::uint32_t value)
{
    const std::array<unsigned char, 4> bytes{
        std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
        std::uint8_t(value >> 24)};
    buffer.AppendData(bytes.data(), 4);
}

bool labelRead32(CDataBuffer &buffer, std::uint32_t &value)
{
    std::array<unsigned char, 4> bytes{};
    if (!buffer.ReadData(bytes.data(), 4))
        return false;
    value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
            std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return true;
}

} // namespace

QByteArray WriteRecord(const CTextStyleProp &font)
{
    CDataBuffer buffer;
    buffer.AppendData(&font.m_wordWrap, 1);
    labelAppend32(buffer, font.m_color);
    labelAppend32(buffer, std::uint32_t(font.GetApplicableMembers()));
    const auto logFont = zt::platform::writeLogFont(font.m_font);
    buffer.AppendData(logFont.data(), int(logFont.size()));
    labelAppend32(buffer, font.m_alignment);
    labelAppend32(buffer, std::uint32_t(font.m_members));
    unsigned char *bytes = nullptr;
    int size = 0;
    buffer.CopyBuffer(bytes, size);
    QByteArray record(reinterpret_cast<const char *>(bytes), size);
    delete[] bytes;
    return record;
}

void ReadRecord(const QByteArray &record, CTextStyleProp &font)
{
    CDataBuffer buffer;
    buffer.CopyFrom(reinterpret_cast<const unsigned char *>(record.constData()),
                    int(record.size()));
    buffer.BeginRead();
    std::uint32_t color = 0;
    std::uint32_t applicable = 0;
    std::uint32_t alignment = 0;
    std::uint32_t members = 0;
    std::array<std::uint8_t, zt::platform::LogFontW::StoredSize> logFont{};
    bool complete = buffer.ReadByte(font.m_wordWrap);
    if (complete && (complete = labelRead32(buffer, color)))
        font.m_color = color;
    if (complete && (complete = labelRead32(buffer, applicable)))
        font.SetApplicableMembers(std::int32_t(applicable));
    if (complete && (complete = buffer.ReadData(logFont.data(), int(logFont.size()))))
        zt::platform::readLogFont(logFont.data(), logFont.size(), font.m_font);
    if (complete)
        complete = labelRead32(buffer, alignment);
    font.m_alignment = std::uint8_t(complete ? alignment : 0);
    if (complete && labelRead32(buffer, members))
        font.m_members = std::int32_t(members);
}

void SetDefaults(CTextStyleProp &font)
{
    font.m_members = CTextStyle::AllMembers;
    font.SetFaceName(QString::fromLatin1(CZTOptions::kDefaultLabelFace));
    font.m_font.lfHeight = CZTOptions::kDefaultLabelHeight;
    font.m_font.lfWidth = 0;
    font.m_font.lfWeight = CZTOptions::kDefaultLabelWeight;
    font.m_font.lfItalic = 0;
    font.m_font.lfUnderline = 0;
    font.m_font.lfStrikeOut = 0;
    font.m_font.lfCharSet = 1;
    font.m_color = 0;
    font.m_wordWrap = 0;
    font.m_alignment = CZTOptions::kDefaultLabelAlignment;
}

} // namespace kvx::nmLabelFont
