// The chart view's select targets: the groups of elements the Select commands replace the
// selection by (all, peers, branches, direct reports, managers, connecting lines, ...) and the
// list builders behind them, which other views share.

#include "TessarinEdit/View/ZTView.h"

#include "Corvalin/Position/Position.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/SimilarFormat.h"
#include "TessarinEdit/View/ZTObjLists.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <optional>
#include <unordered_set>

namespace kvx {

namespace {

/// Whether a box that is no co-manager manages somebody: it has children, or its branch goes
/// on in a sub-chart.
bool ztTargetsManages(CZTBox *box)
{
    return box->HasChilds() || box->GetChildSubChart();
}

/// For a co-manager box, the number of reports its group has (subordinates and assistants of
/// the group its position belongs to); none when its position belongs to no group.
std::optional<int> ztTargetsGroupReports(CZTBox *box)
{
    CPosition *position = CPosition::Of(box->GetRecord());
    XPtr<XChPosition> group;
    CPosition *groupBox =
        position && position->GetCoManagerBox(&group) ? CPosition::Of(group.Get()) : nullptr;
    if (!groupBox)
        return std::nullopt;
    int assistants = 0;
    const int subordinates = groupBox->GetSubordinateCount(&assistants);
    return subordinates + assistants;
}

bool ztTargetsBoxTest(CZTSelection::SelectTargetEnum target, CZTBox *box,
                      const CZTSimilarFormat *similar)
{
    switch (target) {
    case CZTSelection::selAll:
        return true;
    case CZTSelection::selEmployers:
        return box->IsHitPosition();
    case CZTSelection::selAssistants:
        return box->GetPositionKind() == zpkAssistant;
    case CZTSelection::selCoManagers:
        return box->GetPositionKind() == zpkCoManager;
    // A co-manager manages the reports of its whole group, not its own children.
    case CZTSelection::selManagers:
        if (box->GetPositionKind() == zpkCoManager) {
            const std::optional<int> reports = ztTargetsGroupReports(box);
            return reports && *reports > 0;
        }
        return ztTargetsManages(box);
    case CZTSelection::selNoneManagers:
        if (box->GetPositionKind() == zpkCoManager) {
            const std::optional<int> reports = ztTargetsGroupReports(box);
            return reports && *reports == 0;
        }
        return !ztTargetsManages(box);
    case CZTSelection::selHiddenBoxes:
        return box->IsHiddenBox();
    case CZTSelection::selSimilarFormatting:
        return similar && similar->IsSimilar(box);
    case CZTSelection::selLockedBoxes:
        return box->IsLockedBox();
    case CZTSelection::selMultiRecordBoxes:
        return box->IsMultiRecord();
    case CZTSelection::selSingleRecordBoxes:
        return !box->IsMultiRecord();
    default:
        return false;
    }
}

bool ztTargetsIsBoxTarget(CZTSelection::SelectTargetEnum target)
{
    return target == CZTSelection::selAll ||
           (target >= CZTSelection::selEmployers && target <= CZTSelection::selHiddenBoxes) ||
           (target >= CZTSelection::selSimilarFormatting &&
            target <= CZTSelection::selSingleRecordBoxes);
}

/// Text-bearing shapes: free boxes of drawing kind 3 or 4.
bool ztTargetsIsTextShape(CZTFreeObj *object)
{
    CDrawing *drawing = object->GetXDrawing();
    const int kind = drawing ? CDrawingStyleReaders::Kind(drawing) : 0;
    return kind == 3 || kind == dkText;
}
} // namespace

void CZTSelectView::OnSelect(CZTSelection::SelectTargetEnum target)
{
    if (!m_selection)
        return;
    CZTSelChanger changer(&View(), false);
    CZTViewUpdator updator(&View());
    CZTElement *active = m_selection->GetActiveElement();
    CZTBoxList selectedBoxes;
    if (target == CZTSelection::selDirectReports || target == CZTSelection::selAnchoredObjects ||
        target == CZTSelection::selBranch)
        m_selection->GetBoxList(selectedBoxes, false);
    ClearSelection(false, true, true);
    CZTElementList list;
    GetObjList(list, target, active, &selectedBoxes);
    for (CZTElement *element : list) {
        auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element)
                                                            : nullptr;
        if (!element || (box && box->IsIntermediate()) || m_selection->IsSelect(element))
            continue;
        m_selection->AddElement(element, true);
    }
    RedrawSelection(false);
    setFocus();
}

