#pragma once

// The style records the older chart file's groups share (the settings group's defaults, the
// drawings): a box's shape and border (0x53), its fill (0x84), a shadow (0x92, 0x93), a line
// (0x56) and an arrowhead (0x94), each read into the model's style. The caller has checked
// the record's length (the sizes below).

namespace kvx {
class CBoxStyle;
class CLineStyle;
class CShadowStyle;
} // namespace kvx

namespace ZTX {

class CReader;

/// Record sizes the readers below need.
enum : int {
    legacyBoxRecordSize = 13,
    legacyFillRecordSize = 10,
    legacyShadowRecordSize = 15,
    legacyLineRecordSize = 11,
    legacyArrowRecordSize = 12,
};

/// Shape, border kind, pen and border colour (members 0x3D); a pen of no line is drawn as no
/// border with a solid pen.
void LegacyBoxRecord(const char *data, kvx::CBoxStyle &box);
/// The fill (member 0x2): the colour at 4, or no fill when the code at 8 names none.
void LegacyFillRecord(const char *data, kvx::CBoxStyle &box);
/// Every member: kind, the two offsets (normalised to their direction) and the two colours.
void LegacyShadowRecord(const CReader &reader, const char *data, kvx::CShadowStyle &shadow);
/// Pen, colour and width (members 0xD); a pen of no line becomes the solid pen.
void LegacyLineRecord(const CReader &reader, const char *data, kvx::CLineStyle &line);
/// The start (word at 8 is 0) or end (1) arrowhead: whether it is drawn and its three sizes;
/// any other end sets no member.
void LegacyArrowRecord(const CReader &reader, const char *data, kvx::CLineStyle &line);

} // namespace ZTX
