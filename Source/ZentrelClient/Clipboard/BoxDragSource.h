#pragma once
// CBoxDragSource: the select tool's drag of boxes out of a chart view. Besides the move and
// copy pictures of every chart drag, the view the boxes are dragged over names the pointer's
// picture for the place the drop would take (beside a box, below it, into a multi-record
// box), while the drag runs; ShowCursor(action, 0) gives the action its plain picture back.
// It lives on its maker's stack for the one drag, and is the current box drag meanwhile.

#include "ZentrelClient/Clipboard/ChartOleDropSource.h"

#include <QtCore/QPointer>
#include <QtGui/QDrag>

namespace kvx {

class CBoxDragSource final : public CChartOleDropSource
{
public:
    CBoxDragSource();
    ~CBoxDragSource() override;

    /// The drag of boxes running now; none.
    static CBoxDragSource *Current();
    /// The pointer shows the application's cursor `id` for `action` (copy or move) from the
    /// next move on; 0: the action's plain picture.
    void ShowCursor(Qt::DropAction action, unsigned id);
    /// The cursor last named by ShowCursor; 0 for the plain picture.
    unsigned Shown() const { return m_shown; }

protected:
    void Started(QDrag &drag) override;

private:
    QPointer<QDrag> m_pDrag; ///< the toolkit's drag while it runs
    unsigned m_shown = 0;
};

} // namespace kvx
