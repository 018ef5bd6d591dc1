#pragma once

// The pictures of an older chart file as the groups that carry them hand them on: a picture
// field's settings record (0x80) as an image style, a background of the file's background
// table (group 0x4016) as a box fill, and the picture records themselves (0x85), which the
// read's picture reader (ChartFile/PictureRecords.h) gathers for the object they belong to.

#include <cstdint>

namespace kvx {
class CBoxStyle;
class CZtImageStyle;
class XObj;
} // namespace kvx

namespace ZTX {

class CReader;

/// The image style of a picture settings record (`data`, at least 40 bytes): its size pair
/// (offsets 10 and 14, at `scale` inches per unit), placement (38), stretching (36) and, when
/// the word at 34 is 0, scaled to the frame at 100 x 100; taken member by member as the
/// model's conversion of a picture style does.
void LegacyImageFromPictureRecord(const char *data, double scale, kvx::CZtImageStyle &image);

/// Background `number` of the read's background table as the fill of `box` (its background
/// member added); false, and `box` unchanged, when the table holds no such number.
bool LegacyBackgroundFill(const CReader &reader, std::uint32_t number, kvx::CBoxStyle &box);

/// Record 0x85 (`tag`, `length`, `data`) handed to the read's picture reader, `target` (a
/// field definition, a field value, a drawing) receiving the picture once all its chunks
/// came. Fails the read with 136 for a short record or another tag.
void LegacyPictureRecord(CReader &reader, kvx::XObj *target, std::uint16_t tag,
                         std::uint16_t length, const char *data);

} // namespace ZTX
