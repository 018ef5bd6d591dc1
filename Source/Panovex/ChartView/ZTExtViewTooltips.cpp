// The chart view's profile balloons: the mouse moving over a label whose layout names a
// profile (a hot spot) prepares that profile's balloon beside the box, which opens once the
// mouse rests there; the viewport's mouse events reach the tooltip manager first, whichever
// tool takes them afterwards.

#include "Panovex/ChartView/ZTExtView.h"

#include "Panovex/ChartView/ZTBaseTooltip.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"

#include <QtGui/QMouseEvent>

#include <cmath>

namespace kvx {
namespace {

class CTooltipRelay final : public QObject
{
public:
    CTooltipRelay(CZTExtView &view)
        : QObject(&view)
        , m_view(view)
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Leave:
            m_view.OnTooltipMouseEvent(event);
            break;
        default:
            break;
        }
        return false;
    }

private:
    CZTExtView &m_view;
};

int tooltipPixel(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

void InstallTooltipRelay(CZTExtView &view, QObject *&relay)
{
    relay = new CTooltipRelay(view);
    view.viewport()->installEventFilter(relay);
}

bool CZTExtView::ActivateProfileTooltip(const CBoxHitTestInfo *hit)
{
    CZTTooltipManager *manager = m_pTooltipManager;
    if (!hit || !manager || !GetTessarin() || hit->GetHotSpotID() == -1 || !hit->m_element)
        return false;
    CZTBox *box = hit->m_element->GetZTBox();
    XChProfile *shown = manager->GetProfile();
    const bool visible = manager->HasWindow() && manager->Window()->isVisible();
    if (box && box == manager->GetBox() && shown && shown->GetId() == hit->GetHotSpotID() &&
        manager->GetType() == CZTTooltipManager::ttProfile && (visible || manager->IsWaiting()))
        return true;
    if (visible)
        manager->HideTooltip();
    manager->SetEnabled(false);
    // No balloon over an element being edited in place.
    if (GetEditElem())
        return false;
    manager->SetTessarin(GetTessarin());
    manager->SetEnabled(true);
    CDRect rect = hit->m_elementRect;
    ABStoDP(rect);
    const int width = viewport()->width();
    const bool rightSide = width - tooltipPixel(rect.right) >= width / 4;
    if (!manager->Init(CZTTooltipManager::ttProfile, this, hit, rightSide))
        return false;
    const int middle = tooltipPixel((rect.top + rect.bottom) / 2);
    manager->SetTopLeftPoint(viewport()->mapToGlobal(
        QPoint(tooltipPixel(rightSide ? rect.right : rect.left), middle)));
    return true;
}

void CZTExtView::OnTooltipMouseEvent(QEvent *event)
{
    CZTTooltipManager *manager = m_pTooltipManager;
    if (!manager)
        return;
    if (event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton && GetTessarin()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        CHitTestInfo hit;
        auto *record = CZTBaseTooltip::BoxHitAt(*this, at, hit)
                           ? static_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo())
                           : nullptr;
        const bool overHotSpot = record && record->GetHotSpotID() != -1;
        if (!overHotSpot || !ActivateProfileTooltip(record)) {
            // A balloon still waiting is given up once the mouse leaves its hot spot.
            if (manager->IsWaiting())
                manager->HideTooltip();
            return;
        }
    }
    manager->OnWndMsg(event);
}

} // namespace kvx
