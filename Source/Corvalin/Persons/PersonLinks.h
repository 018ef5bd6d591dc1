#pragma once

// What a person asks of the hierarchies, records and scenario it is linked to: the
// record-person index a hierarchy keeps, the boxes of a record, and the staging tree of its
// scenario. Persons live below hierarchies and scenarios, so they ask through these calls;
// the hierarchies' folder answers the first ones (Hierarchy/HierarchyPersonLinks.cpp), the
// scenarios' folder the last (Scenarios/ScenarioPersonLinks.cpp). The engine's own objects
// are recognised by their exact type, without a run-time cast: every link of a new person
// asks these.

#include <vector>

namespace kvx {

class CDataUnknown;
class CPosition;
class XChRecord;
class XIterator;
class XStagingParents;
template <class T>
class XPtr;

namespace person_links {

/// The hierarchy that holds `record`; null when there is none.
CDataUnknown *HierarchyOfRecord(XChRecord *record);
/// Whether `object` is one of the engine's hierarchies.
bool IsHierarchy(CDataUnknown *object);
/// The hierarchy notes that the record `recordId` shows the person `personId`.
void NoteRecordPerson(CDataUnknown *hierarchy, int recordId, int personId);
/// The hierarchy forgets the person of the record `recordId`.
void ForgetRecordPerson(CDataUnknown *hierarchy, int recordId);
/// The boxes of the record `recordId` in `hierarchy`; false when it has none.
bool RecordPositions(CDataUnknown *hierarchy, int recordId, XPtr<XIterator> *out);
/// Visits the boxes of the engine's own class of the engine's own `record` in the order it
/// keeps them, by index (a visit may not add boxes); false, and nothing visited, for a record
/// of another kind (ask it for its boxes then).
bool VisitOwnPositions(XChRecord *record, void (*visit)(CPosition &box, void *context),
                       void *context);

/// The staging tree of the scenario `scenario`; null when it keeps none.
XStagingParents *StagingParentsOf(CDataUnknown *scenario);

} // namespace person_links
} // namespace kvx
