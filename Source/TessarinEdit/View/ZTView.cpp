#include "TessarinEdit/View/ZTView.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ZTViewRepaint.h"
#include "TessarinEdit/View/ZTViewClicks.h"
#include "TessarinEdit/View/ZTViewFind.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "TessarinEdit/View/ZTViewPainter.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QRect>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {

namespace {
/// How the chart's elements have a view repaint what an in-place edit changed.
void ztViewRepaintHook(CZTView *view, const CDRect *rects, int count, int marginPixels)
{
    if (view)
        view->RepaintChartRects(rects, count, marginPixels);
}

/// The zoom limits a view starts with.
constexpr float ztViewDefaultZoomMin = 0.0002f;
float ztViewDefaultZoomMax()
{
    return CChartUnits::IsWindowsNT() ? 20.0f : 4.0f;
}
} // namespace

CZTView::CZTView(QWidget *parent)
    : CZTSelectView(parent)
    , m_clicks(std::make_unique<CZTViewClicks>(*this))
    , m_find(std::make_unique<CZTViewFind>(*this))
    , m_links(std::make_unique<CZTViewLinks>(*this))
    , m_painter(std::make_unique<CZTViewPainter>(*this))
    , m_scroll(std::make_unique<CZTViewScroll>(*this))
    , m_zoomCommands(std::make_unique<CZTViewZoomCommands>(*this))
{
    SetScrollSizes({0, 0});
    SetZoomMode(zmNormal);
    SetPanMode(panInstant);
    // The cursor follows what the mouse is over.
    viewport()->setMouseTracking(true);
    // The wheel over a bar scrolls along it, a line a notch.
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    static const bool hooked = (CZTViewRepaint::SetHostHook(&ztViewRepaintHook), true);
    (void)hooked;
}

CZTView::~CZTView()
{
    ForgetStoredPicture();
    releaseAllData();
    if (m_activeUpdator)
        m_activeUpdator->Abort();
    m_activeUpdator = nullptr;
    m_editBatches.clear();
}

void CZTView::OnInitialUpdate()
{
    SetZoomMinMax(ztViewDefaultZoomMin, ztViewDefaultZoomMax());
    m_selection.reset(CreateSelection());
    Init(nullptr);
}

CZTSelection *CZTView::CreateSelection()
{
    return new CZTSelection();
}

void CZTView::Init(XChSubChart *subChart, XChPosition *position, const CTessarinAttr *attributes)
{
    if (m_selection)
        m_selection->Clear();
    ClearRenderObjects();
    if (!subChart)
        subChart = GetInitXSubChart();
    if (subChart)
        CreateTessarin(subChart, position, attributes);
    DoInit();
}

void CZTView::CreateTessarin(XChSubChart *subChart, XChPosition *position,
                             const CTessarinAttr *attributes)
{
    auto *chart = new CTessarin(subChart, attributes, CDataInterfaceHolder(), nullptr);
    ClearRenderObjects();
    chart->Init(position, nullptr, nullptr);
    m_renderElements.push_back(chart);
    m_pageNumber = 0;
    m_ownerChart = true;
}

void CZTView::DoInit()
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    SetZoomLevel(1.0f);
    if (IsPagePublishTarget()) {
        // The paper of the publication, fitted into the window.
        CZTPrintElem *element = GetRenderElement(0);
        const CZTPrintInfo *info = element ? element->GetZTPrintInfo(false) : nullptr;
        if (info) {
            const zt::platform::Size dpi = CChartUnits::GetDCResolution();
            SetScrollSizes({CZTViewMapping::Whole(info->m_paperSize.cx * dpi.cx),
                            CZTViewMapping::Whole(info->m_paperSize.cy * dpi.cy)});
            ZoomCommands().DoZoomToFit();
        }
        return;
    }
    CTessarin *chart = GetTessarin();
    if (!chart) {
        SetScrollSizes({4096, 4096});
        return;
    }
    const CDSize size = chart->ABStoLP(chart->Geometry().GetSizeWithMargins());
    SetScrollSizes({CZTViewMapping::Whole(size.cx), CZTViewMapping::Whole(size.cy)});
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    SetZoomMinMax(minimum, maximum);
    if (IsActiveTabPage() && !m_lockNavigate)
        Navigate();
    else
        m_navigatePending = true;
    ReOverView();
}

void CZTNavigateView::GetZoomMinMax(float &minimum, float &maximum)
{
    minimum = GetZoomMin() == -1.0f ? ztViewDefaultZoomMin : GetZoomMin();
    maximum = GetZoomMax() == -1.0f ? ztViewDefaultZoomMax() : GetZoomMax();
    if (CTessarin *chart = View().GetTessarin()) {
        const CDSize size = chart->Geometry().GetSizeWithMargins();
        const zt::platform::Size resolution = CChartUnits::GetDCResolution();
        const double largest = std::max(size.cx * resolution.cx, size.cy * resolution.cy);
        // The chart stays within 32000 device pixels, but zoom 1.0 is never forbidden.
        if (largest > 1e-6)
            maximum = std::min(maximum, float(32000.0 / largest));
        if (maximum <= 1.0f)
            maximum = 1.0f;
    }
}

