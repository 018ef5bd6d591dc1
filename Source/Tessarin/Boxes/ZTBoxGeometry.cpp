// CZTBox's rectangles: layout, border, inner and outer rectangles and margins. The symbols'
// and the drill arrows' are CZTBoxSymbolGeometry's.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxPaintKeep.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSizeHold.h"
#include "Tessarin/Elements/ChartPageState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kvx {

namespace {

constexpr double geometryEpsilon = 1e-6;
constexpr double minimumMargin = 1.0 / 72;

CDRect marginsAtLeastOnePoint(CDRect margins)
{
    margins.left = std::max(margins.left, minimumMargin);
    margins.top = std::max(margins.top, minimumMargin);
    margins.right = std::max(margins.right, minimumMargin);
    margins.bottom = std::max(margins.bottom, minimumMargin);
    return margins;
}

} // namespace

CDRect CZTBox::GetRect(bool logical) const
{
    const CDRect rect(m_point, m_adjustedSize);
    const IElementHost *chart = GetChart();
    return logical && chart ? chart->ABStoLP(rect) : rect;
}

CDPoint CZTBoxRects::GetLogPosition() const
{
    const IElementHost *chart = m_box.GetChart();
    const CDPoint point = m_box.layoutRect().TopLeft();
    return chart ? chart->ABStoLP(point) : point;
}

CDSize CZTBoxRects::GetLogSize() const
{
    const IElementHost *chart = m_box.GetChart();
    const CDSize size = m_box.GetAdjustedSize();
    return chart ? chart->ABStoLP(size) : size;
}

CDRect CZTBox::GetBorderRect(bool logical) const
{
    CDRect rect = GetRect(logical);
    if (!shownLayout())
        return rect;
    double above = shownLayout()->GetAboveHeight();
    double below = shownLayout()->GetBelowHeight();
    if (above <= geometryEpsilon && below <= geometryEpsilon)
        return rect;
    const IElementHost *chart = GetChart();
    if (logical && chart) {
        above *= chart->GetABStoLPFactor().cy;
        below *= chart->GetABStoLPFactor().cy;
    }
    rect.top += above;
    rect.bottom -= below;
    return rect;
}

CDPoint CZTBoxRects::GetAuxPoint(long side, bool logical) const
{
    const CDRect r = m_box.GetRect(logical);
    const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    switch (side) {
    case 2: return {midX, r.top};
    case 3: return {r.right, midY};
    case 4: return {midX, r.bottom};
    case 5: return {midX, midY};
    default: return {r.left, midY};
    }
}

CDRect CZTBox::GetMargins()
{
    if (m_marginsKnown)
        return keptMargins();
    CDRect margins;
    // First what the current content layout gives; then the position's own layout (the
    // multi-record one for a multi-record box), which takes precedence when it has one.
    kvxl6::ILSBoxLayout *content = shownLayout() ? shownLayout()->GetXBoxLayout() : nullptr;
    if (content)
        BoxLayoutMargins(content, margins);
    if (XChPosition *position = GetRecord()) {
        const bool multiRecord = IsMultiRecord();
        const bool rules = GetChart() && GetChart()->Flags().IsCondFormInUse();
        // A box's first margins are asked while it is measured: its measuring holds the same
        // box layout the position's style answers, and a layout the content gave already
        // gives the same margins again.
        if (const CZTBoxSizeHold::SHeld *held =
                multiRecord ? nullptr : CZTBoxSizeHold::FindAll(*this, rules)) {
            if (held->layout && held->layout.Get() != content)
                BoxLayoutMargins(held->layout.Get(), margins);
        } else {
            XPropAuto<CL6PosStyleProp> style(multiRecord ? CL6PosStyle::mSecondBoxLayout
                                                         : CL6PosStyle::mBoxLayout);
            if (ReadObjectProp(position, style, rules))
                BoxLayoutMargins(
                    multiRecord ? style.m_secondBoxLayout.Get() : style.m_boxLayout.Get(), margins);
        }
    }
    keepMargins(margins);
    m_marginsKnown = true;
    return margins;
}

double CZTBox::GetMargin(int side)
{
    const CDRect margins = GetMargins();
    switch (side) {
    case 0: return margins.left;
    case 1: return margins.top;
    case 2: return margins.right;
    case 3: return margins.bottom;
    default: return 0;
    }
}

void CZTBox::CorrectMargin(int side, double value)
{
    GetMargins();
    CDRect margins = keptMargins();
    double *margin = side == 0   ? &margins.left
                     : side == 1 ? &margins.top
                     : side == 2 ? &margins.right
                     : side == 3 ? &margins.bottom
                                 : nullptr;
    if (margin && value > *margin) {
        *margin = value;
        keepMargins(margins);
    }
}

namespace {
constexpr std::int32_t geometryStyleMembers =
    CBoxStyle::mShape | CBoxStyle::mBorderStyle | CBoxStyle::mOuterFigure;

/// The same frame from the node's kept styles.
CBoxStyle geometryStyleKept(const CZTContourStyles &kept)
{
    CBoxStyle style(geometryStyleMembers);
    style.m_shape = kept.m_shape;
    style.m_borderStyle = kept.m_borderStyle;
    style.m_outerFigure = kept.m_outerFigure;
    return style;
}
} // namespace

