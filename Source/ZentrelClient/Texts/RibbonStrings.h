#pragma once
// The texts of the main frame's ribbon, its quick access and right-hand buttons and its Insert
// toolbar, in the main program's string table (kClientStringTable).

#include <cstdint>

namespace kvx::nmRibbonText {

inline constexpr std::uint32_t kInsertToolbar = 124; ///< "Insert", the toolbar's caption
inline constexpr std::uint32_t kAbout = 225;         ///< "About"
inline constexpr std::uint32_t kHelp = 352;          ///< "Zentrel Help"
inline constexpr std::uint32_t kSave = 759;          ///< "Save"
inline constexpr std::uint32_t kUndo = 760;          ///< "Undo"
inline constexpr std::uint32_t kRedo = 761;          ///< "Redo"
inline constexpr std::uint32_t kPrint = 771;         ///< "Print"
inline constexpr std::uint32_t kHelpTip = 998;       ///< the Help button's screen tip
inline constexpr std::uint32_t kAboutTipCaption = 1059;
inline constexpr std::uint32_t kAboutTip = 1060; ///< three lines on the About box
/// The Help button's menu after the help's contents: the keys, the commands, using the help.
inline constexpr std::uint32_t kHelpMenuKeyboard = 81551;
inline constexpr std::uint32_t kHelpMenuCommands = 81552;
inline constexpr std::uint32_t kHelpMenuUsing = 81553;
/// The ribbon document is missing or does not read: the frame goes on without a ribbon.
inline constexpr std::uint32_t kRibbonNotRead = 9300;
/// The caption of the box-template gallery's section.
inline constexpr std::uint32_t kGalleryBoxTemplates = 9301;
/// The texts of the tool commands of the Insert toolbar, in its order, then the toolbar's
/// own command: kFirstCommandText and the 19 after it.
inline constexpr std::uint32_t kFirstCommandText = 9310;
/// The Undo and Redo commands' texts: "<status text>\n<tip>".
inline constexpr std::uint32_t kUndoCommandText = 33092;
inline constexpr std::uint32_t kRedoCommandText = 33093;

} // namespace kvx::nmRibbonText
