// CZTBoxStyle's construction forms, its border widths by border style and the box
// information the drawing and the layout measure with.

#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"

#include <algorithm>

namespace kvx {

namespace {

/// Outer and inner points of each border style; a style outside the table has one point.
struct BorderPointsEntry
{
    std::int32_t style;
    int outer;
    int inner;
};

constexpr BorderPointsEntry kBorderPoints[] = {
    {brNone, 0, 0},         {brHairline, 0, 0},     {brSingle, 1, 0},
    {brDouble, 2, 0},       {brTriple, 3, 0},       {brQuadruple, 4, 0},
    {brSingleSingle, 1, 1}, {brDoubleSingle, 1, 2}, {brTripleSingle, 1, 3},
    {brQuadSingle, 1, 4},   {brSingleDouble, 2, 1}, {brSingleTriple, 3, 1},
    {brSingleQuad, 4, 1},
};

/// The box and shadow style of `object` (with the chart's conditional formats when asked),
/// into the two parts of `out`; parts stay as they are where the object answers none.
void readBoxStyleOf(CDataUnknown *object, bool rules, CBoxStyle *box, CShadowStyle *shadow)
{
    if (!object)
        return;
    if (box) {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
        if (object->GetProp(&style, rules))
            *box = style;
    }
    if (shadow) {
        XPropAuto<CBoxShadowProp> style(CShadowStyle::AllMembers);
        if (object->GetProp(&style, rules))
            *shadow = style;
    }
}

CDataUnknown *dataOf(XChPosition *position)
{
    return position ? position->AsDataUnknown() : nullptr;
}

} // namespace

CZTBoxStyle::CZTBoxStyle(IElementHost *chart)
    : CBoxStyle(0)
    , CShadowStyle(0)
    , m_chart(chart)
{
    Init();
    if (XChSubChart *subChart = chart ? chart->GetXSubChart() : nullptr) {
        CBoxStyle &box = *this;
        CShadowStyle &shadow = *this;
        readBoxStyleOf(subChart->AsDataUnknown(), true, &box, &shadow);
    }
    Init2();
}

CZTBoxStyle::CZTBoxStyle(CDrawing *drawing, IElementHost *chart)
    : CBoxStyle(0)
    , CShadowStyle(0)
    , m_chart(chart)
{
    Init();
    CBoxStyle &box = *this;
    CShadowStyle &shadow = *this;
    readBoxStyleOf(drawing, true, &box, &shadow);
    Init2();
}

CZTBoxStyle::CZTBoxStyle(kvxl6::ILSItem *item, IElementHost *chart, CZTContentBox *box)
    : CBoxStyle(0)
    , CShadowStyle(0)
    , m_chart(chart)
{
    Init();
    m_ownerBox = box;
    if (item) {
        CBoxStyle fill(CBoxStyle::mBackground);
        if (item->GetFill(fill) && (fill.m_members & CBoxStyle::mBackground)) {
            m_background = fill.m_background;
            CBoxStyle::m_members |= CBoxStyle::mBackground;
        }
        CShadowStyle shadow(CShadowStyle::AllMembers);
        if (item->GetBoxShadow(shadow))
            static_cast<CShadowStyle &>(*this) = shadow;
    }
    m_shape = bsRectangle;
    CBoxStyle::m_members |= CBoxStyle::mShape;
}

CZTBoxStyle::CZTBoxStyle(const CBoxStyle &box, IElementHost *chart)
    : CBoxStyle(box)
    , CShadowStyle(0)
    , m_chart(chart)
{
    Init();
    Init2();
}

CZTBoxStyle::CZTBoxStyle(const CZtImageStyle &picture, const CShadowStyle *shadow,
                         IElementHost *chart)
    : CBoxStyle(CBoxStyle::AllMembers)
    , CShadowStyle(CShadowStyle::AllMembers)
    , m_chart(chart)
{
    Init();
    m_shape = bsRectangle;
    m_background = picture.m_background;
    m_borderStyle = picture.m_frameStyle;
    m_borderColor = picture.m_frameColor;
    m_borderPattern = picture.m_framePattern;
    if (shadow)
        static_cast<CShadowStyle &>(*this) = *shadow;
    else
        m_style = ssNone;
    Init2();
}

CZTBoxStyle::CZTBoxStyle(const CZTGroupBox *groupBox, bool groupFrame)
    : CBoxStyle(0)
    , CShadowStyle(0)
    , m_chart(groupBox ? groupBox->GetChart() : nullptr)
{
    Init();
    XChPosition *position = groupBox ? groupBox->GetXPosition() : nullptr;
    if (!position) {
        Init2();
        return;
    }
    const bool rules = m_chart && m_chart->Flags().IsCondFormInUse();
    CBoxStyle &box = *this;
    CShadowStyle &shadow = *this;
    if (!groupFrame) {
        // A plain group has no box style of its own to read.
        if (!groupBox->IsGroup())
            readBoxStyleOf(dataOf(position), rules, &box, nullptr);
        readBoxStyleOf(dataOf(position), rules, nullptr, &shadow);
        if (groupBox->BoxBorder() == 0)
            m_borderStyle = brNone;
        if (!groupBox->BoxIsFilled()) {
            m_shape = bsRectangle;
            m_style = ssNone;
        }
    } else {
        XChPosition *source = nullptr;
        if (groupBox->GroupBorder() == 1) {
            CZTGroupBox *parent = groupBox->GetParent();
            if (parent && parent->AsBox())
                source = parent->GetXPosition();
        } else if (groupBox->GroupBorder() == 2) {
            source = position;
            auto &children = const_cast<CZTGroupBox *>(groupBox)->GetChildList();
            for (auto at = children.GetHeadPosition(); at;) {
                CZTGroupBox *child = children.GetNext(at);
                if (child && !child->IsGroup()) {
                    source = child->GetXPosition();
                    break;
                }
            }
        }
        readBoxStyleOf(dataOf(source), rules, nullptr, &shadow);
        readBoxStyleOf(dataOf(source), rules, &box, nullptr);
        m_shape = bsRectangle;
    }
    Init2();
}

void CZTBoxStyle::Init()
{
    m_shapeAndShadow = true;
    m_fill = true;
    m_outlineOnly = false;
    m_ignoreBorderWidth = false;
    m_drawMode = zbdmBackgroundAndBorder;
    m_ownerBox = nullptr;
    m_fillPage = false;
    m_solidShadow = false;
}

void CZTBoxStyle::Init2()
{
    GetBorderInfo(m_extLineWidth, m_innerLineWidth);
    GetBorderExtInner(m_borderStyle, m_outerLineKind, m_innerLineKind);
    m_borderWidth = GetBorderWidth(m_outerLineKind, m_innerLineKind, m_extLineWidth,
                                   m_innerLineWidth);
}

void CZTBoxStyle::GetBorderInfo(double &outer, double &inner) const
{
    int outerPts = 0, innerPts = 0;
    GetBorderExtInner(m_borderStyle, outerPts, innerPts);
    GetBorderWidth(outerPts, innerPts, outer, inner);
}

void CZTBoxStyle::GetBorderExtInner(std::int32_t borderStyle, int &outer, int &inner)
{
    for (const BorderPointsEntry &entry : kBorderPoints)
        if (entry.style == borderStyle) {
            outer = entry.outer;
            inner = entry.inner;
            return;
        }
    outer = 1;
    inner = 0;
}

double CZTBoxStyle::GetBorderWidth(int outerPts, int innerPts, double &outer, double &inner)
{
    outer = outerPts / 72.0;
    inner = innerPts / 72.0;
    return outer + inner + (innerPts != 0 ? 2 / 72.0 : 0.0);
}

double CZTBoxStyle::GetBorderWidth(std::int32_t borderStyle)
{
    int outerPts = 0, innerPts = 0;
    GetBorderExtInner(borderStyle, outerPts, innerPts);
    double outer = 0, inner = 0;
    return GetBorderWidth(outerPts, innerPts, outer, inner);
}

double CZTBoxStyle::GetExtBorderWidth(std::int32_t borderStyle)
{
    int outer = 0, inner = 0;
    GetBorderExtInner(borderStyle, outer, inner);
    return outer / 72.0 + (inner > 0 ? 2.0 * (inner + 2) / 72.0 : 0.0);
}

double CZTBoxStyle::GetExtBorderWidthDelta(std::int32_t borderStyle)
{
    int outer = 0, inner = 0;
    GetBorderExtInner(borderStyle, outer, inner);
    return inner > 0 ? (inner + 2) / 72.0 : 0.0;
}

double CZTBoxStyle::DistToStagger(const CDSize &size)
{
    return std::min(size.cx, size.cy) / 4;
}

int CZTBoxStyle::DistToStagger(const zt::platform::Size &size)
{
    return std::min(size.cx, size.cy) / 4;
}

bool CZTBoxStyle::IsInnerShadow() const
{
    return m_style == ssRLine || m_style == ssSLine;
}

int CZTBoxStyle::GetLogBorderWidth() const
{
    if (!m_chart)
        return 0;
    auto logical = [this](double inches) { return m_chart->ABStoLP(CDSize(0, inches)).cy; };
    const double outerWidth = logical(m_extLineWidth);
    const double innerWidth = logical(m_innerLineWidth);
    const double single = logical(m_chart->Geometry().GetSingleLineWidth());
    const int outerPts = m_outerLineKind, innerPts = m_innerLineKind;
    int outer = 0, inner = 0;
    if (outerPts == 0 || innerPts == 0) {
        outer = int(outerWidth + 0.5);
    } else if (innerPts < outerPts) {
        inner = int(innerWidth + 0.5);
        outer = inner * outerPts / innerPts;
    } else {
        outer = int(outerWidth + 0.5);
        inner = outer * innerPts / outerPts;
    }
    if (innerPts == 0)
        return outer;
    return inner + std::max(1, int(single + 0.5)) + outer;
}

void CZTBoxStyle::GetDevBoxInfo(const CDRect &rect, CDRect &outerRect, CDRect &innerRect,
                                double &outer, double &inner) const
{
    outerRect = rect;
    const int outerPts = m_outerLineKind, innerPts = m_innerLineKind;
    if (innerPts > 0 && outerPts > 0) {
        // The thinner line keeps its width; the thicker one is a whole multiple of it.
        if (outerPts > innerPts) {
            inner = m_innerLineWidth;
            outer = (outerPts / innerPts) * inner;
        } else if (innerPts > outerPts) {
            outer = m_extLineWidth;
            inner = (innerPts / outerPts) * outer;
        } else {
            outer = m_extLineWidth;
            inner = outer;
        }
    } else {
        outer = m_extLineWidth;
        inner = 0;
    }
    if (m_shapeAndShadow) {
        outerRect.DeflateRect(outer / 2, outer / 2);
        innerRect = outerRect;
        if (inner > 0) {
            const double single = m_chart ? m_chart->Geometry().GetSingleLineWidth() : 1 / 72.0;
            const double d = (2 * single + outer + inner) / 2;
            innerRect.DeflateRect(d, d);
        }
    } else {
        innerRect = outerRect;
    }
}

void CZTBoxStyle::GetSizeWithShadow(CDRect &rect) const
{
    CDRect shadowRect = rect;
    if (!CChartUnits::GetShadowRect(shadowRect, *this))
        return;
    rect = CDRect(std::min(rect.left, shadowRect.left), std::min(rect.top, shadowRect.top),
                  std::max(rect.right, shadowRect.right),
                  std::max(rect.bottom, shadowRect.bottom));
}

} // namespace kvx
