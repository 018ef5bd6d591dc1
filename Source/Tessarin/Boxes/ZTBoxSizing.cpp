// Measuring one box before the outline engine places it: the size its content needs from its
// sizing settings, its minimum and maximum sizes, an attached connector label and the widths
// its level reached; the fields are cut to the box's limits and laid out again once the walks
// have widened the box.

#include "Tessarin/Boxes/ZTBoxSizing.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"
#include "Tessarin/Boxes/ZTBoxPlainMeasure.h"
#include "Tessarin/Boxes/ZTBoxSizeHold.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace kvx {

namespace {
constexpr double sizingEpsilon = 1e-6;
/// The narrowest a truncated fixed-size box gets (inches).
constexpr double leastTruncatedWidth = 0.1;

/// Which side of a box its connector label grows: across the connector's direction, along
/// it, or none.
enum class ELabelSide { None, Across, Along };

/// The side a connector label takes below a parent of `branchStyle`.
ELabelSide labelSideOf(int branchStyle)
{
    switch (branchStyle & 0x1F) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 9: case 16: case 20:
        return ELabelSide::Across;
    case 6: case 8: case 10: case 11: case 12: case 13: case 14: case 15: case 23: case 24:
        return ELabelSide::Along;
    case 21:
        switch (branchStyle & 0xE0) {
        case 0: case 32: case 64: return ELabelSide::Along;
        case 96: return ELabelSide::Across;
        default: return ELabelSide::None;
        }
    case 22:
        switch (branchStyle & 0xFF00) {
        case 0: return ELabelSide::Along;
        case 0x100: return ELabelSide::Across;
        default: return ELabelSide::None;
        }
    default: return ELabelSide::None;
    }
}

/// A connector label ending at `box` (a box with a parent, of a chart with connector labels)
/// widens `size` across or along the connector.
void sizingWidenForLabel(CZTBox &box, IElementHost &chart, CDSize &size)
{
    if (CDRect inner; chart.LineLabelAnswers().FindLineLabelRect(&box, true, inner)) {
        const int orientation = chart.RunState().GetChartOrientation();
        const bool sideways = orientation == 1 || orientation == 2;
        switch (labelSideOf(box.GetParent()->GetLayoutStyle())) {
        case ELabelSide::Across:
            if (sideways)
                size.cy = std::max(size.cy, inner.Height());
            else
                size.cx = std::max(size.cx, inner.Width());
            break;
        case ELabelSide::Along:
            if (sideways)
                size.cx = std::max(size.cx, inner.Width());
            else
                size.cy = std::max(size.cy, inner.Height());
            break;
        case ELabelSide::None:
            break;
        }
    }
}

/// Whether a field of `info` that truncates was cut to the room the box gave it (each field
/// keeps what it found for its drawing).
bool sizingFieldsCut(CZTBoxLayoutInfo *info, ILayoutInfo *request)
{
    bool cut = false;
    if (!info)
        return false;
    for (CZTBoxElement *element : info->GetElementList())
        if (auto *field = dynamic_cast<CZTField *>(element); field && field->IsTruncate())
            cut = field->NoteValueCut(request) || cut;
    return cut;
}

/// 2√2: the text area of a circle in a triangle sits that much lower than the triangle's.
constexpr double circleInTriangleDivisor = 2.8284271247461903;

/// The bits of a box's raise look (CZTBoxSizing::RaiseLook): known; how the content's vertical
/// alignment moves raised content (not, all the way, half way); how much of that the frame's
/// shape keeps (all, half, a 2√2th); whether the box shows its own symbol row.
enum : std::uint8_t {
    raiseKnown = 0x01,
    raiseAlignShift = 1,
    raiseAlignMask = 0x06,
    raiseAlignNone = 0,
    raiseAlignFull = 1,
    raiseAlignHalf = 2,
    raiseShapeShift = 3,
    raiseShapeMask = 0x18,
    raiseShapeAll = 0,
    raiseShapeHalf = 1,
    raiseShapeCircle = 2,
    raiseOwnSymbolRow = 0x20,
};

