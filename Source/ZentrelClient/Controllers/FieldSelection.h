#pragma once
// CFieldSelection: how the field tools gather the fields of drawn boxes and select them: a
// box's fields in the order of its layout (a sub-box's own record's fields included), the
// fields of every box of a chart that is not intermediate selected at once, and whether a
// selection of fields holds pictures only. It keeps no state.

#include <vector>

namespace kvx {

class CZTContentBox;
class CZTController;
class CZTElementList;
class CZTSelection;

class CFieldSelection
{
public:
    /// Appends the fields of `box` in layout order: its own fields unless `skipOwn`, and the
    /// own-record fields of each sub-box. Nothing for none or a box without a layout.
    static void CollectBoxFields(CZTContentBox *box, CZTElementList &list, bool skipOwn);
    /// Every field of every box of the tool's chart that is not intermediate, selected in
    /// place of the selection; false without a view or a chart.
    static bool SelectAllFields(CZTController &tool);
    /// The same for the fields of the definitions `ids` only; nothing selected and false for
    /// an empty list.
    static bool SelectFieldsOfDefinitions(CZTController &tool, const std::vector<long> &ids);
    /// False for a missing or empty selection, or when a selected field is no picture field;
    /// elements that are not fields are not asked.
    static bool AllSelectedFieldsArePictures(const CZTSelection *selection);
};

} // namespace kvx
