#pragma once
// CToolDefaults: what every editing tool does with the mouse and the keys unless it does
// otherwise: a double click on empty space clears the selection, on a box not active makes it
// active, on the active box asks for the text editor on the field under the pointer (the
// picture-field tool for a picture field; a multi-record box's intermediate record is only
// made active); Escape leaves the full-screen view and master page mode and returns to the
// select tool; Delete deletes the selection; Shift and Ctrl refresh the cursor; a box's
// collapse and expand buttons fold and unfold its branch (not on a box that opens a
// sub-chart), its sub-chart buttons open the sub-chart; "Show level" collapses every box from
// a level down in one step; every box is highlighted by selecting all. The tool's own
// handling comes first; the services come from the tool (IToolServices).

#include "Platform/Gdi/Geometry.h"

#include <QtCore/Qt>

namespace kvx {

class CZTBox;
class CZTField;
class IToolServices;

class CToolDefaults
{
public:
    explicit CToolDefaults(IToolServices &services)
        : m_services(services)
    {}

    /// A double click at `point` (client pixels).
    void OnDoubleClick(zt::platform::Point point);
    /// A key pressed or let go; false when the key is not one of the defaults' (the view
    /// then handles it itself).
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool OnKeyUp(int key);
    /// The field under `point`: the field hit, or a box's field there; none otherwise.
    CZTField *GetFieldAt(zt::platform::Point point);
    /// A click on a box's expand or collapse button at `point` folds or unfolds its branch;
    /// whether the click was on one.
    bool OnExpandCollapseButton(zt::platform::Point point);
    /// Folds (`collapse`) or unfolds the branch of `box` in one step, making it active; a box
    /// that opens a sub-chart is left as it is. Whether the branch changed.
    bool SetBranchCollapsed(CZTBox &box, bool collapse);
    /// A click on a box's sub-chart button opens the sub-chart; whether it was on one.
    bool OnSubChartButton(zt::platform::Point point);
    /// Every box from `level` down collapsed, every box above it expanded, in one step "Show
    /// level", the selection cleared; nothing for a level of 0 or less. Whether a box
    /// changed.
    bool ShowLevels(int level);
    /// Selects every box (every box of the master page in master page mode).
    void HighlightAllBoxes();

private:
    /// SetBranchCollapsed, keeping the view where it is; with `symbol` (the button clicked,
    /// client pixels) the button stays under the pointer.
    bool Fold(CZTBox &box, bool collapse, const zt::platform::Point *symbol);

    IToolServices &m_services;
};

} // namespace kvx