/// The offset by which the content of a box raised by `room` moves down, by the box's raise
/// look: by the layout's vertical alignment, scaled for outlines whose text area is not
/// centred in the frame.
double sizingRaisedContentOffset(std::uint8_t look, double room)
{
    double offset = 0;
    switch ((look & raiseAlignMask) >> raiseAlignShift) {
    case raiseAlignNone: return 0;
    case raiseAlignFull: offset = std::max(0.0, room); break;
    default: offset = std::max(0.0, room / 2); break;
    }
    if (offset <= sizingEpsilon)
        return offset;
    switch ((look & raiseShapeMask) >> raiseShapeShift) {
    case raiseShapeHalf: return offset / 2;
    case raiseShapeCircle: return offset / circleInTriangleDivisor;
    default: return offset;
    }
}

/// The raise look's bits read from the box: its content's vertical alignment, its frame's
/// shape (read only where the alignment moves the content) and its own symbol row.
std::uint8_t sizingReadRaiseLook(CZTBox &box, CZTBoxLayoutInfo &content)
{
    const int alignment = content.GetVertAlignment();
    std::uint8_t look = raiseKnown;
    if (box.SymbolGeometry().IsControlString(true))
        look |= raiseOwnSymbolRow;
    if (alignment == 0)
        return look | (raiseAlignNone << raiseAlignShift);
    look |= (alignment == 8 ? raiseAlignFull : raiseAlignHalf) << raiseAlignShift;
    std::int32_t shape = 0;
    bool option = false;
    box.Sizing().FrameShape(shape, option);
    std::uint8_t kept = raiseShapeAll;
    switch (shape) {
    case bsTriangle: kept = raiseShapeHalf; break;
    case bsTriangleInRect:
    case bsInvTriangleInRect: kept = option ? raiseShapeAll : raiseShapeHalf; break;
    case bsCircleInTriangle: kept = option ? raiseShapeHalf : raiseShapeCircle; break;
    default: break;
    }
    return look | std::uint8_t(kept << raiseShapeShift);
}

/// The width pass for one box.
void sizingWidenToLevel(CZTBox &box, CLayoutInfo &info)
{
    const bool uniform = box.Sizing().IsUniformBoxSize();
    if (!box.IsAutoWidth() && !uniform) {
        box.Sizing().TraceFitted(false, -1.0, false);
        return;
    }
    const int index = box.Sizing().GetLevelIndex();
    const double target = uniform ? info.GetUniformBoxSize().cx : info.GetLevelWidthAt(index);
    CDSize size = box.GetAdjustedSize();
    if (target > size.cx + sizingEpsilon) {
        box.SetAdjustedSize(CDSize(target, size.cy));
        box.Sizing().CalcSizeAfterAdjustment(&info);
        size = box.GetAdjustedSize();
    }
    if (uniform)
        info.RaiseUniformHeight(size.cy);
    else if (box.IsAutoHeight() && !box.IsMultiRecord())
        info.RaiseLevelHeightAt(index, size.cy);
    box.Sizing().TraceFitted(false, target, false);
}

/// Whether the level of `box` shows a symbol row: by the request's per-level flags, or
/// without any by whether boxes lie below the level.
bool sizingLevelShowsControlString(CZTBox &box, CLayoutInfo &info)
{
    const int index = box.Sizing().GetLevelIndex();
    if (info.GetControlStringLevelCount() > 0)
        return info.IsLevelControlString(index);
    const IElementHost *chart = box.GetChart();
    return chart && index + 1 < chart->GetLevelCount();
}

/// The height pass for one box.
void sizingRaiseToLevel(CZTBox &box, CLayoutInfo &info)
{
    const bool uniform = box.Sizing().IsUniformBoxSize();
    if (!box.IsAutoHeight() && !uniform) {
        box.Sizing().TraceFitted(true, -1.0, false);
        return;
    }
    const double target =
        uniform ? info.GetUniformBoxSize().cy : info.GetLevelHeightAt(box.Sizing().GetLevelIndex());
    const bool symbolRowLevel = sizingLevelShowsControlString(box, info);
    const CDSize size = box.GetAdjustedSize();
    double height = size.cy;
    CZTBoxLayoutInfo *content = box.GetBoxLayoutInfo();
    if (height + sizingEpsilon < target) {
        if (content) {
            const std::uint8_t look = box.Sizing().RaiseLook(*content);
            if (!(look & raiseOwnSymbolRow) && symbolRowLevel)
                height += box.GetControlStringSize(true);
            content->SetExtraTop(sizingRaisedContentOffset(look, target - height));
        }
        box.SetAdjustedSize(CDSize(size.cx, target));
    } else if (content) {
        content->SetExtraTop(0);
    }
    box.Sizing().TraceFitted(true, target, symbolRowLevel);
}
} // namespace

