#pragma once

// What the items of a report share: reporting their changes as changes of the report, the
// field definition they stand for, and their place in the report's lists.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;
class XAction;
class XVariant;
class CBackground;

namespace repitem {

/// The move record that places an item before its neighbour (the pair item, neighbour).
inline constexpr int tagMoveBefore = -20;
/// The move record that places an item after its neighbour.
inline constexpr int tagMoveAfter = -36;

/// Reports a change of `item` as a change of its report (the item's holder) with `mask`.
void ReportChange(CDataUnknown *item, int mask);
/// The project's field definition with the item's id; null for negative ids or none.
CDataUnknown *FieldDefOf(CDataUnknown *item);
/// Announces the item's field definition, when there is one.
void AnnounceFieldDef(CDataUnknown *item, XAction &action);
/// Moves `item` of `list` directly before (tagMoveBefore; the end without a listed
/// neighbour) or after (tagMoveAfter; the front) `neighbour`. Answers whether the list
/// changed, with the item's former predecessor (null when it was first) in `predecessor`.
bool MoveInList(std::vector<XPtr<CDataUnknown>> &list, int tag, CDataUnknown *item,
                CDataUnknown *neighbour, CDataUnknown **predecessor);
/// The background of a shared background format object into `out` (unchanged without one).
void FillBackground(CDataUnknown *format, CBackground &out);
/// Points `slot` to the shared background format equal to `background` through the owner's
/// record `tag` (one undo item when it changes).
void ApplyBackground(CDataUnknown &owner, CDataUnknown *current, int tag,
                     const CBackground &background);
/// Stores a background reference record (an object id); answers whether it changed.
bool TakeBackground(CDataUnknown &owner, XPtr<CDataUnknown> &slot, int tag, const void *data);
/// Stores a one-byte record into `field` when it differs, recorded for undo; answers whether
/// it changed.
bool TakeByte(CDataUnknown *item, int tag, std::uint8_t &field, const void *data);
/// Stores a 32-bit record into `field` when it differs, recorded for undo; answers whether
/// it changed.
bool TakeInt(CDataUnknown *item, int tag, std::int32_t &field, const void *data);
/// The display name of an item that stands for a field definition: its own name when it has
/// one, else the field definition's name (none for special ids).
void DisplayNameOf(CDataUnknown *item, bool hasOwnName, XVariant &out);
/// Unless an undo is replayed: asks the report to move the item to the end of its list, so
/// that undoing the item's deletion restores its place.
void MoveToEndOfReport(CDataUnknown *item, int classId);

} // namespace repitem
} // namespace kvx
