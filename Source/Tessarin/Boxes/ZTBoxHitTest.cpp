// The box as the chart's hit tests see it: is a point on it, is it inside a rubber band, is
// a point on one of its handles, and which part of it (symbol, drill arrow or label, comment
// mark, record, label, field, picture) lies under a point; also its selection frame.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvx {

namespace {
/// The least half side of a resize handle, whatever the zoom.
constexpr double boxHandleLeast = 1.0 / 36;
/// A dotted-report list lower than this has one row only.
constexpr double boxDotListLeast = 1e-6;
/// The value type of picture fields.
constexpr int boxPictureFieldType = 5;
/// The element type of a plain label.
constexpr int boxPlainLabelType = zteLabel;

bool boxHitHolds(const CDRect &rect, const CDPoint &point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

int boxHitSelectionType(const CViewInfo *viewInfo)
{
    const CZTSelection *selection = viewInfo ? viewInfo->GetSelection() : nullptr;
    return selection ? selection->GetSelectionType() : 0;
}

CChartStyle boxHitChartStyle(IElementHost *chart)
{
    CChartStyle style(CChartStyle::AllMembers);
    XChart *model = chart ? chart->GetXChart() : nullptr;
    if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), style))
        style = CChartStyle(CChartStyle::AllMembers);
    return style;
}
} // namespace

CDSize CZTBoxRects::GetHandleHalfSize(const CViewInfo *viewInfo)
{
    const int pixels = CChartUnits::GetSelSquareSize();
    CDSize size = viewInfo ? viewInfo->GetABSSize(pixels, pixels) : CDSize();
    size.cx = std::max(size.cx, boxHandleLeast);
    size.cy = std::max(size.cy, boxHandleLeast);
    return size;
}

bool CZTBox::PtIn(CDPoint point, CViewInfo *viewInfo)
{
    if (!boxHitHolds(GetRect(false), point))
        return false;
    if (GetPositionKind() == zpkCoBox)
        return SymbolGeometry().IsSymbolRectVisible(viewInfo, stCollapse) &&
               boxHitHolds(SymbolGeometry().GetSymbolRect(viewInfo, stCollapse), point);
    return true;
}

bool CZTBox::InRect(CDRect rect, CViewInfo *)
{
    const CDRect own = GetRect(false);
    return boxHitHolds(rect, own.TopLeft()) && boxHitHolds(rect, own.BottomRight());
}

int CZTBox::PtInSelector(CDPoint point, CViewInfo *viewInfo)
{
    return PtInSelector(point, viewInfo, nullptr);
}

int CZTBox::PtInSelector(CDPoint point, CViewInfo *viewInfo, CZTField **field)
{
    // The handles belong to a pass that shows a selection (there is no view in this library:
    // the pass's view information stands for it).
    if (!viewInfo)
        return 0;
    const CZTSelection *selection = viewInfo->GetSelection();
    const int type = selection ? selection->GetSelectionType() : 0;
    if (type != 3 && !IsSelect(selection))
        return 0;
    const CDSize half = CZTBoxRects::GetHandleHalfSize(viewInfo);
    if (type == 3) {
        if (!shownLayout())
            return 0;
        auto handleOf = [&](CZTBoxElement *element) -> int {
            auto *picture = element && element->GetType() == zteField
                                ? static_cast<CZTField *>(element)
                                : nullptr;
            if (!picture || !picture->IsPicture() || !picture->IsSelect(selection))
                return 0;
            const CDRect rect = GetFieldRect(picture);
            for (int i = 1; i <= 8; ++i) {
                if (boxHitHolds(CSelectionInfo::GetSelTrackRect(rect, half, EHitTestType(i)),
                                point)) {
                    if (field)
                        *field = picture;
                    return i;
                }
            }
            return 0;
        };
        for (CZTBoxElement *element : shownLayout()->GetElementList()) {
            if (element && element->GetType() == zteSubBox) {
                CZTSubBoxLayoutInfo *inner = static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo();
                if (!inner)
                    continue;
                for (CZTBoxElement *nested : inner->GetElementList())
                    if (int handle = handleOf(nested))
                        return handle;
                continue;
            }
            if (int handle = handleOf(element))
                return handle;
        }
        return 0;
    }
    const CDRect rect = GetRect(false);
    for (int i = 1; i <= 8; ++i)
        if (boxHitHolds(CSelectionInfo::GetSelTrackRect(rect, half, EHitTestType(i)), point))
            return i;
    return 0;
}

