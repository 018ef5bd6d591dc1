#pragma once
// CSnapToChart: "Snap To Chart" of the main window: the selected boxes that are placed freely
// (their layout keeps the free-form switch on) lose that switch and their offset, and go back
// to their places in the chart, in one step "Snap to chart" that one Undo takes back. The
// command is enabled while a selected box qualifies.

namespace kvx {

class CZentrelView;
namespace nmZTUI::View {
class CXObjList;
}

class CSnapToChart
{
public:
    /// The selected freely placed boxes of `view` into `out` (only the first with `firstOnly`);
    /// how many there are.
    static int FreeBoxes(CZentrelView &view, nmZTUI::View::CXObjList &out, bool firstOnly);
    /// Snaps them in one step; false when none qualifies or the step did not go through.
    static bool Run(CZentrelView &view);
};

} // namespace kvx