void CZTSelectView::GetObjList(CZTElementList &out, CZTSelection::SelectTargetEnum target,
                               CZTElement *activeElement, CZTBoxList *selectedBoxes)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    auto *activeBox = dynamic_cast<CZTBox *>(activeElement);
    const bool master = View().GetMasterPageMode();
    using T = CZTSelection;

    // Free objects.
    if (target == T::selAll || target == T::selShapes || target == T::selFreeImages ||
        target == T::selBackgroundLines || target == T::selTextShapes ||
        target == T::selBackgroundObjects || target == T::selLineLabels) {
        for (CZTFreeObj *object :
             master ? chart->PageState().GetFreeMPObjList() : chart->Items().GetFreeObjList()) {
            if (!object)
                continue;
            switch (target) {
            case T::selShapes:
            case T::selFreeImages:
                if (dynamic_cast<CZTFreeObjBox *>(object) && object->GetXObj() &&
                    object->IsPicture() == (target == T::selFreeImages))
                    out.AddTail(object);
                break;
            case T::selTextShapes:
                if (dynamic_cast<CZTFreeObjBox *>(object) && object->GetXObj() &&
                    ztTargetsIsTextShape(object))
                    out.AddTail(object);
                break;
            case T::selBackgroundLines:
                if (dynamic_cast<CZTFreeObjLine *>(object))
                    out.AddTail(object);
                break;
            case T::selLineLabels:
                if (master && dynamic_cast<CZTFreeObjLine *>(object))
                    if (CZTLineLabel *label = object->GetLineLabel())
                        out.AddTail(label);
                break;
            default:
                if (object->GetType() != zteComment)
                    out.AddTail(object);
                break;
            }
        }
    }
    // Auxiliary lines and labels: not on a master page.
    if (!master && (target == T::selAll || target == T::selAuxLines ||
                    target == T::selBackgroundObjects))
        for (CZTAuxLine *line : chart->Items().GetAuxLineList())
            if (line)
                out.AddTail(line);
    // Labels: the chart's, then those of auxiliary lines and of free lines.
    if (!master && (target == T::selAll || target == T::selLineLabels)) {
        for (CZTLineLabel *label : chart->LineLabels().GetLineLabelList())
            if (label)
                out.AddTail(label);
        for (CZTAuxLine *line : chart->Items().GetAuxLineList())
            if (CZTLineLabel *label = line ? line->GetLineLabel() : nullptr)
                out.AddTail(label);
        for (CZTFreeObj *object : chart->Items().GetFreeObjList())
            if (CZTLineLabel *label = object ? object->GetLineLabel() : nullptr)
                out.AddTail(label);
    }
    // Boxes.
    if (ztTargetsIsBoxTarget(target)) {
        // Similar formatting compares with the active box; without one nothing is similar.
        std::optional<CZTSimilarFormat> similar;
        if (target == T::selSimilarFormatting) {
            if (!activeBox)
                return;
            similar.emplace(activeBox);
        }
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 1);
        const CZTSimilarFormat *model = similar ? &*similar : nullptr;
        for (CZTBox *box : boxes)
            if (box && !box->IsIntermediate() && box->GetRecord() &&
                ztTargetsBoxTest(target, box, model))
                out.AddTail(box);
        if (target == T::selAll)
            CZTObjLists::GetConnectLineSegmentList(chart, out, true);
    }
    switch (target) {
    case T::selPeers:
        if (activeBox) {
            CZTGroupBox *parent = activeBox->GetParent();
            if (!parent) {
                out.AddTail(activeBox);
                break;
            }
            for (CZTGroupBox *child : parent->GetChildList())
                if (CZTBox *peer = child ? child->AsBox() : nullptr; peer && !peer->IsIntermediate())
                    out.AddTail(peer);
        }
        break;
    case T::selDirectReports:
        CZTObjLists::GetDirectReportList(out, selectedBoxes);
        break;
    case T::selAnchoredObjects:
        CZTObjLists::GetAnchoredObjList(chart, out, selectedBoxes);
        break;
    case T::selPositionsWithAnchored:
        CZTObjLists::GetPositionsWithAnchoredList(chart, out, dynamic_cast<CZTFreeObj *>(activeElement));
        break;
    case T::selBranch:
        CZTObjLists::GetBranchList(out, selectedBoxes);
        break;
    case T::selConnectingLines:
        CZTObjLists::GetConnectLineSegmentList(chart, out, true);
        break;
    case T::selHiddenConnectingLines:
        CZTObjLists::GetConnectLineSegmentList(chart, out, false);
        break;
    case T::selLowestLevel:
        CZTObjLists::GetLowestLevelList(chart, out);
        break;
    default:
        break;
    }
}

} // namespace kvx