bool CZTBoxSizing::IsRecFixedSize(bool condForm, bool enginePosition) const
{
    XChPosition *position = m_box.GetRecord();
    // In a layout run the engine's position answers from the flag word with conditional
    // formats the node keeps: the position read that word's fixed-size bit from the same
    // position layout.
    if (std::uint32_t flags = 0;
        condForm && (enginePosition || ExactCast<CPosition>(position)) &&
        m_box.RunConditionalFlags(flags))
        return (flags & poFixedSize) != 0;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mFixedSize);
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    return object && object->GetProp(&layout, condForm) && layout.HasOption(poFixedSize);
}

CZTBoxSizing CZTBox::Sizing()
{
    return CZTBoxSizing(*this);
}

void CZTBoxSizing::FrameShape(std::int32_t &shape, bool &outerFigure) const
{
    // What CZTBoxStyle(&box, false) answers of the two: the box style's members as the
    // position gives them (with the chart's conditional formats where they are in use), the
    // shape a rectangle for a box that is not filled. The style's other members and the
    // shadow it reads as well are no part of the answer.
    // In a layout run the node keeps the frame its epoch's first walk read (the same question
    // with the conditional formats): where the chart uses them, that answers.
    XChPosition *position = m_box.GetXPosition();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    if (object && !m_box.IsGroup()) {
        const IElementHost *chart = m_box.GetChart();
        const bool rules = chart && chart->Flags().IsCondFormInUse();
        const CZTContourStyles *kept =
            rules ? m_box.KeptStylesHolding(CZTContourStyles::cpShape, m_box.WalkStylesEpoch())
                  : nullptr;
        XPropAuto<CBoxStyleProp> style(CBoxStyle::mShape | CBoxStyle::mOuterFigure);
        if (kept) {
            assert(object->GetProp(&style, rules) && style.m_shape == kept->m_shape &&
                   (style.m_outerFigure != 0) == (kept->m_outerFigure != 0) &&
                   "the frame kept for the run is the position's");
            shape = m_box.BoxIsFilled() ? kept->m_shape : std::int32_t(bsRectangle);
            outerFigure = kept->m_outerFigure != 0;
            return;
        }
        if (object->GetProp(&style, rules)) {
            shape = m_box.BoxIsFilled() ? style.m_shape : std::int32_t(bsRectangle);
            outerFigure = style.m_outerFigure != 0;
            return;
        }
    }
    const CZTBoxStyle style(&m_box, false);
    shape = style.m_shape;
    outerFigure = style.m_outerFigure != 0;
}

bool CZTBoxSizing::IsUniformBoxSize() const
{
    const IElementHost *chart = m_box.GetChart();
    return chart && chart->Flags().IsUniformBoxSize();
}

bool CZTBoxSizing::IsUniformBoxMaxWidth() const
{
    const IElementHost *chart = m_box.GetChart();
    return chart && chart->Flags().IsUniformBoxMaxWidth();
}

double CZTBoxSizing::GetUniformBoxMaxWidth() const
{
    const IElementHost *chart = m_box.GetChart();
    return chart ? chart->Flags().GetUniformBoxMaxWidth() : -1.0;
}

int CZTBoxSizing::GetLevelIndex() const
{
    return m_box.m_level + GetBoxDemote() - 1;
}

CDSize CZTBoxSizing::GetFieldsSize() const
{
    return m_box.m_innerSize;
}

void CZTBoxSizing::KeepMeasuredSize()
{
    m_box.m_sizing.measuredSize = m_box.m_adjustedSize;
}

CDSize CZTBoxSizing::GetMeasuredSize() const
{
    return m_box.m_sizing.measuredSize;
}

bool CZTBoxSizing::IsFixedForLayout() const
{
    return m_box.m_fixedSize;
}

void CZTBoxSizing::SetAdditionalDrills()
{
    IElementHost *chart = m_box.GetChart();
    XChPosition *position = m_box.GetRecord();
    if (!chart || !chart->Settings().HasDrillMaps() || !position ||
        !chart->Settings().IsAdditionalDrill(position->GetID()))
        return;
    if (m_box.GetParentBox(false))
        m_box.m_downDrill = true;
    else
        m_box.m_upDrill = true;
}

