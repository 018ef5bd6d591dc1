#pragma once

// The layout of one box as it is drawn. The drawing asks for the box's version 6 layout as it
// applies to that box: fields hidden when zero taken out, items whose display condition holds
// taken out, the looks of the conditional formats of the fields laid over the items that show
// them, pictures off, and in all-fields mode every field of the project shown. The source is
// never changed: the first change is made on a private copy, and when nothing applies the
// caller gets the source itself, with one more reference.

namespace kvx {
class XChField;
class XChFieldDef;
class XChPosition;
} // namespace kvx

namespace kvxl6 {
class ILSBoxLayout;
class ILSItem;
} // namespace kvxl6

namespace kvxutils {

/// The layout to draw `box` with into `out` (one reference; may be null): the source
/// `layout` or a copy prepared for the box. False, and `out` cleared, without a layout, a box
/// or a project of the box, or for a layout of another project. While a share is installed
/// on the project (CPreparedLayoutShare), boxes with equal results get one read-only copy.
bool PrepareBoxLayout(kvxl6::ILSBoxLayout **out, kvxl6::ILSBoxLayout *layout,
                      kvx::XChPosition *box);
/// The same preparation for `box` alone, whatever share is installed: every copy its own.
bool PrepareBoxLayoutAlone(kvxl6::ILSBoxLayout **out, kvxl6::ILSBoxLayout *layout,
                           kvx::XChPosition *box);
/// Runs the item conditions and the conditional formats of the fields over the layout in
/// `slot` (the source is put there when the slot is empty): the first change makes a copy of
/// kind `type` (the source's own kind, so that the copy keeps its grid and items) into the
/// slot, and the walk goes on in the copy from the item that changed; hidden items leave the
/// copy after the walk. The slot still holds the source when nothing applied, and is empty
/// when no copy could be made.
void DoFieldsCondition(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *source,
                       kvx::XChPosition *box, int type);
/// The item of the source `layout` that a place of the layout prepared for `box` stands for:
/// the item `index` of the cell at (`row`, `column`) of the prepared layout, into `out` (one
/// reference; pass it empty). Whether `out` holds an item.
bool ApproximateItmPlc(kvxl6::ILSItem **out, int column, int row, int index,
                       kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box);
/// Whether a field of a box is hidden as zero: a field whose values the box keeps, marked to
/// hide when zero, of a number type, holding nothing or a number of magnitude 1e-6 at most.
bool TestFieldToZero(kvx::XChField *field);
/// The same test for the field of `def` of `box`, without a field object.
bool TestFieldToZero(kvx::XChPosition *box, kvx::XChFieldDef *def);

} // namespace kvxutils
