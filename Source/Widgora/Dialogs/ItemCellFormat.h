#pragma once
// The format road of an item grid's cells, shared by the dialogs whose grid shows one row per
// item in a label column and a value column (the directory design dialog, the summary
// settings dialog): what the application's format sheet is shown of a cell's item and how
// what it applies reaches the item. A label cell hands over its label's text style (kind 28)
// as an ordinary text style (kind 4) and its row style, and takes the text style back as the
// label's; a value cell hands over and takes every kind but the label's text style.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kvx {

class CStdPropList;
class IXPropSelector;
class IXPropSink;

/// The kinds one dialog's cells hand over and take besides the text styles.
struct SItemCellKinds
{
    /// The row style a label cell hands over with its label's text style.
    EXProperty labelHands;
    /// The style a label cell takes besides the text styles.
    EXProperty labelTakes;
    /// A kind a value cell does not show the sheet, when there is one (it still takes it).
    std::optional<EXProperty> valueHides;
};

/// A copy of `property`'s values in a new property of kind `kind`; none when it cannot be
/// made.
XPtr<XProperty> RetypedProperty(const XProperty &property, EXProperty kind);

/// Every property of `list`, in its stored order.
std::vector<XPtr<XProperty>> PropertiesOf(const CStdPropList &list);

/// Hands what a cell shows of its item's properties `props` to `sink` (those `selector`
/// lets through): a label cell's or a value cell's share by `kinds`.
void HandCellProps(const CStdPropList &props, bool label, const SItemCellKinds &kinds,
                   IXPropSink *sink, IXPropSelector *selector);

/// Applies the members `mask` (0: its own) of `property` to the item's properties `props`
/// through a label cell or a value cell; false when the cell does not take it.
bool ApplyCellProp(CStdPropList &props, bool label, const SItemCellKinds &kinds,
                   XProperty *property, std::int32_t mask);

} // namespace kvx
