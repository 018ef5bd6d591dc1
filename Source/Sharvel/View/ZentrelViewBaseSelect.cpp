// CZentrelViewBase's selection helpers: elements and model objects added to the selection
// (what a master page shows of the chart's structure is never selected), the question of one
// element, and the count of the selected boxes for the status bar.

#include "Sharvel/View/ZentrelViewBase.h"

#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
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

/// Every position of the sub-chart, counted from its top through the children.
int viewBaseCountPositions(XChSubChart *subChart)
{
    XPtr<XChPosition> top;
    if (!subChart || !subChart->GetTopPosition(&top) || !top)
        return 0;
    int count = 0;
    std::vector<XPtr<XChPosition>> pending{top};
    while (!pending.empty()) {
        XPtr<XChPosition> position = std::move(pending.back());
        pending.pop_back();
        ++count;
        XPtr<XIterator> children;
        if (!position->GetChildren(&children) || !children)
            continue;
        XPtr<XObj> child;
        while (children->Next(child))
            if (auto *below = dynamic_cast<XChPosition *>(child.Get()))
                pending.emplace_back(below);
    }
    return count;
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
        if (CZTElement *element = chart->Find(object, true))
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
