#include "ZentrelClient/Controllers/PropListDefaults.h"

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProperty.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartBoxesFormat.h"
#include "ZentrelClient/Controllers/ConnectorDefault.h"

#include <vector>

namespace kvx {
namespace {

/// The drawing type whose defaults new auxiliary lines read.
constexpr int kAuxLineDefaults = -1;

/// The properties of `list`, in its order; the drawing style (a drawing's place) is never a
/// default.
std::vector<XProperty *> looksOf(CStdPropList &list)
{
    std::vector<XProperty *> looks;
    if (!list.xiRestart())
        return looks;
    for (XPtr<XObj> element; list.Next(element);)
        if (XProperty *property = element ? element->AsProperty() : nullptr;
            property && property->GetPropId() != xpDrawingStyle)
            looks.push_back(property);
    list.xiRestart();
    return looks;
}

/// Every look of `looks` as the drawing default of each of `types` that holds its kind.
bool keepForDrawings(CChartDefaults &defaults, const std::vector<XProperty *> &looks,
                     std::initializer_list<int> types)
{
    bool kept = false;
    for (XProperty *look : looks)
        for (int type : types)
            kept = defaults.SetDrawingDefaultProp(type, look) || kept;
    return kept;
}

} // namespace

CPropListDefaults::SFor CPropListDefaults::Of(const CZTSelection *selection, bool selectionScope)
{
    SFor target;
    // Floating text objects or line labels selected alone: a wider scope formats those of the
    // sub-chart or the chart, not its boxes, and the defaults are kept for them alike.
    if (!selectionScope && selection && selection->IsLineLabelsOnly()) {
        target.lineLabels = true;
        return target;
    }
    if (!selectionScope && selection && selection->IsFreeBoxes() && !selection->IsPositions()) {
        target.textDrawings = true;
        return target;
    }
    if (!selectionScope || !selection) {
        target.boxes = true;
        target.auxLines = true;
        target.connectors = true;
        return target;
    }
    const std::uint64_t holds = selection->AnalizeSelectionObjects(0);
    target.boxes = (holds & CZTSelection::amBox) != 0;
    target.comments = (holds & CZTSelection::amComment) != 0;
    target.lineLabels = (holds & CZTSelection::amLineLabel) != 0;
    target.freeLines = (holds & CZTSelection::amLine) != 0;
    target.textDrawings =
        (holds & (CZTSelection::amDrawingBox | CZTSelection::amFreeText | CZTSelection::amText |
                  CZTSelection::amDate | CZTSelection::amPicture)) != 0;
    target.auxLines = selection->IsAuxLines();
    target.connectors = selection->IsConnectors();
    return target;
}

bool CPropListDefaults::Keep(CZTModel &model, XChart *xchart, XProject *project,
                             CStdPropList &list, int which, const SFor &target, void *origin)
{
    CChart *chart = xchart ? CChart::Of(static_cast<XObj *>(xchart)) : nullptr;
    if (!chart)
        return false;
    if ((which & all) == 0)
        which = all;
    const std::vector<XProperty *> looks = looksOf(list);
    if (looks.empty())
        return false;
    CChartDefaults defaults(*chart);
    bool kept = false;
    if (which & lines) {
        if (target.freeLines)
            kept = keepForDrawings(defaults, looks, {CDrawing::typeLine}) || kept;
        if (target.auxLines)
            kept = keepForDrawings(defaults, looks, {kAuxLineDefaults}) || kept;
        if (target.connectors)
            kept = CConnectorDefault::Set(&model, xchart, looks, origin) || kept;
    }
    if (which & boxes) {
        if (target.textDrawings)
            kept = keepForDrawings(defaults, looks,
                                   {CDrawing::typeBox, CDrawing::typeFreeText, CDrawing::typeLabel,
                                    CDrawing::typeDate, CDrawing::typePicture}) ||
                   kept;
        if (target.comments)
            kept = keepForDrawings(defaults, looks, {CDrawing::typeComment}) || kept;
        if (target.lineLabels)
            kept = keepForDrawings(defaults, looks, {CDrawing::typeLineLabel}) || kept;
        if (target.boxes)
            kept = CChartBoxesFormat::KeepDefaults(xchart, project, list, true, false) || kept;
    }
    if (which & texts) {
        if (target.textDrawings)
            kept = keepForDrawings(defaults, looks, {CDrawing::typeLabel}) || kept;
        if (target.comments)
            kept = keepForDrawings(defaults, looks, {CDrawing::typeComment}) || kept;
        if (target.lineLabels)
            kept = keepForDrawings(defaults, looks, {CDrawing::typeLineLabel}) || kept;
        if (target.boxes)
            kept = CChartBoxesFormat::KeepDefaults(xchart, project, list, false, true) || kept;
    }
    return kept;
}

} // namespace kvx
