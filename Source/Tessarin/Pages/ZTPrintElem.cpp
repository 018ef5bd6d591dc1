#include "Tessarin/Pages/ZTPrintElem.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>

namespace kvx {

CZTPrintElem::CZTPrintElem(const CDataInterfaceHolder &holder, IElementHost *chart,
                           const CDRect *publishRect)
    : CZTElement(chart)
    , m_holder(holder)
{
    if (publishRect)
        m_pPublishRect = std::make_unique<CDRect>(*publishRect);
}

CZTPrintElem::CZTPrintElem(const CZTPrintElem &other)
    : CZTElement(other)
{
    *this = other;
}

CZTPrintElem &CZTPrintElem::operator=(const CZTPrintElem &other)
{
    if (this == &other)
        return *this;
    CZTElement::operator=(other);
    m_holder = other.m_holder;
    m_pPrintInfo = other.m_pPrintInfo ? std::make_unique<CZTPrintInfo>(*other.m_pPrintInfo)
                                      : nullptr;
    m_pPublishRect = other.m_pPublishRect ? std::make_unique<CDRect>(*other.m_pPublishRect)
                                          : nullptr;
    m_pbTitleHeight = other.m_pbTitleHeight;
    m_pbTitleGap = other.m_pbTitleGap;
    m_pbHeaderHeight = other.m_pbHeaderHeight;
    m_pbFooterHeight = other.m_pbFooterHeight;
    m_pbFullCenterHeader = other.m_pbFullCenterHeader;
    m_pbFullCenterFooter = other.m_pbFullCenterFooter;
    m_headerHeightAbove = other.m_headerHeightAbove;
    m_footerHeightBelow = other.m_footerHeightBelow;
    m_leftHFMargin = other.m_leftHFMargin;
    m_rightHFMargin = other.m_rightHFMargin;
    m_pageCount = other.m_pageCount;
    m_pageScale = other.m_pageScale;
    return *this;
}

CZTPrintElem::~CZTPrintElem() = default;

CZTPrintInfo *CZTPrintElem::GetZTPrintInfo(bool renew)
{
    if (renew)
        m_pPrintInfo.reset();
    if (!m_pPrintInfo) {
        m_pPrintInfo = std::make_unique<CZTPrintInfo>();
        if (IZTPubAdvancedDataInterface *data = m_holder.Get())
            data->LoadPrintInfo(*m_pPrintInfo);
    }
    return m_pPrintInfo.get();
}

void CZTPrintElem::FreeZTPrintInfo()
{
    m_pPrintInfo.reset();
}

CDRect CZTPrintElem::GetPublishRect()
{
    if (m_pPublishRect)
        return *m_pPublishRect;
    const CZTPrintInfo *info = GetZTPrintInfo(false);
    if (!info)
        return {};
    const double x = std::max(0.0, info->m_margins.left - info->m_minMargins.left);
    const double y = std::max(0.0, info->m_margins.top - info->m_minMargins.top);
    const CDSize size = info->GetRealPrintSize();
    return {x, y, x + size.cx, y + size.cy};
}

void CZTPrintElem::InitGraphics(zt::gfx::Canvas &graphics, zt::gfx::GdiDc *dc,
                                CViewInfo *viewInfo)
{
    (void)dc;
    graphics.setPageUnit(zt::gfx::PageUnit::Inch);
    graphics.setSmoothing(m_defaultSmoothingMode);
    if (!viewInfo || !viewInfo->GetPrintInfo())
        GetZTPrintInfo(false);
}

void CZTPrintElem::DrawPage(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    const CZTPrintInfo *info = GetZTPrintInfo(false);
    if (!info || !graphics)
        return;
    graphics->setPageUnit(zt::gfx::PageUnit::Inch);
    CBackground background;
    QString name;
    IZTPubAdvancedDataInterface *data = m_holder.Get();
    if (data)
        data->GetPageBackground(background, name);
    CDRect rect = GetPublishRect();
    if (data && data->GetTarget() == iptPdf)
        rect = {0.0, 0.0, info->m_paperSize.cx, info->m_paperSize.cy};
    CZTBoxStyle::DrawBackground(*graphics, background, rect, rect, viewInfo);
}

bool CZTPrintElem::IsEnableGDIComment(CViewInfo *viewInfo) const
{
    return viewInfo && viewInfo->IsDCMetafile();
}

CDRect CZTPrintElem::GetPFDRect(zt::gfx::Canvas *graphics, const CDRect &rect)
{
    const CZTPrintInfo *info = GetZTPrintInfo(false);
    const zt::gfx::Matrix &world = graphics->worldTransform();
    const zt::gfx::PointF p1 = world.map({float(rect.left), float(rect.top)});
    const zt::gfx::PointF p2 = world.map({float(rect.right), float(rect.bottom)});
    double scale = graphics->pageScale();
    if (m_pageScale > 1e-6)
        scale /= m_pageScale;
    CDRect out(p1.x * scale, p1.y * scale, p2.x * scale, p2.y * scale);
    IZTPubAdvancedDataInterface *data = m_holder.Get();
    if (info && data && data->GetTarget() == iptPdf) {
        out.top = info->m_paperSize.cy - out.top;
        out.bottom = info->m_paperSize.cy - out.bottom;
    }
    return out;
}

} // namespace kvx
