#pragma once

// ZTX::CPlaceholderBody: the fixed body in the version 4.1 record layout that current chart
// files carry before their embedded copy, so that a program knowing only that layout opens
// them: one field "Name", one sub-chart whose only box (box 1, the one link of the unseen
// root 0) holds the message that the chart needs a newer version, the font "Calibri", and,
// when the project has a preview picture, that picture as a drawing 720 units wide. The
// preview goes in picture chunk records 0x0085 of at most 65,280 bytes, so that a preview of
// any size keeps every record within its 16-bit length.

#include <QtCore/QString>

#include <cstdint>

namespace ZTX {

class CRecordStream;
struct CPreviewBytes;

class CPlaceholderBody
{
public:
    /// The message with the engine's text in the user's language.
    explicit CPlaceholderBody(CRecordStream &stream);
    CPlaceholderBody(CRecordStream &stream, QString message);

    /// Writes the body (groups 0x4005 and 0x4003); answers whether every byte was written.
    bool Write(const CPreviewBytes &preview);

    /// The drawing bottom of a preview `width` by `height` (720 units wide, to the nearest).
    static std::int32_t DrawingBottom(std::int32_t width, std::int32_t height);
    /// The second branch distance that leaves room for it (0 without a preview).
    static std::int32_t SecondBranchDistance(std::int32_t width, std::int32_t height);

private:
    void writeFieldDefinitions();
    void writeChartSettings();
    void writeAttributes(std::initializer_list<std::pair<std::uint16_t, std::uint32_t>> list);
    void writeTitles();
    void writeBoxes(const CPreviewBytes &preview);
    void writeDrawings(const CPreviewBytes &preview);
    void writeAllZero(std::uint16_t tag, int size);
    void writeBorderAndShadow(std::uint16_t borderTag, std::uint16_t shadowTag);

    CRecordStream &m_stream;
    QString m_message;
};

} // namespace ZTX
