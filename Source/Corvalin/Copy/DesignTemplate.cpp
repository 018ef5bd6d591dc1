#include "Corvalin/Copy/DesignTemplate.h"

#include "Corvalin/Drawings/StoredDrawingPlace.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XIterator.h"

#include <cstdint>
#include <cstring>

namespace kvx {

CDesignTemplateBuilder::CDesignTemplateBuilder(XObj *sourceProject, XChSubChart *subChart,
                                               XIterator *items)
    : CCopySelection(sourceProject, this, nullptr)
    , m_subChart(subChart)
    , m_items(items)
{}

CDesignTemplateBuilder::~CDesignTemplateBuilder() = default;

XObj *CDesignTemplateBuilder::GetItems()
{
    return m_items.Get();
}

int CDesignTemplateBuilder::GetDrawingFlags(XObj *drawing, bool)
{
    return StoredDrawingPlaceOf(drawing).flags;
}

void CDesignTemplateBuilder::GetDrawingRect(double rect[4], XObj *drawing, bool)
{
    const CStoredDrawingPlace place = StoredDrawingPlaceOf(drawing);
    std::memcpy(rect, place.rect, sizeof(place.rect));
}

int CDesignTemplateBuilder::Build(XPtr<XProject> *out)
{
    if (m_items) {
        m_items->Reset();
        XPtr<XObj> item;
        while (m_items->Next(item))
            Add(item.Get());
    }
    return Finish(out);
}

} // namespace kvx
