#pragma once

// ZTX::CDownLevelDrawings: the free drawings of a sub-chart in the version 4.1 layout (the
// records inside group 0x400E), the inverse of the drawings reader of older chart bodies
// (ChartLegacy/DrawingGroup.h).
//
// The drawings are written in the chart's order: its page list, then those of its bound list
// that belong to the sub-chart. Each opens with its frame record 0x0083 (object code, the
// rectangle on the page in down-level units, the reversed flag), then:
// - a line: its line record 0x0056, an arrow record 0x0094 for each arrow drawn, and its
//   shadow record 0x0093 when it has a shadow;
// - any other drawing: the border 0x0053, the shadow 0x0092, the fill 0x0084 and, for a fill
//   that is not solid, its number 0x00A1 in the writer's background table; then the text run
//   of a text drawing with text (formatted for the rich-text kinds, plain for the others) or
//   the picture records of a picture drawing (CDownLevelWriter::WritePicture).
//
// Geometry: the reader shrinks a framed drawing by its border and shape to find its text
// room; the frame written is the rectangle around that room (FrameAroundTextInset), so a
// drawing read back has the rectangle it was saved with. A line's direction lives in its
// object code, the reversed flag and the order of its ends: the four slanted directions are
// stored with the ends the reader takes them from, and the arrow records name the line's own
// start and end, as the reader sets them.
//
// Anchors: a drawing anchored to a box that the box tree numbered is followed, right after
// its frame, by the anchor record 0x0097 (the box number, then the centre of the drawing's
// rectangle in down-level units), which the reader takes to tie it to the box again, its
// size kept and its centre where it was. A drawing anchored to a box without a number is
// written where it stands on the page.
//
// Fonts: the fonts of the drawings' texts are entered in the writer's font table by
// CollectFonts, in the pre-pass before the font table is written.

#include <cstdint>

namespace kvx {
struct CDRect;
class CDrawing;
class CDrawingStyle;
class CLineStyle;
class CPictureStyle;
class CZtImageStyle;
} // namespace kvx

namespace ZTX {

class CDownLevelBoxTree;
class CDownLevelWriter;
class CFixedRecord;

class CDownLevelDrawings
{
public:
    /// Object codes of the frame record.
    enum EObjectCode : std::uint16_t {
        ocNone = 0,
        ocFramed = 1, ///< a framed drawing without text
        ocText = 2,
        ocHorizontalLine = 3,
        ocVerticalLine = 4,
        ocSlantedLine = 5,
        ocPicture = 8,
    };

    /// `boxes`: the numbers of the written box tree, which anchored drawings refer to (none:
    /// no anchor is written).
    explicit CDownLevelDrawings(CDownLevelWriter &writer, const CDownLevelBoxTree *boxes = nullptr);

    /// Enters the text fonts of the drawings in the writer's font table (the pre-pass).
    void CollectFonts();
    /// The records of every drawing; false when a record did not reach the stream.
    bool WriteDrawings();

    /// The object code of a drawing of `type` (kvx::CDrawing::EType) whose line runs in
    /// `direction` (lines only, 1 to 8) and that has a text of at least one character.
    static std::uint16_t ObjectCodeOf(int type, std::int32_t direction, bool hasText);
    /// The reversed flag of a line running in `direction`: set for the even directions.
    static bool ReversedLine(std::int32_t direction);
    /// The picture style that stands for `image` (the inverse of kvx::ImageStyleFromPicture):
    /// the size and its mode, stretching, the frame lock and the alignment.
    static kvx::CPictureStyle PictureStyleOf(const kvx::CZtImageStyle &image);
    /// The anchor record 0x0097 of a drawing whose rectangle is `rect` (inches), anchored to
    /// box `boxNumber`.
    static CFixedRecord AnchorRecordOf(int boxNumber, const kvx::CDRect &rect);

private:
    bool writeDrawing(kvx::CDrawing &drawing, double left, double top);
    bool writeLineRecords(kvx::CDrawing &drawing, const kvx::CLineStyle &line);
    bool writeFrameRecords(kvx::CDrawing &drawing);
    bool writeText(kvx::CDrawing &drawing);
    bool writePicture(kvx::CDrawing &drawing);

    /// The number of the box `style` anchors its drawing to; -1 when it names none or the
    /// box has no number.
    int anchorNumberOf(const kvx::CDrawingStyle &style) const;

    CDownLevelWriter &m_writer;
    const CDownLevelBoxTree *m_boxes;
};

} // namespace ZTX
