// The property copier's copy of a whole drawing: its own look and value, then what it holds
// (a legend with its items bound to the destination chart's rules, a table cell by cell, or
// the text of a comment).

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace prop_copier_drawing {

using CLegendItemStyleProp = CPropT<CDrawingLegendItemStyle, xpDrawingLegendItemStyle>;

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object)) : nullptr;
}

/// The rule set of the chart that holds `drawing` (its own, else its hierarchy's); null when
/// there is none.
XPtr<CDataUnknown> rulesOf(CDrawing *drawing)
{
    CChart *chart = ChartHolding(drawing);
    if (!chart)
        return {};
    CDataUnknown *chartObject = chart;
    XPtr<XIterator> own;
    chartObject->GetChildren(ciClamping, &own);
    if (own)
        own->xiRestart();
    XPtr<XObj> rules;
    if (own && own->Next(rules) && rules && rules->AsDataUnknown())
        return XPtr<CDataUnknown>(rules->AsDataUnknown());
    XPtr<XChHierarchy> hierarchy;
    if (chart->GetHierarchy(&hierarchy) < 0 || !hierarchy)
        return {};
    if (hierarchy->GetClamping(&rules) < 0 || !rules)
        return {};
    return XPtr<CDataUnknown>(rules->AsDataUnknown());
}

/// The rule item of `rules` that stands for `sourceRule`: the one of the same id, or the
/// first whose value equals the source rule's.
XPtr<XObj> matchingRule(CDataUnknown *rules, XObj *sourceRule, bool sameRules)
{
    CDataUnknown *source = sourceRule ? sourceRule->AsDataUnknown() : nullptr;
    if (!rules || !source)
        return {};
    XPtr<XObj> found;
    if (sameRules) {
        if (rules->FindChild(ciClampingItem, source->GetId(), &found))
            return found;
        return {};
    }
    XVariant wanted;
    source->GetValue(wanted);
    XPtr<XIterator> items;
    rules->GetChildren(ciClampingItem, &items);
    if (items)
        items->xiRestart();
    XPtr<XObj> item;
    while (items && items->Next(item)) {
        CDataUnknown *candidate = item ? item->AsDataUnknown() : nullptr;
        XVariant value;
        if (candidate && candidate->GetValue(value) && value == wanted)
            return item;
    }
    return {};
}

void copyLegend(CPropCopier &copier, CDrawingLegend &dest, CDrawingLegend &src, CDataUnknown *rules,
                bool sameRules)
{
    while (!dest.Items().empty()) {
        XPtr<CDrawingLegendItem> first = dest.Items().front();
        if (!dest.RemoveItem(first.Get()))
            break; // an item the legend will not give up: stop rather than loop
    }
    copier.fullcpy(&dest, &src);
    const std::vector<XPtr<CDrawingLegendItem>> sourceItems = src.Items();
    for (const XPtr<CDrawingLegendItem> &sourceItem : sourceItems) {
        XPtr<XChDrawingLegendItem> added;
        if (!dest.AddItem(&added) || !added)
            continue;
        copier.fullcpy(added.Get(), sourceItem.Get());
        CDrawingLegendItemStyle style(CDrawingLegendItemStyle::AllMembers);
        if (!sourceItem->GetStyle(style) || !style.m_members || !style.m_reference)
            continue;
        XPtr<XObj> rule = matchingRule(rules, style.m_reference.Get(), sameRules);
        XProject *project = XGetProject(added.Get());
        if (!rule || !project)
            continue; // the item keeps the look the full copy gave it
        XPtr<CLegendItemStyleProp> bound(new CLegendItemStyleProp());
        bound->m_members = CDrawingLegendItemStyle::AllMembers;
        bound->m_flags = style.m_flags;
        bound->m_reference = rule;
        project->ExecuteCommand(XCommand(added.Get(), bound.Get()));
    }
}

void copyTable(CPropCopier &copier, CDrawingTable &dest, CDrawingTable &src)
{
    copier.fullcpy(&dest, &src);
    CDrawingTableStyle style(CDrawingTableStyle::mRowCount | CDrawingTableStyle::mColumnCount);
    if (!src.GetStyle(style))
        return;
    for (int row = style.m_rowCount - 1; row >= 0; --row) {
        for (int column = style.m_columnCount - 1; column >= 0; --column) {
            CDrawingTableItem *from = src.CellAt(row, column);
            CDrawingTableItem *to = dest.CellAt(row, column);
            if (from && to)
                copier.fullcpy(asObj(to), asObj(from));
        }
    }
}

} // namespace prop_copier_drawing

void CPropCopier::drawingcpy(CDrawing *dest, CDrawing *src, bool sameRules)
{
    if (!dest || !src || dest == src)
        return;
    if (ChartHolding(dest) && ChartHolding(dest) == ChartHolding(src))
        sameRules = true;
    // One undo step in the destination for the drawing and everything it holds.
    XChProject *project = model_services::ChartProjectOf(static_cast<CDataUnknown *>(dest));
    CDoingScope step(project);
    fullcpy(dest, src);
    CDrawingLegend *destLegend = dest->Legend();
    CDrawingTable *destTable = dest->Table();
    if (destLegend) {
        if (CDrawingLegend *srcLegend = src->Legend())
            prop_copier_drawing::copyLegend(*this, *destLegend, *srcLegend,
                                            prop_copier_drawing::rulesOf(dest).Get(), sameRules);
    } else if (destTable) {
        if (CDrawingTable *srcTable = src->Table())
            prop_copier_drawing::copyTable(*this, *destTable, *srcTable);
    } else if (dest->Type() == CDrawing::typeComment && src->Type() == CDrawing::typeComment &&
               project) {
        XVariant text;
        src->GetValue(text);
        project->ExecuteCommand(XCommand(prop_copier_drawing::asObj(dest), text));
    }
}

} // namespace kvx
