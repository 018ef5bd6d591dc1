#pragma once
// The bits of the process's exit status (the "ErrorCode" variable, README "Exit status"). A
// process status holds 8 bits, and a script reads any non-zero status as a failure: every
// failure sets kFailed, with at most one detail bit saying which; the two lowest bits are
// the data refresh's own.

namespace kvx::nmExitStatus {

/// The data refresh's bits.
inline constexpr unsigned kRefreshFirst = 0x01;
inline constexpr unsigned kRefreshSecond = 0x02;
/// The run failed (a failed run, a parser error of a line that runs without a window).
inline constexpr unsigned kFailed = 0x04;
/// Details, each with kFailed.
inline constexpr unsigned kObjectServerRefused = kFailed | 0x08;
inline constexpr unsigned kTargetKept = kFailed | 0x10;
inline constexpr unsigned kSaveFailed = kFailed | 0x20;
inline constexpr unsigned kNotBuilt = kFailed | 0x40;

} // namespace kvx::nmExitStatus
