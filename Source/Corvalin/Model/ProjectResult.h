#pragma once

// The codes a project keeps as the result of its running step or last command (GetResult).
// 0 to 9 are successes or notes (3 marks a step that is taken back), everything else is a
// failure that stops the commands that follow until the outermost step ends.

namespace kvx {

enum EProjectResult : int {
    prOk = 0,
    prNoTarget = 1,           ///< a command without any target: nothing to do
    prSaved = 1,              ///< a chart written through the access filter
    prFailed = 10,            ///< the project is unusable, or part of an operation went wrong
    prNoReaderOrWriter = 200, ///< a read or save command whose value is no reader or writer
    prSaveAborted = -1,       ///< a save that ended in an exception
    prWrongArgument = -2,     ///< a target or value of the wrong kind
    prRefused = -4,           ///< not allowed now (inside undo, inside a batch, foreign objects)
    prValueMissing = -5,      ///< the command's value is empty
    prCreationFailed = -6,    ///< an object could not be made
};

/// Whether a command's code stops the commands that follow (3, a taken-back step, does not).
constexpr bool IsCommandError(int code)
{
    return code < 0 || code > 9;
}

} // namespace kvx
