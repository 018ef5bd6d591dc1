#include "Corvalin/Drawings/StoredDrawingPlace.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

namespace {

// Takes the rectangle and the flag byte from a drawing's records.
class CDrawingPlaceReader final : public XAction
{
public:
    explicit CDrawingPlaceReader(CStoredDrawingPlace &place)
        : m_place(place)
    {}
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (!data)
            return;
        if (tag == CDrawing::tagRect && count == 4)
            std::memcpy(m_place.rect, data, sizeof(m_place.rect));
        else if (tag == CDrawing::tagFlags)
            m_place.flags = static_cast<std::uint8_t>(*static_cast<const std::uint16_t *>(data));
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    CStoredDrawingPlace &m_place;
};

} // namespace

CStoredDrawingPlace StoredDrawingPlaceOf(XObj *drawing)
{
    CStoredDrawingPlace place;
    if (CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr) {
        CDrawingPlaceReader reader(place);
        data->WriteFields(reader);
    }
    return place;
}

} // namespace kvx
