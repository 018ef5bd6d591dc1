#pragma once
// nsFind::Utils::SearchAreaByTypeReseter: when the search type is about to become 0 (every
// match selected) while the area is 0 (the entire chart), the area becomes 1 (the active
// sub-chart); the selection area stays.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/FindEnums.h"

namespace nsFind::Utils {

class SearchAreaByTypeReseter final : public BaseDelegate<ESearchType>
{
public:
    SearchAreaByTypeReseter(nsProp::Property<ESearchType> *type,
                            nsProp::Property<ESearchArea> *area)
        : BaseDelegate<ESearchType>(type)
        , m_area(area)
    {}

    bool OnChanging(const ESearchType &, const ESearchType &newType) override
    {
        if (newType == 0 && m_area && m_area->Value() == 0)
            m_area->Set(1);
        return true;
    }

private:
    nsProp::Property<ESearchArea> *m_area;
};

} // namespace nsFind::Utils
