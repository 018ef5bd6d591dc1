// The scenario's making of the persons of new records (Hierarchy/RecordPersonMaking.h).

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/RecordPersonMaking.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Smorvale/Model/XChChart.h"

namespace kvx {

std::int32_t record_person_making::CreatePersonFor(CHierarchy &hierarchy, XPtr<XChPerson> *person)
{
    // Every new record makes its person: the engine's own scenario is asked directly.
    if (auto *own = ExactCast<CScenario>(hierarchy.GetHolder()))
        return own->GetId() != -1 ? own->CreatePerson(person) : -1;
    XPtr<XChScenario> scenario;
    if (hierarchy.GetScenario(&scenario) != -1 && scenario)
        return scenario->CreatePerson(person);
    return -1;
}

} // namespace kvx
