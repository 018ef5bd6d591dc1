#include "Corvalin/ChartFile/PlaceholderBody.h"

#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/WriteHelper.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZTX {

namespace {

constexpr std::uint16_t placeholderEnd(std::uint16_t start)
{
    return std::uint16_t(start | 0x2000);
}

constexpr std::uint16_t placeholderAttributeTag = 0x0061;
constexpr std::uint16_t placeholderAttributeGroup = 0x4010;
constexpr std::uint16_t placeholderTextTag = 0x0060;
constexpr std::int32_t placeholderDrawingWidth = 720;
/// A preview of this kind is stored in picture format 1, any other in format 0.
constexpr int placeholderFormat1Kind = 7;

} // namespace

CPlaceholderBody::CPlaceholderBody(CRecordStream &stream)
    : CPlaceholderBody(stream, kvx::EngineString(kvx::etUpgradeNotice))
{}

CPlaceholderBody::CPlaceholderBody(CRecordStream &stream, QString message)
    : m_stream(stream)
    , m_message(std::move(message))
{}

std::int32_t CPlaceholderBody::DrawingBottom(std::int32_t width, std::int32_t height)
{
    if (width <= 0)
        return 0;
    return std::int32_t(std::lround(double(placeholderDrawingWidth) * height / width));
}

std::int32_t CPlaceholderBody::SecondBranchDistance(std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return std::max<std::int32_t>(0, DrawingBottom(width, height) - 46);
}

void CPlaceholderBody::writeAllZero(std::uint16_t tag, int size)
{
    CFixedRecord::SelfSized(tag, size).Write(m_stream);
}

void CPlaceholderBody::writeAttributes(
    std::initializer_list<std::pair<std::uint16_t, std::uint32_t>> list)
{
    m_stream.WriteMarker(placeholderAttributeGroup);
    for (const auto &[id, value] : list) {
        CFixedRecord attribute = CFixedRecord::Plain(placeholderAttributeTag, 8);
        attribute.Set16(0, id);
        attribute.Set32(2, value);
        attribute.Write(m_stream);
    }
    m_stream.WriteMarker(placeholderEnd(placeholderAttributeGroup));
}

void CPlaceholderBody::writeFieldDefinitions()
{
    m_stream.WriteMarker(0x4005);
    m_stream.WriteValue16(0x0010, 1);
    m_stream.WriteMarker(0x4008);
    m_stream.WriteValue16(0x0011, 0);
    m_stream.WriteValue16(0x0012, 1);
    m_stream.WriteTextRecord(placeholderTextTag, "Name");
    m_stream.WriteMarker(placeholderEnd(0x4008));
    CFixedRecord settings = CFixedRecord::SelfSized(0x0FFD, 34);
    settings.Set16(12, 0xFFFF);
    settings.Set16(18, 29);
    settings.Write(m_stream);
    m_stream.WriteMarker(placeholderEnd(0x4005));
}

void CPlaceholderBody::writeChartSettings()
{
    CFixedRecord units = CFixedRecord::SelfSized(0x0021, 8);
    units.Set16(4, 144);
    units.Set16(6, 100);
    units.Write(m_stream);

    CFixedRecord numbers = CFixedRecord::SelfSized(0x0020, 34);
    numbers.Set16(2, 1);
    numbers.Set8(4, '$');
    numbers.Set8(8, '.');
    numbers.Set8(9, ',');
    numbers.Set16(10, 1);
    numbers.Set16(12, 2);
    numbers.Set16(14, 1);
    const std::uint8_t white[] = {0xFF, 0xFF, 0xFF};
    numbers.SetBytes(16, white, 3);
    numbers.Write(m_stream);

    CFixedRecord page = CFixedRecord::SelfSized(0x0091, 6);
    page.Set16(2, 800);
    page.Set16(4, 600);
    page.Write(m_stream);

    // The print settings hold 44 in their first word over 45 data bytes, as every body does.
    CFixedRecord print = CFixedRecord::SelfSized(0x0022, 45);
    print.Set16(0, 44);
    print.Set16(4, 1);
    print.Set16(32, 1);
    print.Write(m_stream);

    m_stream.WriteMarker(0x400A);
    CFixedRecord layout = CFixedRecord::Plain(0x0023, 10);
    layout.Set16(2, 8);
    layout.Set16(4, 8);
    layout.Set16(6, 8);
    layout.Set16(8, 8);
    const std::uint8_t program[] = {0x04, 0x01, 0x00, 0x06, 0x00};
    layout.WriteWithTail(m_stream, program, sizeof program);
    m_stream.WriteMarker(placeholderEnd(0x400A));

    m_stream.WriteMarker(0x400B);
    CFixedRecord::Plain(0x009C, 4).Write(m_stream);
    CFixedRecord font = CFixedRecord::Plain(0x0025, 2);
    static constexpr char face[] = "Calibri";
    font.WriteWithTail(m_stream, face, sizeof face);
    m_stream.WriteMarker(placeholderEnd(0x400B));

    writeAttributes({{8, 0}, {5, 0}, {6, 0}, {7, 1}, {2, 0}, {9, 12}, {1, 0}, {3, 0}, {14, 0}});
}

