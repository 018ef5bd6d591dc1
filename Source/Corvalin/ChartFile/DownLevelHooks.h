#pragma once

// The chart writer of type 1 (the down-level type, the version 4.1 record layout) writes its
// body and runs its save check through the functions registered here. Both live in a folder
// above this one (ChartDownLevel/); each registers itself while the library loads (a static
// registration object in its own file), so that the chart writer finds them without
// including them. A later registration replaces an earlier one.
//
// Without a registered body writer a down-level save fails (answers 105) rather than writing
// a file that holds no chart; without a registered check the project passes the check.

namespace kvx {
class CProject;
class XIterator;
template <class T> class XPtr;
} // namespace kvx

namespace ZTX {

class CRecordStream;

/// Writes the version 4.1 body of `project`'s current sub-chart into `stream`, between the
/// chart body group's markers. False when the body could not be written at all; a refused
/// record shows in the stream (CRecordStream::Holds) and fails the save at its trailer.
using DownLevelBodyWriter = bool (*)(CRecordStream &stream, kvx::CProject &project);

/// The save check of the down-level type: true, with the save errors handed out through
/// `errors` (may be null), when `project` holds what the version 4.1 layout cannot.
using DownLevelSaveCheck = bool (*)(kvx::CProject &project, kvx::XPtr<kvx::XIterator> *errors);

class CDownLevelBodyRegistration
{
public:
    explicit CDownLevelBodyRegistration(DownLevelBodyWriter write);
};

class CDownLevelCheckRegistration
{
public:
    explicit CDownLevelCheckRegistration(DownLevelSaveCheck check);
};

/// The registered body writer, or null.
DownLevelBodyWriter RegisteredDownLevelBody();
/// The registered save check, or null.
DownLevelSaveCheck RegisteredDownLevelCheck();

} // namespace ZTX
