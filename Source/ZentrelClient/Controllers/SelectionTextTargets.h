#pragma once
// CSelectionTextTargets: the model objects a text format given to the selection of a chart
// view reaches: of a selected box the fields it shows (pictures left out; a multi-record box's
// record boxes too), of a selected field the field, of a selected floating object that holds
// a text the object. Each object once, in the order of the selection.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CZTElement;
class CZTSelection;
class XObj;

class CSelectionTextTargets
{
public:
    /// The text targets of `selection`; none for none.
    static std::vector<XPtr<XObj>> Collect(const CZTSelection *selection);
    /// The text targets of one element, appended to `out` (those already there left out).
    static void Add(CZTElement *element, std::vector<XPtr<XObj>> &out);
};

} // namespace kvx
