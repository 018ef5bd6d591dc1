#pragma once

// How a new record makes the person it shows: through the scenario that holds its hierarchy,
// every new record once. Declared here for the record; the scenarios answer it
// (Scenarios/ScenarioRecordPersons.cpp), the engine's own scenario directly.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CHierarchy;
class XChPerson;

namespace record_person_making {

/// A new person of the scenario holding `hierarchy` into `person`; answers its id, -1 when
/// the hierarchy stands in no scenario (or in one not yet numbered) or none was made.
std::int32_t CreatePersonFor(CHierarchy &hierarchy, XPtr<XChPerson> *person);

} // namespace record_person_making
} // namespace kvx
