#include "Corvalin/Position/PositionConnectors.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"

namespace kvx {

int CPositionConnectors::MakeFor(CPosition &box)
{
    CDataFactory *factory = model_services::FactoryOf(&box);
    if (!factory || factory->IsReadingRecords() || box.IsReplaying())
        return 0;
    int made = 0;
    for (int id = 0; id < count; ++id) {
        XPtr<XObj> held;
        if (box.FindConnector(id, &held) && held)
            continue;
        if (factory->CreateObject(&box, ciConnector, id, nullptr))
            ++made;
    }
    return made;
}

} // namespace kvx
