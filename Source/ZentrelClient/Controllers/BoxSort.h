#pragma once
// CBoxSort: the Sort command of a chart window ("Sort boxes"): the sort dialog over the
// document's sort settings (its keys, directions and scope kept for the next sort of the same
// document), then the boxes of the scope chosen (the entire chart, the sub-chart the window
// shows, or the given boxes) gathered under their managers (CPositionSortMap) and each
// manager's subordinates reordered by the keys, all in one step "Sort boxes". Roots are never
// moved; a position whose state says it is not sorted (0x4) is left out, and one kept out of
// sorting (0x200) unless it was given. A key naming a field a box lacks puts that box last,
// by the chart model's order.

#include <vector>

namespace kvx {

class CZTController;
class XChPosition;

class CBoxSort
{
public:
    /// What a sort did.
    enum class EResult {
        Refused,   ///< no model, project or chart, or the chart may not be edited
        Cancelled, ///< the dialog was cancelled (or left no key)
        Nothing,   ///< no box of the scope has a manager: no step
        Sorted,    ///< one step "Sort boxes"
        Failed,    ///< the model refused: nothing changed
    };

    /// The command for the controller's view; `given` the selected boxes' positions (none:
    /// the whole chart is offered, and a stored choice of the selection becomes the sub-chart).
    static EResult SortBoxesOf(CZTController &controller,
                               const std::vector<XChPosition *> *given);
};

} // namespace kvx
