#pragma once
// The stored record of the sub-chart arrows' label font ("LabelFont", 109 bytes, numbers
// little-endian): the word-wrap byte (the 0x200 setting), the colour, the property's
// applicable members, the logical font (92 bytes), the alignment byte (the 0x100 setting)
// widened to 32 bits and the style's defined members.

#include "Corvalin/Styles/StyleKinds.h"

#include <QtCore/QByteArray>

namespace kvx::nmLabelFont {

inline constexpr int kRecordSize = 109;

/// The record of `font`.
QByteArray WriteRecord(const CTextStyleProp &font);
/// Reads the fields the record holds completely, in order, into `font` (a new, empty
/// property); the alignment is set from its field in any case (0 when the record ended
/// before it).
void ReadRecord(const QByteArray &record, CTextStyleProp &font);
/// The label font of a profile without one: every member set, Verdana of height -8 and
/// weight 400, character set 1, colour 0, word wrap 0 and alignment 30.
void SetDefaults(CTextStyleProp &font);

} // namespace kvx::nmLabelFont
