#pragma once
// The replay of fuzz seeds in the ordinary test build: every harness of a library linked into
// one program, each with its entry point renamed, and every file of its seed folder fed to it
// in turn. A broken invariant aborts, so the test fails on the input that broke it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zt::fuzz {

using FuzzEntry = int (*)(const std::uint8_t *data, std::size_t size);

struct FuzzHarness
{
    const char *name;
    FuzzEntry entry;
    const char *seedFolder;
};

/// With no arguments, replays every seed of every harness; with a harness name and files,
/// only those files through that harness (to look at one input). Answers the exit code: 0
/// when every input was replayed, 1 when a harness has no seeds or an input is unreadable,
/// 2 for a wrong call.
int replayFuzzSeeds(int argc, char **argv, std::span<const FuzzHarness> harnesses);

} // namespace zt::fuzz
