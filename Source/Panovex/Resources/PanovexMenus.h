#pragma once
// The library's menus by id, in place of menu resources: a menu is a list of items, each a
// command with the id of its text, a separator, or a popup with items of its own. The files
// that own a menu register it at load time (a static CPanovexMenuRegistration); a window asks
// for it by id and gets its texts in the user interface's language.

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kvx {

/// One item of a menu as it is registered.
struct CPanovexMenuItem
{
    /// The command the item sends; 0 for a separator or a popup.
    std::uint32_t command = 0;
    /// The id of the item's text in the library's string table; 0 for a separator.
    std::uint32_t textId = 0;
    /// A popup's items (empty for a command or a separator).
    std::vector<CPanovexMenuItem> popup;

    bool isSeparator() const { return command == 0 && textId == 0 && popup.empty(); }
};

/// One item of a loaded menu: the command, its text in the user interface's language (empty
/// for a separator) and a popup's items.
struct CPanovexLoadedMenuItem
{
    std::uint32_t command = 0;
    QString text;
    std::vector<CPanovexLoadedMenuItem> popup;
    bool separator = false;
};

/// Adds (or replaces) the menu `id`; an id of 0 is ignored.
void registerPanovexMenu(std::uint32_t id, std::vector<CPanovexMenuItem> items);

/// Registers a menu when the library loads.
struct CPanovexMenuRegistration
{
    CPanovexMenuRegistration(std::uint32_t id, std::initializer_list<CPanovexMenuItem> items);
};

/// The menu `id` into `out`; false, `out` emptied, when the library has no such menu.
bool loadPanovexMenu(std::uint32_t id, std::vector<CPanovexLoadedMenuItem> &out);

} // namespace kvx
