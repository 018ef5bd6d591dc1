#pragma once
// The commands the program's ribbon, bars, menus and keys name whose feature is not built yet
// (ProgramCommandWalkTest walks them all). Each is answered disabled at the application's
// level of the main window's command route (so its menu item shows it cannot be chosen)
// until its handler comes; a handler registered at any level below the application then
// answers first. This list is the one place they are kept: a command leaves it when its
// feature is built.

#include <cstdint>
#include <span>

namespace kvx {

struct SCommandNotBuilt
{
    std::uint32_t id;
    /// What is missing, as a reader of the list needs it.
    const char *feature;
};

/// The list, in the order of the command table.
std::span<const SCommandNotBuilt> commandsNotBuilt();

} // namespace kvx
