// The scenarios' answer to what a person asks of the scenario that holds it (declared with
// the persons, Persons/PersonLinks.h).

#include "Corvalin/Persons/PersonLinks.h"

#include "Corvalin/Persons/StagingParents.h"
#include "Corvalin/Scenarios/Scenario.h"

#include <typeinfo>

namespace kvx::person_links {

XStagingParents *StagingParentsOf(CDataUnknown *scenario)
{
    if (!scenario)
        return nullptr;
    // Every person's first link asks this: the engine's scenario without a run-time cast.
    if (typeid(*scenario) == typeid(CScenario))
        return static_cast<CScenario *>(scenario);
    return dynamic_cast<XStagingParents *>(scenario);
}

} // namespace kvx::person_links
