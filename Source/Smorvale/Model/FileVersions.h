#pragma once

// The chart-file versions, named once. A version code is major << 16 | minor << 12 | build: the
// builds 0xF1 are the betas of a release and 0xF2 the release, so "the records of version 7
// on" reads `version >= fileVersion7` and "files before version 7" `version <= fileVersion7Beta`.
// Every reader and writer compares against these names, never against a number of its own.

#include <cstdint>

namespace kvx {

inline constexpr std::int32_t fileVersion100 = 0x100F2; ///< 4SE and before, and down-level files
inline constexpr std::int32_t fileVersion101 = 0x101F2; ///< 5.0
inline constexpr std::int32_t fileVersion110 = 0x110F2; ///< 5.1
inline constexpr std::int32_t fileVersion111 = 0x111F2; ///< 5.1.5, first with formula references
inline constexpr std::int32_t fileVersion5 = 0x500F2;
inline constexpr std::int32_t fileVersion6Beta = 0x600F1;
inline constexpr std::int32_t fileVersion6 = 0x600F2;
inline constexpr std::int32_t fileVersion601Beta = 0x601F1;
inline constexpr std::int32_t fileVersion601 = 0x601F2;
inline constexpr std::int32_t fileVersion602 = 0x602F2;
inline constexpr std::int32_t fileVersion603 = 0x603F2;
inline constexpr std::int32_t fileVersion7Beta = 0x700F1;
inline constexpr std::int32_t fileVersion7 = 0x700F2;
inline constexpr std::int32_t fileVersion701 = 0x701F2;
inline constexpr std::int32_t fileVersion71Beta = 0x710F1;
inline constexpr std::int32_t fileVersion71 = 0x710F2;
inline constexpr std::int32_t fileVersion8Beta = 0x800F1;
inline constexpr std::int32_t fileVersion8 = 0x800F2;
inline constexpr std::int32_t fileVersion82 = 0x820F2;
inline constexpr std::int32_t fileVersion9Beta = 0x900F1;
inline constexpr std::int32_t fileVersion9 = 0x900F2;
inline constexpr std::int32_t fileVersion10Beta = 0xA00F1;
inline constexpr std::int32_t fileVersion10 = 0xA00F2;
inline constexpr std::int32_t fileVersion11 = 0xB00F2;

/// The last codes a release can carry: everything written before the next major version.
inline constexpr std::int32_t fileVersionLastOf5 = 0x5FFFF;
inline constexpr std::int32_t fileVersionLastOf6 = 0x6FFFF;
/// The first and the last code of any build of 11.
inline constexpr std::int32_t fileVersionFirstOf11 = 0xB0000;
inline constexpr std::int32_t fileVersionLastOf11 = 0xBFFFF;
/// The lowest byte of every released version's code.
inline constexpr std::int32_t fileVersionReleaseBuild = 0xF2;

/// The file version that an action writes when it names none.
inline constexpr std::int32_t currentFileVersion = fileVersion11;

} // namespace kvx