CElHitTestInfo *CZTBox::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                            CViewInfo *viewInfo)
{
    auto *info = new CBoxHitTestInfo(type);
    if (type != htBody)
        return info;
    IElementHost *chart = GetChart();
    const CZTSelection *selection = viewInfo ? viewInfo->GetSelection() : nullptr;
    if (chart && chart->Settings().IsShowSymbols() && chart->GetAttributes().m_enableShowSymbols &&
        !GetEditMode()) {
        if (HasChilds() && chart->Settings().IsCollapseBranches() &&
            SymbolGeometry().IsSymbolRectVisible(viewInfo, stCollapse) &&
            boxHitHolds(SymbolGeometry().GetSymbolRect(viewInfo, stCollapse), point)) {
            info->SetType(IsCollapsed() ? htExpand : htCollapse);
            return info;
        }
        if (IsDotReport() && IsSelect(selection) &&
            SymbolGeometry().IsSymbolRectVisible(viewInfo, stDotReport)) {
            const bool list = GetDottedLineAreaSize().cx > 0 || GetDottedLineAreaSize().cy > 0;
            const CDRect rect = list ? DotReport().GetDotReportRect(nullptr, nullptr)
                                     : SymbolGeometry().GetSymbolRect(viewInfo, stDotReport);
            if (boxHitHolds(rect, point)) {
                info->SetType(htDotReport);
                const int count = CZTBoxDottedRing(*this).GetAllDottedCount();
                if (GetDottedLineAreaSize().cy > boxDotListLeast && count > 0 &&
                    rect.Height() > boxDotListLeast) {
                    const int row = int(std::floor((point.y - rect.top) * count / rect.Height()));
                    info->m_dotReportRow = std::clamp(row, 0, count - 1);
                }
                return info;
            }
        }
        const CChartStyle style = boxHitChartStyle(chart);
        for (bool up : {false, true}) {
            if (!(up ? m_upDrill : m_downDrill))
                continue;
            const EHitTestType drill = up ? htUpDrill : htDownDrill;
            bool hit = boxHitHolds(SymbolGeometry().GetDrillRect(up, viewInfo), point);
            if (!hit && style.m_drillLabelType != CChartStyle::dltNone)
                hit = boxHitHolds(SymbolGeometry().GetDrillLabelRect(up, viewInfo, style, false),
                                  point) ||
                      boxHitHolds(SymbolGeometry().GetDrillLabelRect(up, viewInfo, style, true),
                                  point);
            if (hit) {
                info->SetType(drill);
                return info;
            }
        }
        if (HasComment() && boxHitHolds(Rects().GetCommentRect(viewInfo), point)) {
            info->SetType(htCommentMark);
            return info;
        }
    }
    const int selectionType = boxHitSelectionType(viewInfo);
    if (IsMultiRecord()) {
        auto recordHit = [&](CZTBox *record) {
            auto *child = new CMRBChildHitTestInfo;
            child->m_record = record;
            child->m_innerType =
                record->FieldHits().GetLabelElHitTestType(*child, selectionType, point);
            delete info;
            return child;
        };
        if (!IsMRBInnerBox() && boxHitHolds(Rects().GetFirstSubBoxRect(), point))
            return recordHit(this);
        for (CZTBox *record : GetMRBChildList())
            if (boxHitHolds(Rects().GetMRBChildRect(static_cast<CZTMRBInnerBox *>(record)), point))
                return recordHit(record);
    }
    info->SetType(FieldHits().GetLabelElHitTestType(*info, selectionType, point));
    return info;
}

CZTBoxFieldHits CZTBox::FieldHits()
{
    return CZTBoxFieldHits(*this);
}

EHitTestType CZTBoxFieldHits::GetLabelElHitTestType(CBoxHitTestInfo &info, int selectionType,
                                                    const CDPoint &point)
{
    CZTLabel *label = GetFieldOrLabel(point, &info.m_elementRect, false, nullptr);
    info.m_element = label;
    if (!label)
        return htBody;
    info.m_hotSpotId = label->GetHotSpotID();
    if (label->GetType() != zteField)
        return label->GetType() == boxPlainLabelType ? htText : htBody;
    const int fieldType = static_cast<CZTField *>(label)->GetFieldType();
    if (selectionType == 3) {
        if (fieldType == boxPictureFieldType)
            return htPicture;
        info.m_element = nullptr;
        return htBody;
    }
    // A field acts as a link only in a box with link fields whose model field's definition
    // marks it as a hyperlink.
    if (m_box.IsLinkFields() && static_cast<CZTField *>(label)->IsLinkField())
        return htLink;
    return fieldType == boxPictureFieldType ? htPicture : htText;
}

