#include "Tessarin/Elements/ZTNodeContour.h"

#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <atomic>
#include <cassert>
#include <typeinfo>

namespace kvx {

namespace {
/// The shape of `code` is the plain rectangle, whose crossings (the outline's own, see
/// CZTShape::GetHorzBoundIntersect) answer the rectangle's sides: what the outputs held.
bool contourShapeIsPlain(std::int32_t code)
{
    return code == bsRectangle || &CZTShape::ForCode(code) == &CZTShape::ForCode(bsRectangle);
}

/// How far inside the box's outer edge the fields of one half of the zone beyond its frame
/// end (below: from the outer bottom; `above`: from the outer top), and whether that is the
/// zone's whole height: no zone there (none without layout information), so that the
/// connection point lies on the frame. False for a group, and for a layout whose heights are
/// invalid (-1).
bool zoneFieldOf(const CZTBox *box, bool above, bool rightSide, double &height)
{
    height = 0;
    const CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
    if (!info)
        return box != nullptr;
    height = above ? info->GetAboveExtraDisplacement(rightSide)
                   : info->GetBelowExtraDisplacement(rightSide);
    return (above ? info->GetAboveHeight() : info->GetBelowHeight()) == height;
}

std::uint32_t setBits(std::uint32_t word, std::uint32_t bits, bool on)
{
    return on ? word | bits : word & ~bits;
}
} // namespace

CZTGroupBox *CZTNodeContour::NodeOf(nsLayout::IContour *contour)
{
    if (!contour)
        return nullptr;
    // The engine asks the nodes of one tree, nearly all of one or two classes: the class last
    // found to be a node is remembered. Every value it holds names a node class, so that
    // threads sharing it need no more than atomic loads and stores (a thread-local here cost a
    // call of the library's TLS look-up at every question).
    static std::atomic<const std::type_info *> known{nullptr};
    const std::type_info &type = typeid(*contour);
    if (const std::type_info *last = known.load(std::memory_order_relaxed); last && type == *last)
        return &static_cast<CZTNodeContour *>(contour)->node();
    auto *node = dynamic_cast<CZTNodeContour *>(contour);
    if (!node)
        return nullptr;
    known.store(&type, std::memory_order_relaxed);
    return &node->node();
}

std::uint32_t CZTNodeContour::stylesEpoch()
{
    IElementHost *chart = node().GetChart();
    return chart ? chart->Outline().KeptStylesEpoch() : 0;
}

const CZTContourStyles *CZTNodeContour::answer(std::uint16_t parts)
{
    // Styles are only ever kept for a node with a position: held ones answer at once.
    const std::uint32_t epoch = stylesEpoch();
    if (m_styles.Holds(parts, epoch))
        return &m_styles;
    XChPosition *position = node().GetRecord();
    if (!position)
        return nullptr;
    IElementHost *chart = node().GetChart();
    m_styles.Ensure(parts, position, epoch, chart ? &chart->BoxIndex() : nullptr,
                    chart ? &chart->Outline().EpochShared() : nullptr);
    return &m_styles;
}

const CZTContourStyles &CZTNodeContour::Styles(std::uint16_t parts)
{
    IElementHost *chart = node().GetChart();
    const std::uint32_t epoch = chart ? chart->RunState().StylesEpoch() : 0;
    // Held parts answer before the chart is asked for its box index and shared answers.
    if (m_styles.Holds(parts, epoch))
        return m_styles;
    m_styles.Ensure(parts, node().GetRecord(), epoch, chart ? &chart->BoxIndex() : nullptr,
                    chart ? &chart->Outline().EpochShared() : nullptr);
    return m_styles;
}

void CZTNodeContour::AdjustedSize(double &width, double &height)
{
    const CZTBox *box = node().AsBox();
    const CDSize size = box ? box->GetAdjustedSize() : CDSize();
    width = size.cx;
    height = size.cy;
}

bool CZTNodeContour::IsDrillLabel(double &height, int &alignment)
{
    CZTBox *box = node().AsBox();
    IElementHost *chart = box ? box->GetChart() : nullptr;
    if (!chart)
        return false;
    const int mode = chart->Outline().RunDrillLabelMode();
    if (mode == -1)
        return false;
    alignment = mode == 2 || mode == 3 ? 2 : chart->Outline().RunDrillLabelAlignment();
    height = box->GetDrillLabelHeight();
    return true;
}

bool CZTNodeContour::boxShape(std::int32_t &shape, bool &plain)
{
    // A record holds a shape only for a box: one found answers without asking the node.
    CZTContourRecords *records = nullptr;
    SZTRecordSpacing *kept = spacingRecord(false, records);
    if (kept && kept->shapeFound) {
        shape = kept->shape;
        plain = kept->shapePlain;
        return true;
    }
    return readShape(kept, shape, plain);
}

bool CZTNodeContour::readShape(SZTRecordSpacing *kept, std::int32_t &shape, bool &plain)
{
    plain = false;
    if (!node().AsBox())
        return false;
    const CZTContourStyles *styles = answer(CZTContourStyles::cpShape);
    if (!styles)
        return false;
    shape = styles->m_shape;
    if (kept) {
        keepShape(*kept, shape);
        plain = kept->shapePlain;
    }
    return true;
}

void CZTNodeContour::keepShape(SZTRecordSpacing &kept, std::int32_t shape)
{
    kept.shape = shape;
    kept.shapePlain = contourShapeIsPlain(shape);
    kept.shapeFound = true;
}

bool CZTNodeContour::crossingsAsGiven()
{
    // As HConnectPoints decides below.
    std::int32_t shape = 0;
    bool plain = false;
    return !boxShape(shape, plain) || plain;
}

void CZTNodeContour::shapeCrossing(std::int32_t shape, bool horizontal, double extent,
                                   double offset, double &first, double &second)
{
    double low = first, high = second;
    const bool crossed =
        horizontal ? CZTShape::GetHorzBoundIntersect(shape, CDRect(first, 0, second, extent),
                                                     offset, low, high)
                   : CZTShape::GetVertBoundIntersect(shape, CDRect(0, first, extent, second),
                                                     offset, low, high);
    if (crossed) {
        first = low;
        second = high;
    }
}

void CZTNodeContour::HConnectPoints(double extent, double offset, double &first, double &second)
{
    // Where the horizontal line at `offset` crosses the outline of the box's shape in
    // (first, 0, second, extent). A group box has no outline and leaves the outputs alone, as
    // the plain rectangle does: its crossings are the rectangle's own sides, what the outputs
    // held.
    std::int32_t shape = 0;
    bool plain = false;
    if (boxShape(shape, plain) && !plain)
        shapeCrossing(shape, true, extent, offset, first, second);
}

void CZTNodeContour::VConnectPoints(double extent, double offset, double &first, double &second)
{
    std::int32_t shape = 0;
    bool plain = false;
    if (boxShape(shape, plain) && !plain)
        shapeCrossing(shape, false, extent, offset, first, second);
}

void CZTNodeContour::storeBoxExtents(CZTBox *box, const CDRect &rect)
{
    CZTGroupBox &self = node();
    self.m_point = CDPoint(rect.left, rect.top);
    // A box keeps the size it is given (CZTBox::SetAdjustedSize) and its extents span it; any
    // other node keeps none. The size is not read back, which waited for its line.
    CDSize size;
    if (box) {
        size = CDSize(rect.right - rect.left, rect.bottom - rect.top);
        box->SetAdjustedSize(size); // final: no dispatch
    }
    self.m_extents = CDRect(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
}

void CZTNodeContour::Extents(double left, double top, double right, double bottom)
{
    storeBoxExtents(node().AsBox(), CDRect(left, top, right, bottom));
}

void CZTNodeContour::Extents(double &left, double &top, double &right, double &bottom, bool child)
{
    const CDRect &rect = child ? node().m_childExtents : node().m_extents;
    left = rect.left;
    top = rect.top;
    right = rect.right;
    bottom = rect.bottom;
}

void CZTNodeContour::GroupRect(double left, double top, double right, double bottom)
{
    node().m_groupRect = CDRect(left, top, right, bottom);
}

void CZTNodeContour::ChildExtents(double left, double top, double right, double bottom)
{
    node().m_childExtents = CDRect(left, top, right, bottom);
}

void CZTNodeContour::StoreExtents(const CDRect &box, const CDRect &branch, bool group)
{
    // As Extents and ChildExtents. A node is a group exactly when it is no box (IsGroup), so
    // the maker's answer tells a box without asking the node's class.
    CZTGroupBox &self = node();
    assert(group == (self.AsBox() == nullptr));
    storeBoxExtents(group ? nullptr : static_cast<CZTBox *>(&self), box);
    self.m_childExtents = branch;
}

void CZTNodeContour::Border(double &left, double &top, double &right, double &bottom)
{
    // A box answers its frame (the bands above and below it left out); a group its extents.
    if (CZTBox *box = node().AsBox()) {
        const CDRect border = box->GetBorderRect(false);
        left = border.left;
        top = border.top;
        right = border.right;
        bottom = border.bottom;
        return;
    }
    Extents(left, top, right, bottom, false);
}

void CZTNodeContour::TopFieldYPos(double &y)
{
    // The line of the box's first fields, from its position point; a group has none.
    CZTBox *box = node().AsBox();
    y = box ? box->FieldHits().GetTopFieldPosition().y - node().m_point.y : 0;
}

void CZTNodeContour::BtmFieldYPos(double &y)
{
    CZTBox *box = node().AsBox();
    y = box ? box->FieldHits().GetBottomFieldPosition().y - node().m_point.y : 0;
}

void CZTNodeContour::GrowWidth(double width, CLayoutInfo *info)
{
    // The fields are laid out again inside the grown box.
    if (CZTBox *box = node().AsBox()) {
        box->SetAdjustedSize(CDSize(width, box->GetAdjustedSize().cy));
        box->Sizing().CalcSizeAfterAdjustment(info);
    }
}

void CZTNodeContour::GrowHeight(double height, CLayoutInfo *info)
{
    if (CZTBox *box = node().AsBox()) {
        box->SetAdjustedSize(CDSize(box->GetAdjustedSize().cx, height));
        box->Sizing().CalcSizeAfterAdjustment(info);
    }
}

bool CZTNodeContour::IsGroup()
{
    return node().AsBox() == nullptr;
}

bool CZTNodeContour::IsDemoteGroup()
{
    if (const SZTRecordChoice *kept = choiceRecord(CZTContourStyles::cpFlags))
        return (kept->flags & zpfDemoteGroup) != 0;
    const CZTContourStyles *styles = answer(CZTContourStyles::cpFlags);
    return styles && (styles->m_flags & zpfDemoteGroup);
}

bool CZTNodeContour::IsCollapsed()
{
    CZTBox *box = node().AsBox();
    if (!box)
        return false;
    if (IElementHost *chart = box->GetChart(); chart && chart->IsIgnoreCollapsed())
        return false;
    if (const SZTRecordChoice *kept = choiceRecord(CZTContourStyles::cpFlags))
        return (kept->flags & zpfCollapsed) != 0;
    const CZTContourStyles *styles = answer(CZTContourStyles::cpFlags);
    return styles && (styles->m_flags & zpfCollapsed) != 0;
}

bool CZTNodeContour::IsDownDrill()
{
    const CZTBox *box = node().AsBox();
    return box && box->IsDownDrill();
}

bool CZTNodeContour::IsUpDrill()
{
    const CZTBox *box = node().AsBox();
    return box && box->IsUpDrill();
}

bool CZTNodeContour::IsHiddenBox()
{
    CZTBox *box = node().AsBox();
    if (!box)
        return false;
    if (const SZTRecordChoice *kept = choiceRecord(CZTContourStyles::cpFlags)) {
        if (!(kept->condFlags & zpfHidden))
            return false;
    } else if (const CZTContourStyles *styles = answer(CZTContourStyles::cpFlags);
               !styles || !(styles->m_condFlags & zpfHidden)) {
        return false;
    }
    if (IElementHost *chart = box->GetChart(); chart && chart->Outline().RunShowsHiddenBoxes())
        return false;
    return !box->GetEditMode();
}

bool CZTNodeContour::IsFreeForm(int &mode)
{
    CZTBox *box = node().AsBox();
    if (!box) {
        mode = 0;
        return false;
    }
    const CZTContourStyles *styles = answer(CZTContourStyles::cpFlags);
    if (!styles || !(styles->m_flags & zpfFreeForm))
        return false;
    mode = answer(CZTContourStyles::cpLine)->m_connectorCode & 0xF80;
    return true;
}

bool CZTNodeContour::IsBelowField(bool rightSide, double &height)
{
    return zoneFieldOf(node().AsBox(), false, rightSide, height);
}

bool CZTNodeContour::IsAboveField(bool rightSide, double &height)
{
    return zoneFieldOf(node().AsBox(), true, rightSide, height);
}

bool CZTNodeContour::IsMultiRecord()
{
    const CZTContourStyles *styles = node().AsBox() ? answer(CZTContourStyles::cpFlags) : nullptr;
    return styles && (styles->m_flags & zpfMultiRecord);
}

void CZTNodeContour::DemoteLevel(long level)
{
    node().m_demoteLevel = static_cast<std::int32_t>(level);
}

long CZTNodeContour::DemoteLevel()
{
    const CZTContourStyles *styles = answer(CZTContourStyles::cpPlace);
    return styles ? styles->m_demoteLevel : 0;
}

void CZTNodeContour::EmployeeCount(int &others, int &assistantChildren)
{
    others = 0;
    assistantChildren = 0;
    if (IsCollapsed())
        return;
    const CZTContourStyles *styles = answer(CZTContourStyles::cpCount);
    if (!styles)
        return;
    others = styles->m_others;
    assistantChildren = styles->m_assistantChildren;
}

void CZTNodeContour::EmployeeStyle(int &style)
{
    const CZTContourStyles *styles = answer(CZTContourStyles::cpBranch);
    style = styles ? styles->m_employeeStyle : 0;
}

void CZTNodeContour::EmployeeRowIn(int &rows)
{
    const CZTContourStyles *styles = answer(CZTContourStyles::cpPlace);
    rows = styles ? styles->m_rowIn : 0;
}

bool CZTNodeContour::labelsMayWiden()
{
    const IElementHost *chart = node().GetChart();
    if (!chart)
        return false;
    const ILineLabelAnswers &labels = chart->LineLabelAnswers();
    return labels.HasConnectorLabels() || labels.HasAuxLineLabels();
}

void CZTNodeContour::EmployeeSpace(double (&values)[9])
{
    CZTContourRecords *records = nullptr;
    if (const SZTRecordSpacing *kept = spacingRecord(true, records)) {
        // The set whole, widened by the labels (which touch only its first five values).
        const double *set = records->Spacing(*kept);
        for (int i = 0; i < 9; ++i)
            values[i] = set[i];
        if (labelsMayWiden())
            widenForLabels(values);
        return;
    }
    for (double &value : values)
        value = 0;
    const CZTContourStyles *styles =
        answer(CZTContourStyles::cpSpacing | CZTContourStyles::cpOffset |
               CZTContourStyles::cpFlags | CZTContourStyles::cpBranch);
    if (!styles)
        return;
    for (int i = 0; i < 5; ++i)
        values[i] = styles->m_spacing[i];
    if (!(styles->m_flags & zpfFreeForm)) {
        values[5] = styles->Offset(0);
        values[6] = styles->Offset(1);
    }
    widenForLabels(values);
    values[7] = styles->BranchPair(0);
    values[8] = styles->BranchPair(1);
}

int CZTNodeContour::ContourCount()
{
    // The record's count spares the line of the node's child list.
    CZTContourRecords *records = nullptr;
    const std::uint32_t index = recordIndex(records);
    return index != CZTContourRecords::none ? records->Choice(index).contours
                                            : node().m_children.GetCount();
}

nsLayout::IContour *CZTNodeContour::ContourAt(int index)
{
    // No walk of the engine asks its children one by one (ContoursAt answers those): a walk
    // from the list's head, the node keeping no place in its list.
    CZTGroupBoxList &children = node().m_children;
    if (index < 0 || index >= children.GetCount())
        return nullptr;
    CZTGroupBoxList::POSITION at = children.GetHeadPosition();
    for (int step = 0; step < index; ++step)
        children.GetNext(at);
    return children.GetAt(at);
}

void CZTNodeContour::FieldsAreRight(bool on)
{
    std::uint32_t &flags = node().m_layoutFlags;
    flags =
        setBits(flags & ~std::uint32_t(CZTGroupBox::lfFieldsLeft), CZTGroupBox::lfFieldsRight, on);
}

void CZTNodeContour::FieldsAreLeft(bool on)
{
    std::uint32_t &flags = node().m_layoutFlags;
    flags =
        setBits(flags & ~std::uint32_t(CZTGroupBox::lfFieldsRight), CZTGroupBox::lfFieldsLeft, on);
}

void CZTNodeContour::BoxBorder(int kind)
{
    node().m_boxBorder = static_cast<std::int16_t>(kind);
}

void CZTNodeContour::BoxFilled(bool on)
{
    node().m_layoutFlags = setBits(node().m_layoutFlags, CZTGroupBox::lfFilled, on);
}

void CZTNodeContour::GroupBorder(int kind)
{
    node().m_groupBorder = static_cast<std::int16_t>(kind);
}

void CZTNodeContour::BorderWidth(double &width, bool group)
{
    // The box's own border, or with `group` that of the frame round its group.
    width = CZTBoxStyle(&node(), group).GetBorderWidth();
}

void CZTNodeContour::BorderStyle(int &style, bool group)
{
    style = CZTBoxStyle(&node(), group).m_borderStyle;
}

void CZTNodeContour::ClearAutoWidth()
{
    std::uint32_t &flags = node().m_layoutFlags;
    flags = (flags & ~std::uint32_t(CZTGroupBox::lfAutoWidth)) | CZTGroupBox::lfAutoWidthDropped;
}

void CZTNodeContour::ClearAutoHeight()
{
    std::uint32_t &flags = node().m_layoutFlags;
    flags = (flags & ~std::uint32_t(CZTGroupBox::lfAutoHeight)) | CZTGroupBox::lfAutoHeightDropped;
}

} // namespace kvx
