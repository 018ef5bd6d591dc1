#pragma once
// CZentrelViewVisibility: the chart window's Hide and Show (the Format tab's Visibility): with
// the select tool on a chart that can be edited, the selected boxes that are shown are hidden
// (Hide), or the selected hidden ones, found for example by Select Hidden Boxes, are shown
// again (Show), all of them in one step "Hide boxes" or "Show boxes". Each is enabled only
// while the selection holds a box it would change; with another tool, on the master page or
// in a chart that cannot be edited both are disabled and do nothing. What the selection holds
// is read once per change of the selection, the model or the layout.

#include "ZentrelClient/View/SelectionStateKey.h"

namespace kvx {

class CZentrelView;

class CZentrelViewVisibility
{
public:
    /// Registers the commands in the view's table.
    explicit CZentrelViewVisibility(CZentrelView &view);

    /// Whether Hide (`hide`) or Show may run now (see above).
    bool CanChange(bool hide) const;
    /// Hides (`hide`) or shows the selected boxes it may, one step; false when nothing changed.
    bool Change(bool hide);

private:
    /// Whether the selection holds a shown box (`hide`) or a hidden one.
    bool Holds(bool hide) const;

    CZentrelView &m_view;
    /// What Holds read last, and for which state of the window.
    mutable CSelectionStateKey m_key;
    mutable bool m_read = false, m_holdsShown = false, m_holdsHidden = false;
};

} // namespace kvx
