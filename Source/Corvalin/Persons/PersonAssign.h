#pragma once

// Putting a person into a record or a box as one undoable step, for callers outside the model
// (the wizard fills boxes this way). The project runs the change as a set-value command; when
// it refuses, nothing changes and the caller is told nothing.

namespace kvx {
class XChPerson;
class XChPosition;
class XChRecord;
class XProject;
} // namespace kvx

namespace kvxutils {

/// Makes `person` (null: nobody) the person of `record`. Nothing without a record or a project.
void PersonToRecord(kvx::XChPerson *person, kvx::XChRecord *record, kvx::XProject *project);

/// As PersonToRecord for the record `position` shows; nothing for a box without a record.
void PersonToPosition(kvx::XChPerson *person, kvx::XChPosition *position, kvx::XProject *project);

} // namespace kvxutils