CZTLabel *CZTBoxFieldHits::GetFieldOrLabel(const CDPoint &point, CDRect *rect, bool fieldsOnly,
                                           CZTBoxLayoutInfo *info)
{
    if (!info)
        info = m_box.shownLayout();
    if (!info)
        return nullptr;
    CDPoint boxPos, textPos;
    CDSize boxSize, textSize;
    m_box.GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    for (CZTBoxElement *element : info->GetElementList()) {
        if (!element || !element->IsHitTestElement())
            continue;
        const CDPoint cell = info->GetCellOrigin(element, boxPos, textPos, boxSize);
        if (element->GetType() == zteSubBox) {
            auto *subBox = static_cast<CZTSubBox *>(element);
            CZTSubBoxLayoutInfo *inner = subBox->GetSubBoxLayoutInfo();
            const CDRect cellRect(cell, subBox->GetSize());
            if (!inner || !boxHitHolds(cellRect, point))
                continue;
            if (CZTLabel *found = GetFieldOrLabel(point, rect, fieldsOnly, inner))
                return found;
            continue;
        }
        auto *label = static_cast<CZTLabel *>(element);
        const CDSize cellSize = label->GetCellSize();
        // A cell the layout gave no size to does not narrow the search.
        if ((cellSize.cx > 0 || cellSize.cy > 0) && !boxHitHolds(CDRect(cell, cellSize), point))
            continue;
        if (fieldsOnly && label->GetType() != zteField)
            continue;
        const CDPoint origin = label->GetOrigin();
        const CDRect own(CDPoint(cell.x + origin.x, cell.y + origin.y), label->GetTextSize());
        if (!boxHitHolds(own, point))
            continue;
        if (rect)
            *rect = own;
        return label;
    }
    for (CZTBox *record : m_box.GetMRBChildList())
        if (CZTLabel *found = record->FieldHits().GetFieldOrLabel(point, rect, fieldsOnly, nullptr))
            return found;
    return nullptr;
}

CZTField *CZTBoxFieldHits::GetField(const CDPoint &point, CDRect *rect)
{
    CZTLabel *label = GetFieldOrLabel(point, rect, true, nullptr);
    return label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
}

CDRect CZTBox::GetFieldRect(CZTLabel *label)
{
    if (!label)
        return {};
    CDPoint cell;
    if (CZTBoxLayoutInfo *info = label->GetBoxLayoutInfo()) {
        CDPoint boxPos, textPos;
        CDSize boxSize, textSize;
        GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
        cell = info->GetCellOrigin(label, boxPos, textPos, boxSize);
    }
    const CDPoint origin = label->GetOrigin();
    return {CDPoint(cell.x + origin.x, cell.y + origin.y), label->GetTextSize()};
}

namespace {
/// The left and middle of the box's field text with the smallest middle (`lowest` false) or
/// the largest; the first field met wins a tie.
CDPoint hitFieldLine(CZTBox &box, bool lowest)
{
    std::optional<CDPoint> kept;
    if (CZTBoxLayoutInfo *info = box.GetBoxLayoutInfo()) {
        CDPoint boxPos, textPos;
        CDSize boxSize, textSize;
        box.GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
        for (CZTBoxElement *element : info->GetElementList()) {
            if (!element || element->GetType() != zteField || element->IsAboveOrBelow())
                continue;
            const auto *field = static_cast<CZTField *>(element);
            const CDPoint cell = info->GetCellOrigin(field, boxPos, textPos, boxSize);
            const CDPoint origin = field->GetTextOrigin();
            const CDRect rect(CDPoint(cell.x + origin.x, cell.y + origin.y), field->GetTextSize());
            const double middle = rect.top + rect.Height() * 0.5;
            if (!kept || (lowest ? middle > kept->y : middle < kept->y))
                kept = CDPoint(rect.left, middle);
        }
    }
    if (kept)
        return *kept;
    const CDRect border = box.GetBorderRect(false);
    return {border.left, border.top + border.Height() * 0.5};
}
} // namespace

CDPoint CZTBoxFieldHits::GetTopFieldPosition()
{
    return hitFieldLine(m_box, false);
}

CDPoint CZTBoxFieldHits::GetBottomFieldPosition()
{
    return hitFieldLine(m_box, true);
}

bool CZTBox::GetSelInfo(CSelectionInfo &info)
{
    const CZTSelection *selection = info.m_selection;
    CZTBox *checked = nullptr;
    if (selection && selection->GetSelectionType() == 4) {
        info.m_kind = CSelectionInfo::wholeBoxMark;
        if (IsMRBInnerBox()) {
            info.m_rect = GetRect(false);
            checked = static_cast<CZTMRBInnerBox *>(this)->GetMRBHeadBox();
        } else {
            info.m_rect = Rects().GetFirstSubBoxRect();
            checked = this;
        }
    } else if (IsMRBInnerBox()) {
        if (!selection || selection->GetCount() != 1)
            return false;
        info.m_kind = CSelectionInfo::wholeBoxMark;
        info.m_rect = GetRect(false);
        checked = static_cast<CZTMRBInnerBox *>(this)->GetMRBHeadBox();
    } else {
        info.m_rect = GetRect(false);
        return true;
    }
    if (checked && checked->IsTruncated()) {
        const double right = checked->GetInnerRect(nullptr).right;
        if (right < info.m_rect.right)
            info.m_rect.right = right;
    }
    return true;
}

bool CZTBox::IsSelectable()
{
    return GetRecord() && IsHitPosition();
}

} // namespace kvx
