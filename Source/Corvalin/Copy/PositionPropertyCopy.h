#pragma once

// kvxutils::CopyPositionProperties: one box's look copied onto another, as "format like" and
// the wizards do: the box's properties, the looks of its fields (field definitions mapped into
// the destination's project when an assigner is given) and the line style of its line formats
// (its pattern and colour members, 0x41). Every change goes through the destination project's
// commands or the objects' recorded setters.

class IXFieldAssigner;

namespace kvx {
class IXPropSelector;
class XChPosition;
} // namespace kvx

namespace kvxutils {

/// The line style members a line format takes from the source's line format of the same key.
inline constexpr int positionCopyLineMembers = 0x41;

/// Copies the look of `source` onto `destination`, limited by `selector` (null: everything);
/// `assigner` (may be null) maps the source's field definitions to the destination's. Nothing
/// when either box is missing.
void CopyPositionProperties(kvx::XChPosition *destination, kvx::XChPosition *source,
                            IXFieldAssigner *assigner, kvx::IXPropSelector *selector);

} // namespace kvxutils