void CZTBox::Layout(CLayoutInfo *info)
{
    if (info && info->IsExternalOnly())
        return;
    // After values of other boxes were written, a box measures as the run that measured it
    // last when its inputs are the same.
    if (info && info->m_tracedMeasuringRun != 0 && Sizing().MeasureAsTraced(*info))
        return;
    // The position layout's box size is asked several times in one measuring: read once, or
    // taken from the epoch's first walk, which read it with the box's styles (a box without
    // a box layout that links no sub-chart: its measuring then touches nothing of its
    // position).
    // The measuring traces itself anew or holds none (TraceMeasured, or no trace below): the
    // trace's sizes are not kept apart while the box's own move on the way.
    m_sizing.measureTrace.measured = false;
    m_sizing.measureTrace.raiseLook = 0;
    CZTBoxSizeHold sizeHold(*this);
    double keptLeast[2] = {};
    double keptWidest = 0;
    const bool kept = MeasuringSize(keptLeast, keptWidest);
    if (kept)
        sizeHold.HoldWalkSize(keptLeast, keptWidest);
    const CDSize sizeBefore = m_adjustedSize;
    bool widestRead = false;
    double widestSeen = -1.0;
    m_truncated = false;
    if (info && info->IsForceFieldsLayout())
        ForceFieldsLayout();
    IElementHost *chart = GetChart();
    // The chart's answers, asked once for the measuring walk (the box's own chart's).
    const SZTTracedChart *asked =
        chart && info && info->m_measuringChart && info->m_measuringChart->chart == chart
            ? info->m_measuringChart
            : nullptr;
    if (asked && !asked->dottedList)
        setDottedLineAreaSize(CDSize());
    else
        DotReport().SetDottedLineAreaSize();
    m_downDrill = !kept && GetChildSubChart() != nullptr;
    if (!asked || asked->drillMaps)
        Sizing().SetAdditionalDrills();
    SetExtents(CDRect());
    // The flag words the node keeps for the walk's styles epoch, read once for the tests below
    // (as GetPositionFlags, RunPositionFlags and RunConditionalFlags answer them in the run).
    const CZTContourStyles *keptFlags =
        asked && GetRecord() ? KeptStylesHolding(CZTContourStyles::cpFlags, asked->stylesEpoch)
                             : nullptr;
    assert(!keptFlags ||
           (asked->stylesEpoch == WalkStylesEpoch() && keptFlags->m_flags == GetPositionFlags()));
    // The drill marks and the dotted-report list are set: the symbol row stays as it is now
    // while the box is measured.
    const bool dotReport = keptFlags ? isDotReportOf(keptFlags->m_flags) : IsDotReport();
    CZTBoxSizeHold::HoldDotReport(*this, dotReport);
    double symbolRow = 0, symbol = 0;
    bool symbolRowShown = false;
    if (asked)
        GetControlStringSizes(symbolRow, symbol, symbolRowShown, *asked, dotReport);
    else
        GetControlStringSizes(symbolRow, symbol, &symbolRowShown);
    CZTBoxSizeHold::HoldSymbolRow(*this, symbolRow, symbol, symbolRowShown);

    const bool condForm = asked ? asked->condFormInUse : chart && chart->Flags().IsCondFormInUse();
    const bool uniform = asked ? asked->uniformBoxSize : Sizing().IsUniformBoxSize();
    // An engine position's fixed-size bit with conditional formats is the kept word's.
    m_fixedSize = keptFlags && kept && condForm ? (keptFlags->m_condFlags & poFixedSize) != 0
                                                : Sizing().IsRecFixedSize(condForm, kept);
    assert(m_fixedSize == Sizing().IsRecFixedSize(condForm, kept));
    const bool autoWidth = !m_fixedSize && IsAutoWidth();
    const bool autoHeight = IsAutoHeight();

    // A plain box is measured from its frame and margins alone (ZTBoxPlainMeasure.h).
    const bool plain = CZTBoxPlainMeasure::IsPlain(*this, info, kept);
    CZTBoxPlainMeasure plainMeasure(*this, uniform, condForm, symbolRow, symbol, keptWidest);
    if (asked)
        plainMeasure.TakeKept(asked->stylesEpoch, keptFlags != nullptr,
                              keptFlags ? keptFlags->m_flags : 0);

    CDSize size;
    if ((!autoWidth || !autoHeight || IsTemporary()) && !uniform) {
        size = plain ? plainMeasure.LeastSize(keptLeast) : GetMinSize(condForm);
        if (autoWidth)
            size.cx = 0;
        if (autoHeight)
            size.cy = 0;
    }

    assert(!asked || asked->connectorLabels == chart->LineLabelAnswers().HasConnectorLabels());
    if ((asked ? asked->connectorLabels
               : chart && chart->LineLabelAnswers().HasConnectorLabels()) &&
        GetParent())
        sizingWidenForLabel(*this, *chart, size);

    // The content measured for the size asked of it: the widest box of the level seen so far
    // sets the width it starts from, the fields are laid out and cut to the box's limits, and
    // the frame and margins go round them.
    const auto measureContent = [&](CDSize &asked, bool &widthRead, double &widthSeen) {
        if (info && info->GetLayoutStage() != ILayoutInfo::lsPeerColumnSet &&
            (IsAutoWidth() || uniform)) {
            const double widest = uniform ? info->GetUniformBoxSize().cx
                                          : info->GetLevelWidthAt(Sizing().GetLevelIndex());
            widthRead = true;
            widthSeen = widest;
            if (widest >= sizingEpsilon) {
                const double height = m_adjustedSize.cy > 0 ? m_adjustedSize.cy : widest;
                const CDRect base(0, 0, widest, height);
                asked.cx = std::max({asked.cx, GetInnerRect(&base).Width(), 0.0});
            }
        }
        FieldsLayout(info, asked, nullptr, nullptr);
        Sizing().PostFieldsLayout(asked.cx, condForm);
        // A field cut to the room the box gave it cuts the box short.
        if (sizingFieldsCut(shownLayout(), info))
            m_truncated = true;
        const CDRect outer = GetOuterRect(CDRect(0, 0, m_innerSize.cx, m_innerSize.cy));
        const double bands =
            shownLayout() ? shownLayout()->GetAboveHeight() + shownLayout()->GetBelowHeight() : 0.0;
        m_sizing.outerSize = CDSize(outer.Width(), outer.Height() + bands);
    };
    if (plain) {
#ifndef NDEBUG
        const CDSize askedBefore = size;
#endif
        plainMeasure.Measure(*info, size, widestRead, widestSeen);
#ifndef NDEBUG
        // A checked build measures the box the general way too: the same bits.
        const auto bits = [](const CDSize &a, const CDSize &b) {
            return std::bit_cast<std::array<std::uint64_t, 2>>(std::array{a.cx, a.cy}) ==
                   std::bit_cast<std::array<std::uint64_t, 2>>(std::array{b.cx, b.cy});
        };
        const CDSize plainAsked = size, plainInner = m_innerSize, plainOuter = m_sizing.outerSize;
        const bool plainTruncated = m_truncated, plainRead = widestRead;
        const double plainSeen = widestSeen;
        size = askedBefore;
        m_truncated = false;
        widestRead = false;
        widestSeen = -1.0;
        measureContent(size, widestRead, widestSeen);
        assert(bits(size, plainAsked) && bits(m_innerSize, plainInner) &&
               bits(m_sizing.outerSize, plainOuter) && m_truncated == plainTruncated &&
               widestRead == plainRead &&
               std::bit_cast<std::uint64_t>(widestSeen) ==
                   std::bit_cast<std::uint64_t>(plainSeen) &&
               m_shownLayout == slNone);
#endif
    } else {
        measureContent(size, widestRead, widestSeen);
    }
    SetAdjustedSize(m_sizing.outerSize);
    // The hold answers whether the row is shown as measured above; the chart's uniform
    // sizing does not change while its boxes are measured.
    assert(symbolRowShown == SymbolGeometry().IsControlString(false) &&
           uniform == Sizing().IsUniformBoxSize());
    if (info)
        Sizing().NoteSizeIn(*info, uniform, symbolRowShown);
    if (info && info->GetLayoutStage() == ILayoutInfo::lsNone) {
        Sizing().TraceMeasured(sizeBefore, widestRead, widestSeen, size.cx, asked);
        // A plain box shows no content layout, so takes no peer columns.
        assert(!plain || !TakesPeerColumns());
        if (!plain && TakesPeerColumns())
            ++info->m_peerColumnBoxes;
    } else {
        m_sizing.measureTrace.measured = false;
    }
}

