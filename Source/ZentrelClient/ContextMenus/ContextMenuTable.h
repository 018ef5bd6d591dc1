#pragma once
// The editing tools' context menus as tables: each menu a title and its items, an item a
// command of the command table, a separator or a sub-menu with a caption and items of its
// own. The tables are fixed; what a menu shows is built from its table each time and holds
// only what can be done at that moment (CContextMenuBuilder).
//
// The tables hold the commands the command table has: a command of these menus that is not
// built yet has no id there, and enters its menu with it.

#include <cstdint>
#include <span>
#include <vector>

namespace kvx {

struct SContextMenuItem
{
    /// The command; 0 for a separator or a sub-menu.
    std::uint32_t command = 0;
    /// A sub-menu's caption (an id of the program's texts); 0 for a command or a separator.
    std::uint32_t captionId = 0;
    std::vector<SContextMenuItem> popup;

    bool IsSeparator() const { return command == 0 && popup.empty(); }
    static SContextMenuItem Separator() { return {}; }
    static SContextMenuItem Command(std::uint32_t id) { return {id, 0, {}}; }
    static SContextMenuItem Popup(std::uint32_t caption, std::vector<SContextMenuItem> items)
    {
        return {0, caption, std::move(items)};
    }
};

struct SContextMenuTable
{
    std::uint32_t id = 0;
    /// The menu's title (an id of the program's texts).
    std::uint32_t titleId = 0;
    std::vector<SContextMenuItem> items;
};

namespace nmContextMenu {
/// The select tool's menu with several elements selected, or one of no kind of its own.
inline constexpr std::uint32_t kSelect = 240;
/// The select tool's menu with nothing selected.
inline constexpr std::uint32_t kSelectNothingSelected = 247;
/// The text-edit tool's menu while a text is edited in place.
inline constexpr std::uint32_t kTextEdit = 245;
/// The creation tools' menu: Undo and Redo.
inline constexpr std::uint32_t kNewController = 241;
/// The free-form tool's menu over a free-form box: its connection side, Snap To Chart.
inline constexpr std::uint32_t kFreeForm = 768;
/// The comment tool's menu while its editor is open: the clipboard, Undo, Redo, the font.
inline constexpr std::uint32_t kCommentEditor = 792;
/// The select tool's menu for a selected comment alone: Copy, the font, the properties.
inline constexpr std::uint32_t kComment = 796;
/// The select tool's menus for one element selected and under the pointer, by the kind the
/// selection's analysis gives: boxes alone; free texts (or text drawings) alone; pictures
/// alone; legends alone; line labels alone.
inline constexpr std::uint32_t kBox = 644;
inline constexpr std::uint32_t kFreeText = 643;
inline constexpr std::uint32_t kFreePicture = 642;
inline constexpr std::uint32_t kLegend = 765;
inline constexpr std::uint32_t kLineLabel = 946;
/// The legend-key tool's menu: Format Key and Clear.
inline constexpr std::uint32_t kLegendKeys = 760;
/// The multi-record rows tool's menu: the clipboard, the box's look and contents, the font.
inline constexpr std::uint32_t kMRBChild = 773;

/// The select-fields tool's menu: the clipboard on the fields, Undo, Redo, Select All, the
/// text, the font and the picture's properties.
inline constexpr std::uint32_t kFields = 248;
/// The move-person tool's menu: the clipboard on the person, Undo, Redo, the box's text.
inline constexpr std::uint32_t kPersons = 243;
/// The picture-field tool's menu: the clipboard, Delete, Undo, Redo, the picture's properties.
inline constexpr std::uint32_t kPictureField = 538;

/// The select tool's menu for a selection of `selected` elements.
inline std::uint32_t selectToolMenu(int selected)
{
    return selected == 0 ? kSelectNothingSelected : kSelect;
}
} // namespace nmContextMenu

/// Every menu's table.
std::span<const SContextMenuTable> allContextMenuTables();
/// The table of menu `id`; none for an id without one.
const SContextMenuTable *findContextMenuTable(std::uint32_t id);

} // namespace kvx
