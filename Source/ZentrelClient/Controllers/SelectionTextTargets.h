#pragma once
// CSelectionTextTargets: the model objects a text format given to the selection of a chart
// view reaches: of a selected box the fields it shows itself (pictures left out), of a
// multi-record box first those of each of its record boxes, then its own; of a selected record
// box its own fields only (or, when the head stands for its records, the head box's as a
// multi-record box); of a selected field the field, of a selected floating object that holds a
// text the object. Each object once, in the order of the selection.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CZTElement;
class CZTSelection;
class XObj;

class CSelectionTextTargets
{
public:
    /// The text targets of `selection`; none for none. With `headForRecords` a selected record
    /// box of a multi-record box counts as its head box (the head's records and the head).
    static std::vector<XPtr<XObj>> Collect(const CZTSelection *selection,
                                           bool headForRecords = false);
    /// The text targets of one element, appended to `out` (those already there left out).
    static void Add(CZTElement *element, std::vector<XPtr<XObj>> &out,
                    bool headForRecords = false);
};

} // namespace kvx
