#pragma once
// CEditTreeTracker: the rubber band of a multi-selection tree, drawn from the point the button
// went down in empty space to the cursor. The tree it tracks is set only while a band is drawn.

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <memory>

class QRubberBand;
class QWidget;

namespace kvx {

class CEditTreeCtrlEx;

class CEditTreeTracker
{
public:
    CEditTreeTracker();
    ~CEditTreeTracker();

    void Begin(CEditTreeCtrlEx &tree, QWidget &viewport, QPoint origin);
    /// The band to the point, normalised.
    QRect Move(QPoint point);
    /// Ends the band; answers the band drawn (empty when the cursor did not move away).
    QRect End();
    CEditTreeCtrlEx *Tree() const { return m_tree; }
    QRect Band() const { return m_band; }

private:
    CEditTreeCtrlEx *m_tree = nullptr;
    std::unique_ptr<QRubberBand> m_rubber;
    QPoint m_origin;
    QRect m_band;
};

} // namespace kvx