int CZTBoxSizing::notedLevel(int level) const
{
    if (CZTGroupBox *parent = m_box.GetParent();
        parent && parent->IsGroup() && (parent->GetPositionFlags() & zpfDemoteGroup))
        return level + 1;
    return level;
}

void CZTBoxSizing::NoteSizeIn(CLayoutInfo &info)
{
    const bool symbolRowShown = m_box.SymbolGeometry().IsControlString(false);
    NoteSizeIn(info, IsUniformBoxSize(), symbolRowShown);
}

void CZTBoxSizing::NoteSizeIn(CLayoutInfo &info, bool uniform, bool symbolRowShown)
{
    const CDSize size = m_box.GetAdjustedSize();
    if (symbolRowShown)
        info.SetLevelControlString(GetLevelIndex());
    // A box taking neither size from its level nor a uniform size gives the tables nothing
    // (CLayoutInfo::NoteBoxSize): its level and its parent's demote are not asked.
    const bool autoWidth = m_box.IsAutoWidth();
    const bool autoHeight = m_box.IsAutoHeight() && !m_box.IsMultiRecord();
    if (!uniform && !autoWidth && !autoHeight)
        return;
    CLayoutInfo::SBoxSize noted;
    noted.size = size;
    noted.level = notedLevel(m_box.GetLevel());
    noted.uniform = uniform;
    if (noted.uniform && IsUniformBoxMaxWidth()) {
        const double most = GetUniformBoxMaxWidth();
        if (most + 1e-6 < size.cx) {
            noted.size.cx = most;
            m_box.SetAdjustedSize(CDSize(most, size.cy));
        }
    }
    noted.autoWidth = autoWidth;
    noted.autoHeight = autoHeight;
    info.NoteBoxSize(noted);
}