void CPlaceholderBody::writeTitles()
{
    m_stream.WriteMarker(0x4009);
    for (std::uint16_t k = 0; k <= 5; ++k) {
        m_stream.WriteValue16(0x0026, k);
        m_stream.WriteTextRecord(placeholderTextTag, nullptr);
        writeAttributes({{2, 0}});
    }
    m_stream.WriteMarker(placeholderEnd(0x4009));
}

void CPlaceholderBody::writeBorderAndShadow(std::uint16_t borderTag, std::uint16_t shadowTag)
{
    CFixedRecord border = CFixedRecord::SelfSized(borderTag, 16);
    if (borderTag == 0x0095) {
        border.Set16(2, 1);
        border.Set16(8, 1);
    }
    border.Write(m_stream);
    writeAllZero(shadowTag, 16);
}

void CPlaceholderBody::writeBoxes(const CPreviewBytes &preview)
{
    m_stream.WriteMarker(0x4006);
    CFixedRecord header = CFixedRecord::SelfSized(0x0041, 17);
    header.Set16(6, 0xFFFF);
    header.Set16(10, 1);
    header.Write(m_stream);

    CFixedRecord branch = CFixedRecord::SelfSized(0x0042, 18);
    if (!preview.IsEmpty())
        branch.Set32(6, std::uint32_t(SecondBranchDistance(preview.width, preview.height)));
    branch.Write(m_stream);

    m_stream.WriteMarker(0x4007);
    m_stream.WriteValue16(0x0050, 1);
    CFixedRecord box = CFixedRecord::SelfSized(0x0051, 36);
    const std::uint8_t noFill[] = {0xFF, 0xFF, 0xFF};
    box.SetBytes(28, noFill, 3);
    box.Write(m_stream);
    CFixedRecord spacing = CFixedRecord::SelfSized(0x0054, 20);
    spacing.Set16(6, 712);
    spacing.Set16(8, 12);
    spacing.Write(m_stream);
    writeBorderAndShadow(0x0095, 0x0096);
    m_stream.WriteMarker(0x4008);
    m_stream.WriteValue16(0x0011, 0);
    m_stream.WriteText(placeholderTextTag, m_message);
    writeAttributes({{2, 0}, {6, 1}, {7, 1}});
    m_stream.WriteMarker(placeholderEnd(0x4008));
    m_stream.WriteMarker(placeholderEnd(0x4007));
    m_stream.WriteMarker(0x400C);
    m_stream.WriteMarker(placeholderEnd(0x400C));
    m_stream.WriteMarker(placeholderEnd(0x4006));
}

void CPlaceholderBody::writeDrawings(const CPreviewBytes &preview)
{
    m_stream.WriteMarker(0x400E);
    if (!preview.IsEmpty()) {
        CFixedRecord frame = CFixedRecord::SelfSized(0x0083, 22);
        frame.Set16(2, 8);
        frame.Set32(12, std::uint32_t(placeholderDrawingWidth));
        frame.Set32(16, std::uint32_t(DrawingBottom(preview.width, preview.height)));
        frame.Write(m_stream);
        writeAllZero(0x0053, 16);
        writeAllZero(0x0092, 16);

        CFixedRecord picture = CFixedRecord::SelfSized(0x0080, 40);
        for (int at : {2, 10, 26})
            picture.Set32(at, std::uint32_t(preview.width));
        for (int at : {6, 14, 30})
            picture.Set32(at, std::uint32_t(preview.height));
        for (int at : {34, 36, 38})
            picture.Set16(at, 1);
        picture.Write(m_stream);

        // The bytes are shared with the preview, not copied.
        sm::CMemoryStream bytes(preview.bytes);
        m_stream.WritePictureChunks(bytes, std::uint64_t(preview.bytes.size()),
                                    preview.kind == placeholderFormat1Kind ? 1 : 0,
                                    std::uint16_t(preview.width), std::uint16_t(preview.height));
    }
    m_stream.WriteMarker(placeholderEnd(0x400E));
}

bool CPlaceholderBody::Write(const CPreviewBytes &preview)
{
    writeFieldDefinitions();
    m_stream.WriteMarker(0x4003);
    writeChartSettings();
    writeTitles();
    writeBorderAndShadow(0x0095, 0x0096);
    m_stream.WriteValue16(0x0024, 0);
    writeBoxes(preview);
    m_stream.WriteMarker(0x4012);
    m_stream.WriteMarker(placeholderEnd(0x4012));
    writeDrawings(preview);
    m_stream.WriteMarker(placeholderEnd(0x4003));
    return m_stream.Holds();
}

} // namespace ZTX
