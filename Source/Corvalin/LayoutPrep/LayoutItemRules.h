#pragma once

// The tests and changes that preparing a box's layout makes item by item: whether an item is
// hidden for a box (its own display condition, or a conditional format of its field that hides
// the value), which conditional formats of its field hold for the box, the looks they give, the
// project's all-fields mode, a box's pictures-off flag, and the copy of the working layout.

#include <vector>

namespace kvx {
class XChBoxDesign;
class XChPosition;
class XObj;
class XProject;
} // namespace kvx

namespace kvxl6 {
class ILSBoxLayout;
class ILSCell;
class ILSItem;
} // namespace kvxl6

namespace kvxutils {

/// The box designs of the conditional formats that hold for a box, in the formats' order (not
/// counted: the project keeps them).
using BoxDesignList = std::vector<kvx::XChBoxDesign *>;

/// Replaces what `slot` holds by a copy of `source` made for layout kind `type` (0 `Clone`, 1
/// `MakeSubBoxCopy` without the outer rows, else `CloneSimple`); whether the slot holds one.
bool CopyLayoutByType(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *source, int type);
/// Whether `item` is hidden for `box`: its display condition holds for the box; without one,
/// whether a design of `designs` (may be null) hides the field's value.
bool TestItemCondition(kvxl6::ILSItem *item, kvx::XChPosition *box, const BoxDesignList *designs);
/// Appends the designs of the conditional formats of `item`'s field that are on and hold for
/// `box`; whether `out` is not empty.
bool CollectFieldClampings(kvxl6::ILSItem *item, kvx::XChPosition *box, BoxDesignList &out);
/// Whether `design` shows the field's value as "Hide".
bool HidesFieldByClamping(kvx::XChBoxDesign *design);
/// Gives `item` the looks of `designs` (boxes of kinds 2 to 4, field items of a field with
/// conditional formats only).
void ApplyFieldClampings(kvxl6::ILSItem *item, kvx::XChPosition *box, const BoxDesignList &designs);
/// Whether the project shows every field of the project in every box.
bool IsAllFieldsMode(kvx::XProject *project);
/// Whether the box has its pictures turned off.
bool IsPictureOff(kvx::XChPosition *box);
/// Whether `object` (a field definition) holds pictures.
bool IsTypeCode5(kvx::XObj *object);
/// Whether `item` sits in a cell; the cell into `out` (one reference) when asked for.
bool IsItemInCell(kvxl6::ILSItem *item, kvxl6::ILSCell **out);

} // namespace kvxutils
