// A chart view across a rebuild of its chart: before it, the selection is kept as the model
// objects behind it and the position of the selected element nearest the window's top-left
// corner is noted; after it, the selection is found again in the new elements, the scroll
// geometry follows the chart's new size, and the noted element is scrolled back to where it
// was on the screen. A change that rebuilds nothing repaints what it names.

#include "Smorvale/Model/XObj.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Views/ChartRecords.h"
#include "TessarinEdit/View/ZTSelectView.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>

namespace kvx {

CDPoint CZTSelectView::DrawRectCenterOnWindow(CZTElement *element)
{
    CDRect rect = element->GetDrawRect();
    ABStoDP(rect);
    return CDPoint((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
}

void CZTSelectView::PreReconstruct(CViewUpdateInfo &info)
{
    SaveCurrentPosition(info);
    View().OnBeforeRebuild();
    if (m_selection && m_selection->IsNeedSave(&info))
        SaveZTSelection();
}

void CZTSelectView::SaveCurrentPosition(CViewUpdateInfo &info)
{
    m_savedPosition.reset();
    if (!(info.IsNeedInit() || info.IsNeedLayout()) || !m_selection || m_selection->GetCount() == 0)
        return;
    // Corners above or left of the window count three times.
    CZTElement *best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (CZTElement *element : m_selection->GetSelectionList()) {
        if (!element)
            continue;
        CDRect rect = element->GetDrawRect();
        CDPoint corner(rect.left, rect.top);
        ABStoDP(corner);
        double score = std::fabs(corner.x) + std::fabs(corner.y);
        if (corner.x < -1e-6)
            score += 2.0 * std::fabs(corner.x);
        if (corner.y < -1e-6)
            score += 2.0 * std::fabs(corner.y);
        if (score < bestScore) {
            bestScore = score;
            best = element;
        }
    }
    if (!best)
        return;
    m_savedPosition = std::make_unique<SSavedPosition>();
    m_savedPosition->object = best->GetXObj();
    m_savedPosition->center = DrawRectCenterOnWindow(best);
}

void CZTSelectView::SaveZTSelection()
{
    m_savedSelection.clear();
    if (!m_selection)
        return;
    // Most recently selected first, as the selection's own walk goes.
    for (CZTElement *element : m_selection->GetSelectionList())
        if (element && element->GetXObj())
            m_savedSelection.emplace_back(element->GetXObj());
    m_selection->Clear();
}

bool CZTSelectView::RestoreZTSelection()
{
    CTessarin *chart = View().GetTessarin();
    bool all = true;
    if (chart && m_selection && !m_savedSelection.empty()) {
        m_selection->Clear();
        // Back in the order they were selected.
        for (auto at = m_savedSelection.rbegin(); at != m_savedSelection.rend(); ++at) {
            if (CZTElement *element = chart->Finder().Find(at->Get(), true))
                m_selection->AddElement(element);
            else
                all = false;
        }
    }
    m_savedSelection.clear();
    return all;
}

void CZTSelectView::PostReconstruct(CViewUpdateInfo &info)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart || !chart->GetXProject())
        return;
    RestoreZTSelection();
    CZTViewUpdator updator(&View());
    if (info.IsNeedInit() || info.IsNeedLayout()) {
        // The chart's size and the position change and the window is painted again whole:
        // the scrolls on the way move no pixels.
        SetScrollRepaintsWhole(true);
        UpdateScrollSize(true);
        RestoreCurrentPosition(info);
        SetScrollRepaintsWhole(false);
    } else if (info.IsNeedInvalidate()) {
        if (info.m_invalidateInfo.m_needInvalidate == 1) {
            View().Invalidate(true);
        } else {
            for (CDRect rect : info.m_invalidateInfo.m_rects) {
                ABStoDP(rect);
                View().InvalidateRect({CZTViewMapping::Whole(rect.left) - 2,
                                       CZTViewMapping::Whole(rect.top) - 2,
                                       CZTViewMapping::Whole(rect.right) + 2,
                                       CZTViewMapping::Whole(rect.bottom) + 2},
                                      true);
            }
        }
    }
    View().SetEditElem(nullptr, zreNone);
}

void CZTSelectView::RestoreCurrentPosition(CViewUpdateInfo &)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart || !m_savedPosition || CZTZoomView::GetZoomMode() != zmNormal ||
        !IfNeedRestoreCurrentPosition() || !m_savedPosition->object)
        return;
    CZTElement *element = chart->Finder().Find(m_savedPosition->object.Get(), true);
    if (!element)
        return;
    // The centres lie on whole or half pixels: an element moved by whole pixels comes back
    // exactly; of a move by a half pixel more, the half stays, whichever way it went.
    const CDPoint now = DrawRectCenterOnWindow(element);
    const CDPoint was = m_savedPosition->center;
    const auto pixels = [](double moved) {
        return int(moved < 0 ? std::floor(moved + 0.5) : std::ceil(moved - 0.5));
    };
    const zt::platform::Size moved{pixels(was.x - now.x), pixels(was.y - now.y)};
    if (moved.cx == 0 && moved.cy == 0)
        return;
    const zt::platform::Point scroll = GetDeviceScrollPosition();
    ScrollToDevicePosition({scroll.x - moved.cx, scroll.y - moved.cy});
}

void CZTSelectView::UpdateScrollSize(bool reOverview)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    const CDSize size = chart->ABStoLP(chart->Geometry().GetSizeWithMargins());
    const zt::platform::Size total{CZTViewMapping::Whole(size.cx), CZTViewMapping::Whole(size.cy)};
    if (total == GetTotalSize()) {
        View().Invalidate(true);
        if (reOverview)
            ReOverView();
        return;
    }
    // The logical point at the window's centre stays there.
    const zt::platform::Point centre = GetLogicalCenterPoint();
    SetScrollSizes(total);
    if (CZTZoomView::GetZoomMode() == zmFit)
        ZoomFit();
    else
        UpdateViewport(&centre);
    if (reOverview)
        ReOverView();
}

} // namespace kvx