void CZTBoxSizing::PostFieldsLayout(double width, bool condForm)
{
    double limit = 0;
    // CZTBox::IsFixedSize, the chart's uniform flag asked once for both tests.
    const bool uniform = IsUniformBoxSize();
    const bool fixedSize = m_box.m_fixedSize || (uniform && IsUniformBoxMaxWidth());
    if (fixedSize && !uniform) {
        const double least = m_box.GetMinSize(condForm).cx;
        if (least + sizingEpsilon <= m_box.m_innerSize.cx) {
            m_box.moveInnerSize(CDSize(least > leastTruncatedWidth ? least : leastTruncatedWidth,
                                       m_box.m_innerSize.cy));
            m_box.m_truncated = true;
        }
        return;
    }
    if (fixedSize) {
        const double most = GetUniformBoxMaxWidth();
        const CDRect base(0, 0, most, m_box.m_adjustedSize.cy > 0 ? m_box.m_adjustedSize.cy : most);
        limit = m_box.GetInnerRect(&base).Width();
    } else {
        if (m_box.IsRecAutoWidth())
            return;
        limit = m_box.GetMaxSize(condForm);
        if (limit <= sizingEpsilon || limit < width)
            return;
    }
    if (limit + sizingEpsilon <= m_box.m_innerSize.cx) {
        m_box.moveInnerSize(CDSize(limit, m_box.m_innerSize.cy));
        m_box.m_truncated = true;
    }
}

void CZTBoxSizing::CalcSizeAfterAdjustment(CLayoutInfo *info)
{
    // The content's room is taken from the box's border at the origin, as its measuring took
    // it: from the box's place (the last run's, or none in a new chart) the same width and
    // height would come out a rounding apart, and the engine would round the box's size to
    // another step.
    CDRect border(0, 0, m_box.m_adjustedSize.cx, m_box.m_adjustedSize.cy);
    if (CZTBoxLayoutInfo *content = m_box.shownLayout()) {
        const double above = content->GetAboveHeight(), below = content->GetBelowHeight();
        if (above > sizingEpsilon || below > sizingEpsilon) {
            border.top += above;
            border.bottom -= below;
        }
    }
    const CDRect inner = m_box.GetInnerRect(&border);
    CDSize size(inner.Width(), inner.Height());
    m_box.FieldsLayout(info, size, nullptr, nullptr);
    if (sizingFieldsCut(m_box.shownLayout(), info))
        m_box.m_truncated = true;
    const CDRect outer =
        m_box.GetOuterRect(CDRect(0, 0, m_box.m_innerSize.cx, m_box.m_innerSize.cy));
    const double bands = m_box.shownLayout() ? m_box.shownLayout()->GetAboveHeight() +
                                                   m_box.shownLayout()->GetBelowHeight()
                                             : 0.0;
    m_box.moveOuterSize(CDSize(outer.Width(), outer.Height() + bands));
    m_box.m_adjustedSize.cy = m_box.m_sizing.outerSize.cy;
}

