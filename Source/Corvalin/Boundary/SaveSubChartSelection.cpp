#include "Corvalin/Boundary/SaveSubChartSelection.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/StoredDrawingPlace.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XSaveChoice.h"

#include <cstdint>
#include <cstring>

namespace kvx {

namespace {

void savedSelectionAddPosition(XChPosition *position, void *data)
{
    if (position)
        static_cast<CStdListIterator *>(data)->append(static_cast<XObj *>(position));
}

} // namespace

CSaveSubChartSelection::CSaveSubChartSelection(XSaveChoice *choice)
    : m_items(new CStdListIterator)
    , m_choice(choice)
{
    XObj *top = choice ? choice->getTopChoice() : nullptr;
    CDataUnknown *data = top ? top->AsDataUnknown() : nullptr;
    m_subChart = data ? data->AsSubChart() : nullptr;
    if (m_subChart)
        collect();
    m_items->Reset();
}

CSaveSubChartSelection::~CSaveSubChartSelection() = default;

XChSubChart *CSaveSubChartSelection::GetSubChart()
{
    return m_subChart.Get();
}

void CSaveSubChartSelection::collect()
{
    // The positions only of a sub-chart that its chart lists as one of its own.
    CChart *ownChart = m_subChart->OwnerChart();
    if (ownChart && ownChart->FindSubChart2(m_subChart->GetId(), nullptr))
        m_subChart->ForEachPosition(&savedSelectionAddPosition, m_items.Get(), true, true);
    XPtr<XIterator> drawings;
    if (m_subChart->GetDrawings(&drawings))
        append(drawings.Get());
    XPtr<XIterator> auxLines;
    if (m_subChart->GetAuxLines(&auxLines))
        append(auxLines.Get());
}

void CSaveSubChartSelection::append(XIterator *objects)
{
    if (!objects)
        return;
    objects->Reset();
    XPtr<XObj> object;
    while (objects->Next(object)) {
        if (object)
            m_items->append(object.Get());
    }
}

int CSaveSubChartSelection::GetDrawingFlags(XObj *drawing, bool)
{
    return StoredDrawingPlaceOf(drawing).flags;
}

void CSaveSubChartSelection::GetDrawingRect(double rect[4], XObj *drawing, bool)
{
    const CStoredDrawingPlace place = StoredDrawingPlaceOf(drawing);
    std::memcpy(rect, place.rect, sizeof(place.rect));
}

} // namespace kvx
