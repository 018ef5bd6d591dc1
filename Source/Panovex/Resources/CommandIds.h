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
    /* The application: charts, the program's tools, help and the web. */                          \
    COMMAND(LaunchPublishWizard, 131, "Launch Publish Wizard", "")                                 \
    COMMAND(GuidedTour, 144, "Zentrel guided tour", "")                                            \
    COMMAND(Tutorials, 145, "Zentrel tutorials", "")                                               \
    COMMAND(AccountPage, 146, "Manage your account", "")                                           \
    COMMAND(OnlineSupport, 148, "Zentrel online support", "")                                      \
    COMMAND(SystemInfo, 149, "See information about your computer", "")                            \
    COMMAND(CloseAllProjects, 273, "Close All Projects", "")                                       \
    COMMAND(ImportData, 310, "Import Data", "Ctrl+I")                                              \
    COMMAND(PeersAndAbove, 404, "Peers and Above for New Splitted Sub-chart", "")                  \
    COMMAND(CloseAllWindows, 440, "Close All Windows", "")                                         \
    COMMAND(ToggleSmoothing, 32914, "Toggle Smoothing", "Ctrl+F12")                                \
    COMMAND(Scheduler, 32923, "Scheduler", "Ctrl+U")                                               \
    COMMAND(ResourceCenter, 32987, "Organization Chart Resource Center", "")                       \
    COMMAND(Publisher, 33029, "Publisher", "")                                                     \
    COMMAND(Feedback, 33030, "Sent Feedback to Veltrane", "")                                      \
    COMMAND(Help, 33095, "Help", "")                                                               \
    COMMAND(FileNewKeepPanels, 33096, "New Org Chart", "")                                         \
    COMMAND(Consolidation, 33155, "Consolidation", "")                                             \
    COMMAND(CompareCharts, 33178, "Compare Charts", "")                                            \
    COMMAND(MergeCharts, 33257, "Merge Charts", "")                                                \
    COMMAND(FileMruFirst, 57616, "Open this document", "")                                         \
    COMMAND(FileMruLast, 57631, "Open this document", "")                                          \
    COMMAND(AppAbout, 57664, "About", "")                                                          \
    COMMAND(AppExit, 57665, "Exit", "Ctrl+Q")                                                      \
    /* The frame and its panels. */                                                                \
    COMMAND(ShowHideSummary, 833, "Show/Hide Summary", "")                                         \
    COMMAND(WindowList, 32996, "Switch window", "")                                                \
    COMMAND(ShowHideReport, 33055, "Show/Hide Report", "")                                         \
    COMMAND(SelectTopBox, 33232, "Select Top Box", "")                                             \
    /* The chart view: zoom and overview. */                                                       \
    COMMAND(ZoomIn, 32775, "Zoom In", "")                                                          \
    COMMAND(ZoomOut, 32776, "Zoom Out", "")                                                        \
    COMMAND(FitToWindow, 32777, "Fit To Window", "")                                               \
    COMMAND(Thumbnail, 32778, "Thumbnail", "")                                                     \
    /* The charts of a chart file (the chart tabs' menu and the insert tab). */                    \
    COMMAND(InsertNewChart, 32933, "New Chart...", "")                                             \
    COMMAND(DeleteChart, 32949, "Delete Chart", "")                                                \
    COMMAND(RenameChart, 33065, "Rename Chart...", "")                                             \
    /* The view options a chart keeps. */                                                          \
    COMMAND(ShowRuler, 33238, "Show Ruler", "")                                                    \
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
