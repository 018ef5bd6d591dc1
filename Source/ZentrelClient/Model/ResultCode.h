#pragma once
// The one rule that tells a successful result code from a failure everywhere in the main
// program: 0 to 9 are successes (0 plain success, 1 nothing changed, the others kinds of
// change the project reports), 10 means "no transaction" or "no project", and every code below
// 0 or from 10 up is a failure (the engine's entry codes -2, 100, 104, 105, 106 among them).

namespace kvx {

/// The result of a step, a command or a transaction that had nothing to work on.
inline constexpr int kNoTransactionCode = 10;
/// The result code of a cancelled step.
inline constexpr int kCancelledCode = 3;
/// The success code of a step that changed nothing.
inline constexpr int kUnchangedCode = 1;

constexpr bool IsFailureCode(int code)
{
    return code < 0 || code >= kNoTransactionCode;
}

/// Whether a command's code says it did its work: a success of a step not taken back.
constexpr bool IsCommandDone(int code)
{
    return !IsFailureCode(code) && code != kCancelledCode;
}

} // namespace kvx
