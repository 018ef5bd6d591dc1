#pragma once
// CBoxDropFeedback: what a chart view shows while boxes of the select tool's drag are over it.
// The box under the pointer that can take them is highlighted, and the pointer names the place
// the drop would take there (before or after the box, beside or above and below it as its
// branch lies, below it as a subordinate, into a multi-record box), a copy's picture or a
// move's. A box dragged over itself (unless copied), a place that takes no boxes, a box that
// opens a sub-chart of its own (for a subordinate), and empty paper show no highlight and the
// drag's plain picture.

#include <QtCore/QPoint>
#include <QtCore/Qt>

class QObject;

namespace kvx {

class CZentrelViewBase;

class CBoxDropFeedback
{
public:
    /// The application cursor of a box's drop action (CZTBoxDropRules), a copy's or a move's;
    /// 0 for an action that takes nothing.
    static unsigned CursorFor(int action, bool copy);

    /// The feedback over `view` at `point` (client pixels) for a drag from `source` (the
    /// dragging view's widget) that the view offers `effect` for; the cursor named (0: the
    /// plain picture).
    static unsigned Show(CZentrelViewBase &view, QPoint point, Qt::DropAction effect,
                         QObject *source);
    /// The highlight taken away (the drag left the view or was dropped).
    static void Clear(CZentrelViewBase &view);
};

} // namespace kvx
