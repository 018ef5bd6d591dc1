#pragma once

// The codes a project keeps as the result of its running step or last command (GetResult),
// shared by the engine's entry points, readers and writers. 0 to 9 are successes or notes (3
// marks a step that is taken back), everything else is a failure that stops the commands that
// follow until the outermost step ends. Callers test a code with IsResultSuccess, never by
// comparing it with 0.

namespace kvx {

enum EProjectResult : int {
    prOk = 0,
    prNoTarget = 1,           ///< a command without any target: nothing to do
    prSaved = 1,              ///< a chart written through the access filter
    prFailed = 10,            ///< the project is unusable, or part of an operation went wrong
    prNoReaderOrWriter = 200, ///< no reader or writer in a read or save command; no password
    prSaveAborted = -1,       ///< a save that ended in an exception
    prWrongArgument = -2,     ///< a target or value of the wrong kind
    prRefused = -4,           ///< not allowed now (inside undo, inside a batch, foreign objects)
    prValueMissing = -5,      ///< the command's value is empty
    prCreationFailed = -6,    ///< an object could not be made
    prNothingToCopy = 1,      ///< a copy whose source yielded no element
    prNoProject = -3,         ///< the object to save belongs to no project
    prNothingToSave = -5,     ///< the save preparation left nothing to save
    prStopped = 11,           ///< stopped by the host, or save errors that were refused
    prNoFileName = 100,       ///< an empty or missing file name
    prNothingToWrite = 103,   ///< a writer got no stream to write
    prFileUnreadable = 104,   ///< the file is missing or cannot be read
    prWriteFailed = 105,      ///< the byte sink failed to write or commit
    prNoMatchingFormat = 106, ///< no reader or writer for the data, or the wrong template type
    prViewerUnreadable = 121, ///< reading a viewer file failed unexpectedly
    prFileTooShort = 135,     ///< a chart file too short to hold its records
    prBrokenRecords = 136,    ///< a chart file whose record structure is broken
    prReadFailed = 137,       ///< a chart file whose reading failed unexpectedly
    prStreamBroken = 180,     ///< an object stream that ends early or is malformed
};

/// The one rule for every result code: 0 to 9 is a success.
constexpr bool IsResultSuccess(int code)
{
    return code >= 0 && code <= 9;
}

/// Whether a command's code stops the commands that follow (3, a taken-back step, does not).
constexpr bool IsCommandError(int code)
{
    return !IsResultSuccess(code);
}

} // namespace kvx
