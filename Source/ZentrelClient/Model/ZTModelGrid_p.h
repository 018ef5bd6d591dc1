#pragma once
// What the chart model's grid-layout changes share (ZTModelGrid.cpp, ZTModelBorders.cpp): the
// position whose layout a box shows, and the item of an editable copy of that layout that
// stands where an item of the layout the box shows stands.

#include "Smorvale/Model/XPtr.h"

namespace kvxl6 {
class ILSBoxLayout;
class ILSItem;
} // namespace kvxl6

namespace kvx {

class CZTBox;
class XChPosition;

namespace model_grid {

/// The position whose layout `box` shows: a record box of a multi-record box shows its head
/// box's. Null without one.
XChPosition *LayoutPositionOf(CZTBox *box);

/// The item of `editable` (a copy of the layout `position` uses) at the place of `shown` (an
/// item of the layout prepared for the box): the same row, column and index, in the copy's
/// sub-box for an item of a sub-box (one level). Null, `hold` empty, when there is none; the
/// item is held by `hold`.
kvxl6::ILSItem *EditableItemAt(kvxl6::ILSItem *shown, kvxl6::ILSBoxLayout *editable,
                               XChPosition *position, XPtr<kvxl6::ILSItem> &hold);

} // namespace model_grid
} // namespace kvx