bool CZTBoxSizing::RestoreMeasuredSize()
{
    if (m_box.m_sizing.measuredSize.cx < 0 || m_box.m_sizing.measuredSize.cy < 0)
        return false;
    m_box.m_adjustedSize = m_box.m_sizing.measuredSize;
    return true;
}

bool CZTBoxSizing::SettleFixedPasses(const SZTTracedChart *asked)
{
    // The walk's answers stand for the box's chart's (its uniform sizing and run do not
    // change while the walk measures).
    const IElementHost *chart = m_box.GetChart();
    if (asked && (!chart || asked->chart != chart))
        asked = nullptr;
    assert(!asked || (asked->uniformBoxSize == IsUniformBoxSize() &&
                      asked->layoutRun == chart->RunState().LayoutRun()));
    // A uniform size reaches every box; the peer-column walk lays a box taking peer columns
    // out again after its measuring.
    if (m_box.IsAutoWidth() || m_box.IsAutoHeight() ||
        (asked ? asked->uniformBoxSize : IsUniformBoxSize()) || m_box.TakesPeerColumns())
        return false;
    // What sizingWidenToLevel and sizingRaiseToLevel do for it (TraceFitted with no target,
    // the width pass's then the height pass's, the run asked once), and the measured size kept
    // after the height pass.
    SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
    const std::uint32_t run = asked ? asked->layoutRun : chart ? chart->RunState().LayoutRun() : 0;
    if (trace.measured && trace.run == run) {
        trace.widened = true;
        trace.widenTarget = -1.0;
        trace.afterWiden = m_box.m_adjustedSize;
        trace.raised = true;
        trace.raiseTarget = -1.0;
        trace.symbolRowLevel = false;
    } else {
        trace.measured = false;
    }
    KeepMeasuredSize();
    return true;
}

std::uint8_t CZTBoxSizing::RaiseLook(CZTBoxLayoutInfo &content)
{
    // A box whose measuring took its trace in the open run has the look that measuring read
    // (a look of its own, its design's layout or its chart's settings changed since, and it is
    // measured afresh, which forgets the look).
    SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
    if (trace.tookTrace && (trace.raiseLook & raiseKnown)) {
        assert(trace.raiseLook == sizingReadRaiseLook(m_box, content) &&
               "the raise look kept with the trace is the box's");
        return trace.raiseLook;
    }
    trace.raiseLook = sizingReadRaiseLook(m_box, content);
    return trace.raiseLook;
}

void CZTBox::FitToLevel(CLayoutInfo &info, bool heightPass)
{
    if (heightPass)
        sizingRaiseToLevel(*this, info);
    else
        sizingWidenToLevel(*this, info);
}

bool CZTBox::TakesPeerColumns()
{
    return shownLayout() && shownLayout()->GetIsPeerColWidth();
}

void CZTBox::RaisePeerColumns(std::vector<double> &widest)
{
    if (!shownLayout())
        return;
    const int columns = shownLayout()->GetColumnCount();
    if (static_cast<int>(widest.size()) < columns)
        widest.resize(static_cast<std::size_t>(columns), 0.0);
    for (int column = 0; column < columns; ++column) {
        double &entry = widest[static_cast<std::size_t>(column)];
        entry = std::max(entry, shownLayout()->GetColumnWidth(column));
    }
}

void CZTBox::TakePeerColumns(const std::vector<double> &widths, CLayoutInfo *info)
{
    if (!shownLayout() || !shownLayout()->GetIsPeerColWidth())
        return;
    shownLayout()->GetPeerColWidths() = widths;
    Layout(info);
}

} // namespace kvx
