#pragma once
// CRowsDrag: the selected rows of a multi-record box dragged out of the rows tool with the
// toolkit's drag, and what a chart view does with them. The drag carries the rows as chart
// data (a copy of them that is no longer multi-record) and keeps, for its length, the rows'
// positions (the source view's drop list) and the view it started from.
//
// Over the rows of the box the rows come from (in the view they come from), the rows tool
// decides: before or after the row under the pointer, with Shift or Ctrl among the head box's
// records. Over any other box, of this view or of another view of the same chart, the rows
// move where the box's drop rules say (before, after, below it, or into a multi-record box
// among its records), leaving their own box, one step "Move boxes"; with Ctrl, or in a view
// of another chart, they are copied below the box ("Paste"). The pointer shows where they
// would go (the drop cursors, a copy's with a plus) and the box they would go to is
// highlighted. A view whose rows tool is at work takes no other drag.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPoint>
#include <QtCore/Qt>

#include <functional>
#include <memory>
#include <vector>

class QDrag;
class QMimeData;
class QObject;
class QWidget;

namespace kvx {

class CMRBChildBoxController;
class CZentrelViewBase;
class CZTModel;
class CZTSelection;
class XObj;
struct CDPoint;

class CRowsDrag
{
public:
    /// Where the drag hands its data: the toolkit's drag from `source`, or a test's hook.
    /// `offset` is the press less the pressed row's top-left corner, in client pixels.
    using Runner = std::function<Qt::DropAction(QWidget *source, std::unique_ptr<QMimeData> data,
                                                QPoint offset)>;
    /// Replaces the runner (none: the toolkit's drag); answers the one replaced.
    static Runner SetRunner(Runner runner);

    CRowsDrag(CMRBChildBoxController &tool, CZentrelViewBase &view);
    ~CRowsDrag();
    CRowsDrag(const CRowsDrag &) = delete;
    CRowsDrag &operator=(const CRowsDrag &) = delete;

    /// The rows selected in the tool's view dragged from the press on `pressed` (the row's
    /// position) at `press` (client pixels); the action the target took.
    Qt::DropAction Run(XObj *pressed, QPoint press);
    /// Whether the last drop moved the rows out of their box (to another box or view).
    bool MovedAway() const { return m_movedAway; }

    /// The rows drag that runs now; none.
    static CRowsDrag *Current();
    /// The chart data of the selected rows (their copy no longer multi-record), the press
    /// at `anchor` (chart units); none without rows.
    static std::unique_ptr<QMimeData> Data(CZentrelViewBase &view, CZTSelection *selection,
                                           const CDPoint &anchor);

    /// The rows tool of `view` starts (`atWork`) or ends its work.
    static void ToolAtWork(const CZentrelViewBase &view, bool atWork);
    /// Whether `view` refuses a drag (its rows tool is at work and the drag is not its own
    /// rows drag).
    static bool Refuses(CZentrelViewBase &view);
    /// Whether the drag of `data` is the running rows drag.
    static bool Carries(const QMimeData *data);
    /// The effect the running rows drag gets over `point` (client pixels) of `view` with
    /// `held`: the pointer picture set and the box highlighted; Qt::IgnoreAction where
    /// nothing can be dropped.
    static Qt::DropAction Effect(CZentrelViewBase &view, CZTModel *model, const QMimeData *data,
                                 QPoint point, Qt::KeyboardModifiers held);
    /// The drop of the running rows drag (see the file's note); the action taken,
    /// Qt::IgnoreAction when nothing changed.
    static Qt::DropAction Drop(CZentrelViewBase &view, CZTModel *model, const QMimeData *data,
                               QPoint point, Qt::KeyboardModifiers held);
    /// The drag left `view`: its highlight goes.
    static void Left(CZentrelViewBase &view);

    /// The pointer's picture while the target offers a move or a copy, by resource number
    /// (0 the toolkit's own); the number shown last.
    void ShowCursor(Qt::DropAction action, unsigned id);
    unsigned ShownCursor() const { return m_shown; }

private:
    class CSource;

    CMRBChildBoxController &m_tool;
    CZentrelViewBase &m_view;
    std::vector<XPtr<XObj>> m_dropList; ///< the positions of the rows dragged
    QDrag *m_pDrag = nullptr;
    unsigned m_shown = 0;
    bool m_movedAway = false;
};

} // namespace kvx