void CZTView::releaseAllData()
{
    m_markedField.Release();
    m_savedPosition.reset();
    m_savedSelection.clear();
    m_selection.reset();
    ClearRenderObjects();
}

void CZTView::ClearRenderObjects()
{
    // The selection and the edited element point into the elements that go.
    if (m_selection)
        m_selection->Clear();
    ClearEditElem();
    std::vector<CZTPrintElem *> elements;
    elements.swap(m_renderElements);
    if (m_ownerChart)
        for (CZTPrintElem *element : elements)
            delete element;
    m_clicks->SetMode(vmNormal);
}

std::vector<CZTPrintElem *> CZTView::TakeRenderObjects()
{
    if (m_selection)
        m_selection->Clear();
    ClearEditElem();
    std::vector<CZTPrintElem *> elements;
    elements.swap(m_renderElements);
    return elements;
}

CTessarin *CZTView::GetTessarin() const
{
    return dynamic_cast<CTessarin *>(GetRenderElement(-1));
}

XChSubChart *CZTView::GetXSubChart() const
{
    CTessarin *chart = GetTessarin();
    return chart ? chart->GetXSubChart() : nullptr;
}

XChart *CZTView::GetXChart() const
{
    CTessarin *chart = GetTessarin();
    return chart ? chart->GetXChart() : nullptr;
}

XProject *CZTView::getXProject() const
{
    CTessarin *chart = GetTessarin();
    return chart ? chart->GetXProject() : nullptr;
}

bool CZTView::GetMasterPageMode() const
{
    XChSubChart *subChart = GetXSubChart();
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    return project && project->Document().DocumentMode() == sub_chart_support::designMode;
}

void CZTView::SetEditElem(CZTElement *element, ZTEditRenderExclude exclude)
{
    m_editElement = element;
    m_editExclude = element ? exclude : zreNone;
}

CZTViewScroll &CZTView::Scrolling()
{
    return *m_scroll;
}

void CZTView::SetLockScrollUpdate(bool on)
{
    m_scroll->SetLockScrollUpdate(on);
}

bool CZTView::GetLockScrollUpdate() const
{
    return m_scroll->GetLockScrollUpdate();
}

// ---- the faces' conversions

CDSize CZTView::DPtoABS(int cx, int cy)
{
    CDSize size(cx, cy);
    DPtoABS(size);
    return size;
}

zt::platform::Rect CZTView::ABStoDP(const CDRect &rect)
{
    CDRect device = rect;
    ABStoDP(device);
    return {CZTViewMapping::Whole(device.left), CZTViewMapping::Whole(device.top), CZTViewMapping::Whole(device.right),
            CZTViewMapping::Whole(device.bottom)};
}

// ---- repainting

void CZTView::Invalidate(bool)
{
    m_hasUpdateRegion = true;
    viewport()->update();
}

void CZTView::InvalidateRect(const zt::platform::Rect &rect, bool)
{
    if (rect.isEmpty())
        return;
    m_hasUpdateRegion = true;
    viewport()->update(QRect(rect.left, rect.top, int(rect.width()), int(rect.height())));
}

void CZTView::RepaintChartRects(const CDRect *rects, int count, int marginPixels)
{
    CZTViewUpdator updator(this);
    for (int i = 0; rects && i < count; ++i) {
        IZTEditView &edit = *this;
        const zt::platform::Rect device = edit.ABStoDP(rects[i]);
        InvalidateRect({device.left - marginPixels, device.top - marginPixels,
                        device.right + marginPixels, device.bottom + marginPixels},
                       true);
    }
}

void CZTView::UpdateWindowOffscreen()
{
    if (!m_hasUpdateRegion)
        return;
    m_painter->SetOffscreen(true);
    // The offscreen picture covers the whole window with opaque pixels: the viewport's own
    // fill of its background under it is left out (a failed picture fills it itself).
    QWidget *port = viewport();
    const bool opaque = PaintsFromPicture() && !port->testAttribute(Qt::WA_OpaquePaintEvent);
    if (opaque)
        port->setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_painter->SetBackgroundLeftOut(opaque && port->autoFillBackground());
    port->repaint();
    if (opaque)
        port->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_painter->SetBackgroundLeftOut(false);
    m_painter->SetOffscreen(false);
    m_hasUpdateRegion = false;
}

bool CZTView::PaintsFromPicture()
{
    return !m_painter->IsStoredOffscreen() && !IsPagePublishTarget() && GetTessarin() &&
           GetRenderElement(-1);
}

void CZTView::BeginUpdateBatch()
{
    m_editBatches.push_back(std::make_unique<CZTViewUpdator>(this));
}

void CZTView::EndUpdateBatch()
{
    if (!m_editBatches.empty())
        m_editBatches.pop_back();
}

} // namespace kvx