const CZTContourStyles *CZTBoxRects::keptFrame() const
{
    XChPosition *position = m_box.GetRecord();
    if (!position || m_box.WalkStylesEpoch() == 0)
        return nullptr;
    // In a layout run the node's kept styles answer (a cache the question may fill), read
    // once with the outline's shape.
    const CZTContourStyles *kept = &const_cast<CZTBox &>(m_box).Styles(CZTContourStyles::cpShape);
    return kept->m_borderStyle == CZTContourStyles::frameUnkept ? nullptr : kept;
}

CBoxStyle CZTBoxRects::GetGeometryStyle() const
{
    const CZTContourStyles *kept = keptFrame();
    // Within a paint the record's part is read once per paint epoch (every label asks for
    // the inner rectangle it is clipped to).
    const IElementHost *chart = kept ? nullptr : m_box.GetChart();
    CBoxStyle out =
        kept
            ? geometryStyleKept(*kept)
            : m_box.paintKeep().RecordGeometry(&m_box, chart ? chart->PageState().PaintEpoch() : 0);
    // A box drawn without fill is framed as a rectangle. A box without a border (box border
    // kind 0) keeps the border style's room in both directions alike, so that the inner and
    // outer rectangles stay each other's inverse.
    if (!m_box.BoxIsFilled())
        out.m_shape = bsRectangle;
    return out;
}

CZTShape::SFrame CZTBoxRects::GetGeometryFrame(std::uint32_t epoch) const
{
    // GetGeometryStyle's frame; from the kept styles no style is built. Styles holding the
    // frame for the run's epoch are what keptFrame's question would find.
    assert(epoch == 0 || epoch == m_box.WalkStylesEpoch());
    CZTShape::SFrame out;
    const CZTContourStyles *held = epoch != 0 && m_box.GetRecord()
                                       ? m_box.KeptStylesHolding(CZTContourStyles::cpShape, epoch)
                                       : nullptr;
    if (const CZTContourStyles *kept =
            held ? (held->m_borderStyle == CZTContourStyles::frameUnkept ? nullptr : held)
                 : keptFrame())
        out = CZTShape::SFrame{kept->m_shape, kept->m_borderStyle, kept->m_outerFigure};
    else
        out = CZTShape::FrameOf(GetGeometryStyle());
    if (!m_box.BoxIsFilled())
        out.shape = bsRectangle;
#ifndef NDEBUG
    // A checked build takes the whole style too (MeasuringFramesTest steps charts through it).
    const CBoxStyle whole = GetGeometryStyle();
    assert(out.shape == whole.m_shape && out.borderStyle == whole.m_borderStyle &&
           out.outerFigure == whole.m_outerFigure);
#endif
    return out;
}

CDRect CZTBox::GetInnerRect(const CDRect *base)
{
    CDRect rect = base ? *base : GetBorderRect(false);
    if (IsMRBInnerBox())
        return rect;
    rect = CZTShape::GetInnerRect(Rects().GetGeometryFrame(), rect);
    rect.DeflateRect(contentMargins());
    return rect;
}

CDRect CZTBox::GetOuterRect(const CDRect &inner)
{
    CDRect rect = inner;
    const CDRect margins = contentMargins();
    rect.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
    return CZTShape::GetOuterRect(Rects().GetGeometryFrame(), rect);
}

CDRect CZTBox::contentMargins()
{
    return contentMargins(GetControlStringSize(false));
}

CDRect CZTBox::contentMargins(double symbolRow)
{
    // The layout counts the symbol row into the bottom margin; the content stops above it.
    CDRect margins = GetMargins();
    margins.bottom -= symbolRow;
    return marginsAtLeastOnePoint(margins);
}

CDRect CZTBoxRects::GetDefInnerRect() const
{
    CDRect rect = m_box.GetBorderRect(false);
    rect.DeflateRect(m_box.keptMargins());
    return rect;
}

void CZTBox::GetBoxAndTextPosition(CDPoint &boxPos, CDSize &boxSize, CDPoint &textPos,
                                   CDSize &textSize) const
{
    boxPos = m_point;
    boxSize = m_adjustedSize;
    const CDRect text = Rects().GetDefInnerRect();
    textPos = text.TopLeft();
    textSize = text.Size();
}

double CZTBox::GetDrillLabelOffset(int side) const
{
    constexpr double offset = 1.0 / 18;
    const double below = shownLayout() ? shownLayout()->GetBelowHeight() : 0.0;
    switch (side) {
    case 0: return below < geometryEpsilon && m_downDrill ? offset : 0;
    case 1: return m_downDrill ? offset : 0;
    case 2: return m_upDrill ? offset : 0;
    case 3: return below < geometryEpsilon && m_upDrill ? offset : 0;
    default: return 0;
    }
}

} // namespace kvx
