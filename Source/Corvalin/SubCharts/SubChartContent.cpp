// What of its chart a sub-chart shows besides its boxes: the drawings anchored to it or to one
// of its boxes, and the auxiliary lines whose two ends both have a box in it.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <vector>

namespace kvx {

namespace sub_chart_content {

/// The anchor mode of a drawing tied to a sub-chart.
constexpr std::int32_t anchoredToSubChart = 256;

/// The chart's children of `classId` that `keep` accepts, as a list; null (false) for none.
template <class Keep>
bool subChartContentList(CDataUnknown *chart, int classId, Keep keep, XPtr<XIterator> *out)
{
    XPtr<XIterator> local;
    XPtr<XIterator> &result = out ? *out : local;
    result.Release();
    XPtr<XIterator> all;
    if (chart)
        chart->GetChildren(classId, &all);
    std::vector<XObj *> kept;
    if (all)
        all->Reset();
    XPtr<XObj> element;
    while (all && all->Next(element)) {
        CDataUnknown *object = element->AsDataUnknown();
        if (object && keep(object))
            kept.push_back(element.Get());
    }
    if (kept.empty())
        return false;
    auto *list = new CStdListIterator;
    for (XObj *object : kept)
        list->append(object);
    list->xiRestart();
    result.Assign(list);
    return true;
}

} // namespace sub_chart_content

using namespace sub_chart_content;
namespace support = sub_chart_support;

void CSubChart::GetChartDrawings(XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (CDataUnknown *owner = chart())
        owner->GetChildren(ciDrawing, out);
    else
        out->Release();
}

bool CSubChart::GetDrawings(XPtr<XIterator> *out)
{
    XObj *self = static_cast<XDataUnknown *>(this);
    auto anchoredHere = [this, self](CDataUnknown *drawing) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
        if (!drawing->GetProp(&style, false) || !(style.m_members & CDrawingStyle::mAnchor))
            return false;
        if (style.m_anchorMode == anchoredToSubChart)
            return style.m_anchor.Get() == self;
        if (style.m_anchorMode != drawingAnchoredToPosition)
            return false;
        auto *position = dynamic_cast<XChPosition *>(style.m_anchor.Get());
        XPtr<XObj> holder;
        return position && position->GetSubChart(&holder) && holder.Get() == self;
    };
    return subChartContentList(chart(), ciDrawing, anchoredHere, out);
}

void CSubChart::GetShownDrawings(XPtr<XIterator> *out)
{
    if (support::InDesignMode(this))
        GetChartDrawings(out);
    else
        GetDrawings(out);
}

bool CSubChart::GetAuxLines(XPtr<XIterator> *out)
{
    auto bothEndsHere = [this](CDataUnknown *line) {
        XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstPosition |
                                           CAuxLineStyle::mSecondPosition);
        if (!line->GetProp(&style, false))
            return false;
        for (const XPtr<XObj> &end : {style.m_firstPosition, style.m_secondPosition}) {
            // An end names its record, or a box whose record stands for the end.
            XPtr<XChRecord> record;
            auto *box = dynamic_cast<XChAuxBox *>(end.Get());
            if (auto *recordBox = dynamic_cast<XChRecordBox *>(end.Get());
                !box && recordBox && recordBox->GetRecord(&record))
                box = dynamic_cast<XChAuxBox *>(record.Get());
            if (!box || !box->GetBoxInSubChart(this))
                return false;
        }
        return true;
    };
    return subChartContentList(chart(), ciAuxLine, bothEndsHere, out);
}

} // namespace kvx
