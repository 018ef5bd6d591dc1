#include "Corvalin/Copy/DesignTemplate.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"

#include <cstdint>
#include <cstring>

namespace kvx {

namespace {

// Reads the rectangle and the flag byte a drawing stores.
class CTemplateDrawingPlace final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (!data)
            return;
        if (tag == CDrawing::tagRect && count == 4)
            std::memcpy(rect, data, sizeof(rect));
        else if (tag == CDrawing::tagFlags)
            flags = static_cast<std::uint8_t>(*static_cast<const std::uint16_t *>(data));
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    double rect[4] = {0, 0, 0, 0};
    std::uint8_t flags = 0;
};

CTemplateDrawingPlace templatePlaceOf(XObj *drawing)
{
    CTemplateDrawingPlace place;
    if (CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr)
        data->WriteFields(place);
    return place;
}

} // namespace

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
    return templatePlaceOf(drawing).flags;
}

void CDesignTemplateBuilder::GetDrawingRect(double rect[4], XObj *drawing, bool)
{
    const CTemplateDrawingPlace place = templatePlaceOf(drawing);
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
