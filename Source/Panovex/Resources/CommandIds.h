#pragma once
// The system's command ids, each declared once here with its text and its key: the table below
// names every command a menu, a bar, a control or a window of the system sends or answers.
// Code names a command by its constant (nmCommand::kFilePrint), never by its number; a menu,
// a bar or a window only places the command. A command's text is registered in the library's
// string table under the command's id (so a menu item whose text id is the command's shows it,
// in the user interface's language); its key is the portable text of a key sequence ("Ctrl+P"),
// empty for a command without one.
//
// A new command gets its row here: its name, its id (unique, checked when this compiles), its
// English text and its key.

#include <QtCore/QString>
#include <QtGui/QKeySequence>

#include <cstdint>
#include <span>

// COMMAND(name, id, text, key), in the order of the ids within each family.
#define ZT_COMMAND_TABLE(COMMAND)                                                                  \
    /* The bars' placeholder menu (the item a new bar's menu starts with). */                      \
    COMMAND(BarsPlaceholder, 10, "ToolBarInit_Dummy", "")                                          \
    /* The application. */                                                                         \
    COMMAND(HelpIndex, 140, "Index", "F1")                                                         \
    COMMAND(ToolsOptions, 242, "Options", "Ctrl+,")                                                \
    COMMAND(NewOrgChart, 33033, "New Org Chart", "")                                               \
    /* The frame and its panels. */                                                                \
    COMMAND(NormalView, 170, "Normal view", "")                                                    \
    COMMAND(FullScreenView, 172, "Full screen view", "")                                           \
    COMMAND(ShowSubchartsPanel, 264, "Show Sub-charts panel", "")                                  \
    COMMAND(ShowDirectoryPanel, 265, "Show Directory panel", "")                                   \
    COMMAND(ShowReportsPanel, 266, "Show Reports panel", "")                                       \
    COMMAND(ShowProfilesPanel, 267, "Show Profiles panel", "")                                     \
    COMMAND(TemplateList0, 770, "Templates", "")                                                   \
    COMMAND(TemplateList2, 771, "Templates", "")                                                   \
    COMMAND(TemplateList1, 772, "Templates", "")                                                   \
    COMMAND(ShowHideSummary, 833, "Show/Hide Summary", "")                                         \
    COMMAND(ShowSummary, 834, "Show Summary", "")                                                  \
    COMMAND(ShowTrackChanges, 878, "Show Track Changes", "")                                       \
    COMMAND(FullScreen, 1589, "Full Screen", "")                                                   \
    COMMAND(ShowHideTrackChanges, 12902, "Show/Hide Track Changes", "")                            \
    COMMAND(MasterPage, 32991, "Master Page", "")                                                  \
    COMMAND(WindowList, 32996, "Switch window", "")                                                \
    COMMAND(ShowTemplatesPanel, 33016, "Show Templates panel", "")                                 \
    COMMAND(ShowHideSubcharts, 33051, "Show/Hide Sub-charts", "")                                  \
    COMMAND(ShowHideDirectory, 33052, "Show/Hide Directory", "")                                   \
    COMMAND(ShowHideProfile, 33053, "Show/Hide Profile", "")                                       \
    COMMAND(ShowHideReport, 33055, "Show/Hide Report", "")                                         \
    COMMAND(ShowHideTemplates, 33056, "Show/Hide Templates", "")                                   \
    COMMAND(CloseActivePanel, 33057, "Close", "")                                                  \
    COMMAND(WelcomeToZentrel, 33063, "Welcome to Zentrel", "")                                     \
    COMMAND(ShowHideWelcome, 33089, "Show/Hide Welcome", "")                                       \
    COMMAND(ShowWelcomePanel, 33090, "Show Welcome panel", "")                                     \
    COMMAND(ShowHideSearch, 33154, "Show/Hide Search Panel", "")                                   \
    COMMAND(PasteAsNewDocument, 33156, "Paste As New Document", "")                                \
    COMMAND(SnapToChart, 33182, "Snap To Chart", "")                                               \
    COMMAND(ShowStagingAreaPanel, 33183, "Show Staging Area panel", "")                            \
    COMMAND(ShowSearchPanel, 33185, "Show Search panel", "")                                       \
    COMMAND(ShowCommentsPanel, 33186, "Show Comments panel", "")                                   \
    COMMAND(ShowTreePanel, 33188, "Show Tree panel", "")                                           \
    COMMAND(SelectTopBox, 33232, "Select Top Box", "")                                             \
    COMMAND(ShowHideTree, 33251, "Show/Hide Tree Panel", "")                                       \
    COMMAND(ShowHideStagingArea, 33253, "Show/Hide Staging Area", "")                              \
    COMMAND(ShowHideComments, 33254, "Show/Hide Comments Panel", "")                               \
    COMMAND(ShowHideViews, 33325, "Show/Hide Views Panel", "")                                     \
    COMMAND(ShowViewsPanel, 33327, "Show Views Panel", "")                                         \
    COMMAND(NewWindow, 57648, "New Window", "")                                                    \
    /* The chart view: zoom and overview. */                                                       \
    COMMAND(ZoomIn, 32775, "Zoom In", "")                                                          \
    COMMAND(ZoomOut, 32776, "Zoom Out", "")                                                        \
    COMMAND(FitToWindow, 32777, "Fit To Window", "")                                               \
    COMMAND(Thumbnail, 32778, "Thumbnail", "")                                                     \
    /* The chart view: its editing tools (with Ctrl, so from their keys too, the position      \
       tools add their box to the active box at once). */                                      \
    COMMAND(AddAssistant, 185, "Add Assistant", "Ctrl+Alt+A")                                      \
    COMMAND(AddSubordinate, 186, "Add Subordinate", "Ctrl+Alt+B")                                  \
    COMMAND(AddManager, 188, "Add Manager", "Ctrl+Alt+M")                                          \
    COMMAND(InsertText, 195, "Insert Text", "")                                                    \
    COMMAND(InsertPicture, 199, "Insert Picture", "")                                              \
    COMMAND(AddLeftCoWorker, 246, "Add Left Co-worker", "Ctrl+Alt+L")                              \
    COMMAND(AddRightCoWorker, 247, "Add Right Co-worker", "Ctrl+Alt+R")                            \
    COMMAND(InsertHorVertLine, 248, "Insert Horizontal or Vertical Line", "")                      \
    COMMAND(InsertDiagonalLine, 249, "Insert Diagonal Line", "")                                   \
    COMMAND(InsertAuxLine, 250, "Insert Auxiliary Line", "")                                       \
    COMMAND(SelectTool, 251, "Select", "Alt+Shift+S")                                              \
    COMMAND(InsertRectangle, 252, "Insert Rectangle", "")                                          \
    COMMAND(InsertRoundedRectangle, 253, "Insert Rounded Rectangle", "")                           \
    COMMAND(InsertOctagon, 254, "Insert Octagon", "")                                              \
    COMMAND(SelectFields, 341, "Select Fields", "")                                                \
    COMMAND(MoveChart, 346, "Move Chart", "")                                                      \
    COMMAND(OptimizeBranchStyles, 32919, "Optimize Branch Styles...", "")                          \
    COMMAND(ZoomRectangle, 32800, "Zoom Rectangle", "Alt+Shift+Z")                                 \
    COMMAND(Pan, 32801, "Pan", "Alt+Shift+P")                                                      \
    COMMAND(MovePerson, 32817, "Move Person", "")                                                  \
    COMMAND(ShapeTools, 33010, "Rectangle", "")                                                    \
    COMMAND(InsertTable, 33109, "Insert Table", "")                                                \
    COMMAND(MoveFreeForm, 33181, "Move Free Form", "")                                             \
    COMMAND(ToolStatusPane, 101, "Tool Status", "")                                                \
    COMMAND(ShowLevel1, 54016, "1", "")                                                            \
    COMMAND(ShowLevel2, 54017, "2", "")                                                            \
    COMMAND(ShowLevel3, 54018, "3", "")                                                            \
    COMMAND(ShowLevel4, 54019, "4", "")                                                            \
    COMMAND(ShowLevel5, 54020, "5", "")                                                            \
    COMMAND(ShowLevel6, 54021, "6", "")                                                            \
    COMMAND(ShowLevel7, 54022, "7", "")                                                            \
    COMMAND(ShowLevel8, 54023, "8", "")                                                            \
    COMMAND(ShowLevel9, 54024, "9", "")                                                            \
    COMMAND(ShowLevel10, 54025, "10", "")                                                          \
    COMMAND(ShowLevel11, 54026, "11", "")                                                          \
    COMMAND(ShowLevel12, 54027, "12", "")                                                          \
    COMMAND(ShowLevel13, 54028, "13", "")                                                          \
    COMMAND(ShowLevel14, 54029, "14", "")                                                          \
    COMMAND(ShowLevel15, 54030, "15", "")                                                          \
    COMMAND(ShowLevel16, 54031, "16", "")                                                          \
    /* The charts of a chart file (the chart tabs' menu and the insert tab). */                    \
    COMMAND(InsertNewChart, 32933, "New Chart...", "Ctrl+T")                                       \
    COMMAND(DeleteChart, 32949, "Delete Chart", "")                                                \
    COMMAND(RenameChart, 33065, "Rename Chart...", "")                                             \
    /* The view options a chart keeps. */                                                          \
    COMMAND(HiddenFields, 175, "Hidden Fields", "Ctrl+Shift+F")                                    \
    COMMAND(PageLines, 176, "Page Lines", "Ctrl+Shift+P")                                          \
    COMMAND(Symbols, 177, "Symbols", "Ctrl+Shift+Y")                                               \
    COMMAND(HiddenLines, 179, "Hidden Lines", "Ctrl+Shift+L")                                      \
    COMMAND(HiddenBoxes, 181, "Hidden Boxes", "Ctrl+Shift+B")                                      \
    COMMAND(ShowGrid, 33237, "Show Grid", "Ctrl+Shift+G")                                          \
    COMMAND(ShowRuler, 33238, "Show Ruler", "Ctrl+Shift+R")                                        \
    COMMAND(ShowComments, 33242, "Show Comments", "Ctrl+Shift+M")                                  \
    /* The chart file as a whole: its changes dropped, its formulas. */                            \
    COMMAND(DiscardChanges, 32915, "Discard changes", "Ctrl+Shift+D")                              \
    COMMAND(RecalculateFormulas, 32916, "Recalculate Formulas", "F9")                              \
    COMMAND(AutoRecalculation, 32917, "Auto Recalculation", "Ctrl+Shift+F9")                       \
    COMMAND(DefineFields, 138, "Define Fields...", "")                                             \
    COMMAND(RefreshData, 133, "Refresh Data", "")                                                  \
    COMMAND(RefreshProperties, 32992, "Refresh Properties", "")                                    \
    COMMAND(PhotoManager, 33032, "Photo Manager...", "")                                           \
    COMMAND(FieldMapping, 33320, "Field Mapping...", "")                                           \
    /* Files and editing (the main window gives them the desktop's standard keys). */              \
    COMMAND(FileNew, 57600, "&New", "")                                                            \
    COMMAND(FileOpen, 57601, "&Open...", "")                                                       \
    COMMAND(FileSave, 57603, "&Save", "")                                                          \
    COMMAND(FileSaveAs, 57604, "Save &As...", "")                                                  \
    COMMAND(FileSendMail, 57612, "Sen&d as E-Mail...", "")                                         \
    COMMAND(EditClear, 57632, "&Delete", "")                                                       \
    COMMAND(EditCopy, 57634, "&Copy", "")                                                          \
    COMMAND(EditCut, 57635, "Cu&t", "")                                                            \
    COMMAND(EditFind, 57636, "&Find...", "")                                                       \
    COMMAND(EditPaste, 57637, "&Paste", "")                                                        \
    COMMAND(EditUndo, 57643, "&Undo", "")                                                          \
    COMMAND(EditRedo, 57644, "&Redo", "")                                                          \
    /* Printing. */                                                                                \
    COMMAND(FilePageSetup, 57605, "&Setup...", "")                                                 \
    COMMAND(FilePrintSetup, 57606, "Print Setup...", "")                                           \
    COMMAND(FilePrint, 57607, "&Print...", "Ctrl+P")                                               \
    COMMAND(FilePrintPreview, 57609, "Print Pre&view", "")                                         \
    /* The print preview's own commands. */                                                        \
    COMMAND(PreviewClose, 58112, "&Close", "")                                                     \
    COMMAND(PreviewNumPage, 58113, "One or Two Pages", "")                                         \
    COMMAND(PreviewNextPage, 58114, "&Next Page", "")                                              \
    COMMAND(PreviewPrevPage, 58115, "Pre&v Page", "")                                              \
    COMMAND(PreviewPrint, 58116, "&Print...", "")                                                  \
    COMMAND(PreviewZoomIn, 58117, "Zoom &In", "")                                                  \
    COMMAND(PreviewZoomOut, 58118, "Zoom &Out", "")                                                \
    /* The file dialogs' view menu and the picture dialog's open button. */                        \
    COMMAND(FileViewIcons, 12572, "&Icons", "")                                                    \
    COMMAND(FileViewSmallIcons, 12573, "S&mall Icons", "")                                         \
    COMMAND(FileViewList, 12574, "&List", "")                                                      \
    COMMAND(FileViewDetails, 12575, "&Details", "")                                                \
    COMMAND(FileViewThumbnails, 12576, "T&humbnails", "")                                          \
    COMMAND(FileViewPreview, 12577, "Pre&view", "")                                                \
    COMMAND(FileViewTiles, 12579, "&Tiles", "")                                                    \
    COMMAND(PictureOpen, 12834, "Open", "")                                                        \
    COMMAND(PictureOpenLink, 12835, "Open as Link", "")

namespace kvx::nmCommand {

#define ZT_COMMAND_CONSTANT(name, id, text, key) inline constexpr std::uint32_t k##name = id;
ZT_COMMAND_TABLE(ZT_COMMAND_CONSTANT)
#undef ZT_COMMAND_CONSTANT

/// The property of an action that holds the command id it stands for.
inline constexpr const char *kCommandIdProperty = "ztCommandId";

/// One row of the table.
struct SCommand
{
    std::uint32_t id;
    /// The name in the code, without its "k".
    const char *name;
    /// The English text.
    const char *text;
    /// The key's portable text; empty without one.
    const char *key;
};

/// Every command of the table, in its order.
std::span<const SCommand> allCommands();
/// The row of `id`; none for an id the table does not hold.
const SCommand *findCommand(std::uint32_t id);
/// The command's text in the user interface's language; empty for an id not in the table.
QString commandText(std::uint32_t id);
/// The command's key; empty without one or for an id not in the table.
QKeySequence commandKey(std::uint32_t id);

} // namespace kvx::nmCommand
