// CZentrelViewBase's selection helpers: elements and model objects added to the selection
// (what a master page shows of the chart's structure is never selected), the question of one
// element, and the count of the selected boxes for the status bar.

#include "Sharvel/View/ZentrelViewBase.h"

#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <vector>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration viewBaseTexts(kSharvelModuleName,
                                                          {{6703, "%d of %d boxes selected"}});

/// The element kinds a master page never selects: boxes, connector segments, auxiliary lines.
constexpr int viewBaseMasterSkipped = zteBox | zteConnectorSegment | zteAuxLine;

/// Every position of the sub-chart, as the engine's walk of the sub-chart meets them, but the
/// sub-chart's root: the node the top boxes hang from, which no box shows.
int viewBaseCountPositions(XChSubChart *subChart)
{
    CSubChart *own = CSubChart::Of(subChart);
    if (!own)
        return 0;
    int count = 0;
    own->ForEachPosition([](XChPosition *, void *data) { ++*static_cast<int *>(data); }, &count,
                         false, false);
    return own->GetLayoutRoot() ? count - 1 : count;
}

/// The text with its first two "%d" replaced by the numbers in order (a translated text is
/// never used as a format of its own).
QString viewBaseFormatCounts(QString text, int first, int second)
{
    qsizetype at = 0;
    for (int number : {first, second}) {
        at = text.indexOf(QLatin1String("%d"), at);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        text.replace(at, 2, digits);
        at += digits.size();
    }
    return text;
}

} // namespace

void CZentrelViewBase::SelectElements(const CZTElementList &elements, bool clear)
{
    CZTSelection *selection = GetSelection();
    if (!selection)
        return;
    CZTSelChanger changer(this, false);
    CZTViewUpdator updator(this);
    if (clear)
        ClearSelection(false, true, false);
    CZTElement *previous = selection->GetActiveElement();
    const bool masterPage = GetMasterPageMode();
    for (CZTElement *element : elements) {
        if (!element || (masterPage && (element->GetType() & viewBaseMasterSkipped) != 0))
            continue;
        selection->AddElement(element);
    }
    if (selection->IsShowSelection()) {
        RedrawElement(previous);
        RedrawElements(elements);
    }
}

void CZentrelViewBase::SelectElements(const nmZTUI::View::CXObjList &objects, bool clear)
{
    CTessarin *chart = GetTessarin();
    if (!GetSelection() || !chart)
        return;
    const bool masterPage = GetMasterPageMode();
    CZTElementList elements;
    for (XObj *object : objects.Objects()) {
        if (!object)
            continue;
        if (masterPage &&
            (dynamic_cast<XChPosition *>(object) || dynamic_cast<XChAuxLine *>(object) ||
             dynamic_cast<XChConnector *>(object)))
            continue;
        if (CZTElement *element = chart->Finder().Find(object, true))
            elements.AddTail(element);
    }
    SelectElements(elements, clear);
}

bool CZentrelViewBase::IsSelected(const CZTElement *element) const
{
    const CZTSelection *selection = GetSelection();
    return selection && element && selection->IsSelect(element);
}

QString CZentrelViewBase::GetCountBoxIndStr() const
{
    XChSubChart *subChart = GetXSubChart();
    const CZTSelection *selection = GetSelection();
    if (!subChart || !selection || selection->GetSelectionType() != CZTSelection::stElements)
        return {};
    int boxes = 0;
    for (CZTElement *element : selection->GetSelectionList())
        if (element && element->GetType() == zteBox)
            ++boxes;
    return viewBaseFormatCounts(sharvelString(kCountBoxesString), boxes,
                                viewBaseCountPositions(subChart));
}

} // namespace kvx
