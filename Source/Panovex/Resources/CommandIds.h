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
    /* The chart view's line labels and comments. */                                               \
    COMMAND(EditComment, 33250, "Edit Comment", "")                                                \
    COMMAND(ShowComment, 33259, "Show Comment", "")                                                \
    COMMAND(HideComment, 33261, "Hide Comment", "")                                                \
    COMMAND(DeleteLabel, 33315, "Delete Label", "")                                                \
    COMMAND(EditLabel, 33319, "Edit Label", "")                                                    \
    /* The chart view's texts, hyperlinks, dates and save-as variants. */                          \
    COMMAND(EditText, 459, "Edit Text", "")                                                        \
    COMMAND(EditPicture, 462, "Edit Picture", "")                                                  \
    COMMAND(OpenHyperlink, 32814, "Open Hyperlink", "")                                            \
    COMMAND(FormatEditorDate, 33031, "Format Date...", "")                                         \
    COMMAND(FormatDate, 32990, "Format Date...", "")                                               \
    COMMAND(CopyHyperlink, 33088, "Copy Hyperlink", "")                                            \
    COMMAND(RemoveHyperlink, 33220, "Remove Hyperlink", "")                                        \
    COMMAND(SaveAsVersion9, 934, "Save As Zentrel 9 Project", "")                                  \
    /* The application. */                                                                         \
    COMMAND(HelpIndex, 140, "Index", "F1")                                                         \
    COMMAND(HelpKeyboard, 141, "Keyboard", "")                                                     \
    COMMAND(HelpCommands, 142, "Commands", "")                                                     \
    COMMAND(HelpUsing, 143, "Using Help", "")                                                      \
    COMMAND(ToolsOptions, 242, "Options", "Ctrl+,")                                                \
    COMMAND(NewOrgChart, 33033, "New Org Chart", "")                                               \
    /* The application: charts, the program's tools, help and the web. */                          \
    COMMAND(GuidedTour, 144, "Zentrel guided tour", "")                                            \
    COMMAND(Tutorials, 145, "Zentrel tutorials", "")                                               \
    COMMAND(AccountPage, 146, "Manage your account", "")                                           \
    COMMAND(OnlineSupport, 148, "Zentrel online support", "")                                      \
    COMMAND(SystemInfo, 149, "See information about your computer", "")                            \
    COMMAND(CloseAllProjects, 273, "Close All Projects", "")                                       \
    COMMAND(PeersAndAbove, 404, "Peers and Above for New Splitted Sub-chart", "")                  \
    COMMAND(CloseAllWindows, 440, "Close All Windows", "")                                         \
    COMMAND(ToggleSmoothing, 32914, "Toggle Smoothing", "Ctrl+F12")                                \
    COMMAND(ResourceCenter, 32987, "Organization Chart Resource Center", "")                       \
    COMMAND(Feedback, 33030, "Sent Feedback to Veltrane", "")                                      \
    COMMAND(FileNewKeepPanels, 33096, "New Org Chart", "")                                         \
    COMMAND(FileMruFirst, 57616, "Open this document", "")                                         \
    COMMAND(FileMruLast, 57631, "Open this document", "")                                          \
    COMMAND(AppExit, 57665, "Exit", "Ctrl+Q")                                                      \
    /* The frame and its panels. */                                                                \
    COMMAND(ShowHideSummary, 833, "Show/Hide Summary", "")                                         \
    COMMAND(WindowList, 32996, "Switch window", "")                                                \
    COMMAND(ShowHideReport, 33055, "Show/Hide Report", "")                                         \
    COMMAND(SelectTopBox, 33232, "Select Top Box", "")                                             \
    COMMAND(TemplateList0, 770, "Templates", "")                                                   \
    COMMAND(TemplateList2, 771, "Templates", "")                                                   \
    COMMAND(TemplateList1, 772, "Templates", "")                                                   \
    COMMAND(ShowHideTrackChanges, 12902, "Show/Hide Track Changes", "")                            \
    COMMAND(ShowHideSubcharts, 33051, "Show/Hide Sub-charts", "")                                  \
    COMMAND(ShowHideDirectory, 33052, "Show/Hide Directory", "")                                   \
    COMMAND(ShowHideProfile, 33053, "Show/Hide Profile", "")                                       \
    COMMAND(ShowHideTemplates, 33056, "Show/Hide Templates", "")                                   \
    COMMAND(CloseActivePanel, 33057, "Close", "")                                                  \
    COMMAND(WelcomeToZentrel, 33063, "Welcome to Zentrel", "")                                     \
    COMMAND(ShowHideWelcome, 33089, "Show/Hide Welcome", "")                                       \
    COMMAND(ShowHideSearch, 33154, "Show/Hide Search Panel", "")                                   \
    COMMAND(SnapToChart, 33182, "Snap To Chart", "")                                               \
    COMMAND(ShowHideTree, 33251, "Show/Hide Tree Panel", "")                                       \
    COMMAND(ShowHideStagingArea, 33253, "Show/Hide Staging Area", "")                              \
    COMMAND(ShowHideComments, 33254, "Show/Hide Comments Panel", "")                               \
    COMMAND(ShowHideViews, 33325, "Show/Hide Views Panel", "")                                     \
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
    COMMAND(SelectBoxFields, 342, "Select Fields", "")                                             \
    COMMAND(MoveChart, 346, "Move Chart", "")                                                      \
    COMMAND(OptimizeBranchStyles, 32919, "Optimize Branch Styles...", "")                          \
    COMMAND(OptimizeBranchStylesSheet, 33281, "Optimize Branch Styles", "")                        \
    COMMAND(ZoomRectangle, 32800, "Zoom Rectangle", "Alt+Shift+Z")                                 \
    COMMAND(Pan, 32801, "Pan", "Alt+Shift+P")                                                      \
    COMMAND(InsertNewPerson, 189, "Insert new person", "")                                         \
    COMMAND(MovePerson, 32817, "Move Person", "Alt+Shift+M")                                       \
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
    COMMAND(HiddenFields, 175, "Hidden &Fields", "Ctrl+Shift+F")                                   \
    COMMAND(PageLines, 176, "&Page Lines", "Ctrl+Shift+P")                                         \
    COMMAND(Symbols, 177, "&Symbols", "Ctrl+Shift+Y")                                              \
    COMMAND(HiddenLines, 179, "Hidden &Lines", "Ctrl+Shift+L")                                     \
    COMMAND(HiddenBoxes, 181, "Hidden &Boxes", "Ctrl+Shift+B")                                     \
    COMMAND(ShowGrid, 33237, "Show &Grid", "Ctrl+Shift+G")                                         \
    COMMAND(ShowRuler, 33238, "Show &Ruler", "Ctrl+Shift+R")                                       \
    COMMAND(ShowComments, 33242, "Show &Comments", "Ctrl+Shift+M")                                 \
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
    COMMAND(FilePrintDirect, 57608, "Print Direct", "")                                            \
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
    COMMAND(PictureOpenLink, 12835, "Open as Link", "")                                            \
    /* The chart view: branches, box groups and bindings, its connections and its keys. */         \
    COMMAND(CollapseBranch, 180, "Show branch", "")                                                \
    COMMAND(BindTopLeft, 33120, "Top Left", "")                                                    \
    COMMAND(BindTopCenter, 33121, "Top Center", "")                                                \
    COMMAND(BindTopRight, 33122, "Top Right", "")                                                  \
    COMMAND(BindTitleLeft, 33123, "Title Left", "")                                                \
    COMMAND(BindTitleCenter, 33124, "Title Center", "")                                            \
    COMMAND(BindTitleRight, 33125, "Title Right", "")                                              \
    COMMAND(BindLeftCenter, 33126, "Left Center", "")                                              \
    COMMAND(BindCenterCenter, 33127, "Center Center", "")                                          \
    COMMAND(BindRightCenter, 33128, "Right Center", "")                                            \
    COMMAND(BindBottomLeft, 33129, "Bottom Left", "")                                              \
    COMMAND(BindBottomCenter, 33130, "Bottom Center", "")                                          \
    COMMAND(BindBottomRight, 33131, "Bottom Right", "")                                            \
    COMMAND(NoCommand, 33135, "No Command", "Ctrl+Shift+F10")                                      \
    COMMAND(Promote, 33147, "Promote", "")                                                         \
    COMMAND(Ungroup, 33148, "Ungroup", "")                                                         \
    COMMAND(DemoteBox, 33149, "Demote Box", "")                                                    \
    COMMAND(PromoteBox, 33150, "Promote Box", "")                                                  \
    /* The chart window's groups of boxes. */                                                       \
    COMMAND(CreateGroup, 32870, "Create Group", "")                                                \
    /* Kept greyed: groups are edited with 33038 and deleted in Manage Groups. */                  \
    COMMAND(EditGroupGreyed, 32872, "Edit Group", "")                                              \
    COMMAND(DeleteGroupGreyed, 32873, "Delete Group", "")                                          \
    COMMAND(ConnectLeft, 33205, "Left", "")                                                        \
    COMMAND(ConnectRight, 33206, "Right", "")                                                      \
    COMMAND(ConnectTop, 33207, "Top", "")                                                          \
    COMMAND(ConnectBottom, 33208, "Bottom", "")                                                    \
    COMMAND(FlipConnectingLines, 33209, "Flip Connecting Lines", "")                               \
    COMMAND(ZoomHalf, 33216, "Zoom to 50%", "F10")                                                 \
    /* The main frame's ribbon, its application menu, quick access and right-hand buttons, */      \
    /* the Insert toolbar and the command pictures. */                                             \
    COMMAND(AutoTextPage, 70, "Auto Text", "")                                                     \
    COMMAND(AutoTextPages, 71, "Pages", "")                                                        \
    COMMAND(AutoTextToday, 72, "Today", "")                                                        \
    COMMAND(AutoTextCreated, 73, "Created", "")                                                    \
    COMMAND(AutoTextModified, 74, "Modified", "")                                                  \
    COMMAND(AutoTextLastPrinted, 75, "Last Printed", "")                                           \
    COMMAND(AutoTextCurrentTime, 76, "Current Time", "")                                           \
    COMMAND(AutoTextPath, 77, "Path", "")                                                          \
    COMMAND(AutoTextFileName, 78, "File Name", "")                                                 \
    COMMAND(AutoTextAuthor, 79, "Author", "")                                                      \
    COMMAND(AutoTextAuthorEMail, 80, "Author E-mail", "")                                          \
    COMMAND(AutoTextSubChartName, 81, "Sub-chart Name", "")                                        \
    COMMAND(AutoTextSubChartPath, 82, "Sub-chart Path", "")                                        \
    COMMAND(AutoTextChartName, 83, "Chart Name", "")                                               \
    COMMAND(AutoTextGroup, 84, "Group", "")                                                        \
    COMMAND(AutoTextRefreshed, 85, "Refreshed", "")                                                \
    COMMAND(AutoTextSubChartNumber, 86, "Sub-chart #", "")                                         \
    COMMAND(ImportWizard, 131, "Import Data Wizard", "")                                           \
    COMMAND(ProjectProperties, 132, "Project Properties", "")                                      \
    COMMAND(SortBoxes, 135, "Sort", "")                                                            \
    COMMAND(BoxDesign, 150, "Box Design", "")                                                      \
    COMMAND(SelectAll, 154, "All", "")                                                             \
    COMMAND(SelectAllAssistants, 155, "All Assistants", "")                                        \
    COMMAND(SelectAllCoManagers, 156, "All Co-Managers", "")                                       \
    COMMAND(SelectAllManagers, 157, "All Managers", "")                                            \
    COMMAND(SelectAllNonManagers, 158, "All Non-Managers", "")                                     \
    COMMAND(SelectPeers, 159, "Peers", "")                                                         \
    COMMAND(SelectBranch, 160, "Branch", "")                                                       \
    COMMAND(SelectLowestLevel, 161, "Lowest Level", "")                                            \
    COMMAND(SelectAllConnectingLines, 162, "All Connecting Lines", "")                             \
    COMMAND(SelectAllHiddenLines, 163, "All Hidden Connecting Lines", "")                          \
    COMMAND(SelectAnchoredObjects, 164, "All Anchored Objects", "")                                \
    COMMAND(SelectLevels, 165, "Select Levels", "")                                                \
    COMMAND(Find, 166, "Find", "")                                                                 \
    COMMAND(Replace, 167, "Replace", "")                                                           \
    COMMAND(AddAnchor, 169, "Add", "")                                                             \
    COMMAND(ViewNormal, 170, "Normal", "")                                                         \
    COMMAND(ViewFullScreen, 172, "Full Screen", "")                                                \
    COMMAND(ShowLevels, 183, "Show Levels", "")                                                    \
    COMMAND(NewComment, 198, "New", "")                                                            \
    COMMAND(BoxFillColor, 205, "Fill Color", "")                                                   \
    COMMAND(BoxFormat, 210, "Box Format", "")                                                      \
    COMMAND(PanelSubCharts, 264, "Sub-charts", "")                                                 \
    COMMAND(PanelDirectory, 265, "Directory", "")                                                  \
    COMMAND(PanelReports, 266, "Reports", "")                                                      \
    COMMAND(PanelProfile, 267, "Profile", "")                                                      \
    COMMAND(FormatProperties, 279, "Properties", "")                                               \
    COMMAND(BoxBorderColor, 292, "Border Color", "")                                               \
    COMMAND(BoxDashed, 293, "Dashed", "")                                                          \
    COMMAND(BoxShadow, 294, "Shadow", "")                                                          \
    COMMAND(PublishPowerPoint, 302, "PowerPoint", "")                                              \
    COMMAND(PublishWord, 303, "Word", "")                                                          \
    COMMAND(PublishHtml, 304, "HTML", "")                                                          \
    COMMAND(PublishPdf, 305, "PDF", "")                                                            \
    COMMAND(PublishPrinter, 306, "Printer", "")                                                    \
    COMMAND(PublishImage, 307, "Publish to Image", "")                                             \
    COMMAND(ImportData, 310, "Import Data", "Ctrl+I")                                              \
    COMMAND(ManageGroups, 319, "Manage", "")                                                       \
    COMMAND(Spelling, 335, "Spelling", "")                                                         \
    COMMAND(FindByPhoto, 344, "Find by Photo", "")                                                 \
    COMMAND(ShowFeatures, 353, "Show", "")                                                         \
    COMMAND(BringToFront, 382, "Bring to Front", "")                                               \
    COMMAND(SendToBack, 383, "Send to Back", "")                                                   \
    COMMAND(AddBox, 397, "Add Box", "")                                                            \
    COMMAND(NewSubCharts, 193, "New Sub-chart(s)", "")                                             \
    COMMAND(SubChartCreate, 399, "Create", "")                                                     \
    COMMAND(SubChartInsert, 400, "Insert", "")                                                     \
    COMMAND(SubChartRemove, 401, "Remove", "")                                                     \
    COMMAND(SubChartUp, 402, "Up", "")                                                             \
    COMMAND(HideBoxes, 418, "Hide", "")                                                            \
    COMMAND(ShowBoxes, 419, "Show", "")                                                            \
    COMMAND(ConditionalFormatting, 428, "Conditional Formatting", "")                              \
    COMMAND(ChartStyles, 471, "Chart Styles", "")                                                  \
    /* The chart-style gallery: one command for each branch style, the last for the others. */     \
    COMMAND(ChartStyleTree, 600, "Tree", "")                                                       \
    COMMAND(ChartStyleTreeLeft, 601, "Tree Left", "")                                              \
    COMMAND(ChartStyleTreeRight, 602, "Tree Right", "")                                            \
    COMMAND(ChartStyleStagger, 603, "Tree Stagger", "")                                            \
    COMMAND(ChartStyleStaggerLeft, 604, "Tree Stagger Left", "")                                   \
    COMMAND(ChartStyleStaggerRight, 605, "Tree Stagger Right", "")                                 \
    COMMAND(ChartStyleTwoColumns, 606, "Two Column", "")                                           \
    COMMAND(ChartStyleTwoColumnsTree, 607, "Two Column Tree", "")                                  \
    COMMAND(ChartStyleFourColumns, 608, "Four Column", "")                                         \
    COMMAND(ChartStyleFourColumnsTree, 609, "Four Column Tree", "")                                \
    COMMAND(ChartStyleOneColumn, 610, "One Column", "")                                            \
    COMMAND(ChartStyleOneColumnLeft, 611, "One Column Left", "")                                   \
    COMMAND(ChartStyleOneColumnCenter, 612, "One Column Center", "")                               \
    COMMAND(ChartStyleOneColumnLeftCenter, 613, "One Column Left Center", "")                      \
    COMMAND(ChartStyleList, 614, "List", "")                                                       \
    COMMAND(ChartStyleLeftList, 615, "Left List", "")                                              \
    COMMAND(ChartStyleBoxList, 616, "Box List", "")                                                \
    COMMAND(ChartStyleBoxListLeft, 617, "Box List Left", "")                                       \
    COMMAND(ChartStyleBoxListRight, 618, "Box List Right", "")                                     \
    COMMAND(ChartStyleSuperiorBox, 619, "Superior Box List", "")                                   \
    COMMAND(ChartStyleOneColumnEdge, 620, "One Column Edge", "")                                   \
    COMMAND(ChartStyleOneColumnEdgeLeft, 621, "One Column Edge Left", "")                          \
    COMMAND(ChartStyleAssistant1, 622, "Assistant1", "")                                           \
    COMMAND(ChartStyleAssistant2, 623, "Assistant2", "")                                           \
    COMMAND(ChartStyleAssistant3, 624, "Assistant3", "")                                           \
    COMMAND(ChartStyleAssistant4, 625, "Assistant4", "")                                           \
    COMMAND(ChartStyleAssistant5, 626, "Assistant5", "")                                           \
    COMMAND(ChartStyleAssistant6, 627, "Assistant6", "")                                           \
    COMMAND(ChartStyleAssistant7, 628, "Assistant7", "")                                           \
    COMMAND(ChartStyleAssistant8, 629, "Assistant8", "")                                           \
    COMMAND(ChartStyleCoManagers, 630, "Co-Manager Styles", "")                                    \
    COMMAND(ChartStyleAdvanced, 631, "Advanced Styles...", "")                                     \
    COMMAND(BoxBorder, 531, "Border", "")                                                          \
    COMMAND(PanelSummary, 834, "Summary", "")                                                      \
    COMMAND(PanelTrackChanges, 878, "Track Changes", "")                                           \
    COMMAND(SaveAsXml, 928, "XML", "")                                                             \
    COMMAND(SaveAsTemplate, 929, "Veltrane Zentrel Template", "")                                  \
    COMMAND(SaveAsCurrent, 932, "Veltrane Zentrel", "")                                            \
    COMMAND(SelectMenu, 937, "Select", "")                                                         \
    COMMAND(PublishToMenu, 938, "Publish To", "")                                                  \
    COMMAND(SaveAsJpeg, 996, "JPEG", "")                                                           \
    COMMAND(AnchorMenu, 1094, "Anchor", "")                                                        \
    COMMAND(ToggleInsertToolbar, 1201, "Show", "")                                                 \
    COMMAND(CompareViews, 1589, "Compare Views", "")                                               \
    COMMAND(AddCoWorker, 1593, "Co-worker", "")                                                    \
    COMMAND(ChartSpacing, 1594, "Spacing", "")                                                     \
    COMMAND(ZoomScale, 32779, "Zoom", "")                                                          \
    COMMAND(FontFace, 32802, "Font...", "")                                                        \
    COMMAND(FontSize, 32803, "Font Size", "")                                                      \
    COMMAND(FontBold, 32804, "Bold", "")                                                           \
    COMMAND(FontItalic, 32805, "Italic", "")                                                       \
    COMMAND(FontUnderline, 32806, "Underline", "")                                                 \
    COMMAND(AlignTextLeft, 32807, "Left", "")                                                      \
    COMMAND(AlignTextCenter, 32808, "Align Text Center", "")                                       \
    COMMAND(AlignTextRight, 32809, "Right", "")                                                    \
    COMMAND(FontColor, 32810, "Font Color", "")                                                    \
    COMMAND(EditHyperlink, 32813, "Edit Hyperlink", "")                                            \
    COMMAND(TemplateDelete, 32845, "Delete", "")                                                   \
    COMMAND(TemplateApplyToSelection, 32858, "Apply To Selection", "")                             \
    COMMAND(CurrentGroup, 32871, "Current Group", "")                                              \
    COMMAND(PublishPlugIn, 32874, "Zentrel Plug-in", "")                                           \
    COMMAND(TemplateApplyToSubChart, 32880, "Apply To Sub-chart", "")                              \
    COMMAND(TemplateApplyToChart, 32883, "Apply To Chart", "")                                     \
    COMMAND(TemplateApplyToBoxes, 32887, "Apply To Selection", "")                                 \
    COMMAND(QuickExport, 32898, "Quick Export", "")                                                \
    COMMAND(CopyFormat, 32899, "Copy Format", "")                                                  \
    COMMAND(FormatPainter, 32900, "Format Painter", "")                                            \
    COMMAND(LineWeight, 32902, "Weight", "")                                                       \
    COMMAND(LineStyle, 32903, "Style", "")                                                         \
    COMMAND(LineColor, 32904, "Color", "")                                                         \
    COMMAND(LineShadow, 32905, "Line Shadow", "")                                                  \
    COMMAND(LineArrow, 32906, "Arrow", "")                                                         \
    COMMAND(BoxShape, 32907, "Shape", "")                                                          \
    COMMAND(SelectFreeFloatingObjects, 32910, "All Free Floating Objects", "")                     \
    COMMAND(SelectSimilarFormatting, 33172, "&Select Boxes with Similar Formatting", "")          \
    COMMAND(BringForward, 32911, "Bring Forward", "")                                              \
    COMMAND(SendBackward, 32912, "Send Backward", "")                                              \
    COMMAND(ExportData, 32918, "Export Data", "")                                                  \
    COMMAND(CopyContents, 32921, "Copy Contents", "")                                              \
    COMMAND(Scheduler, 32923, "Scheduler", "Ctrl+U")                                               \
    COMMAND(ProtectProject, 32929, "Protect Project", "")                                          \
    COMMAND(FindNext, 32932, "Find Next", "F3")                                                    \
    COMMAND(FindPrevious, 33060, "Find Previous", "Shift+F3")                                      \
    COMMAND(FitToWidth, 32934, "Fit to Width", "")                                                 \
    COMMAND(Zoom100, 32935, "100%", "")                                                            \
    COMMAND(FormatFields, 32936, "Format", "")                                                     \
    COMMAND(CenterUpDown, 32942, "Up/Down", "")                                                    \
    COMMAND(CenterLeftRight, 32943, "Left/Right", "")                                              \
    COMMAND(SelectEmployers, 32957, "All Employers", "")                                           \
    COMMAND(SelectShapes, 32958, "All Shapes", "")                                                 \
    COMMAND(SelectFreeImages, 32959, "All Free Images", "")                                        \
    COMMAND(SelectChartAuxLines, 32961, "Select Auxiliary Lines", "")                              \
    COMMAND(SelectBackgroundLines, 32962, "All Background Lines", "")                              \
    COMMAND(SelectHiddenBoxes, 32963, "All Hidden Boxes", "")                                      \
    COMMAND(SelectPositionsWithAnchored, 32965, "All Positions with Anchored Objects", "")         \
    COMMAND(SelectDirectReports, 32967, "Direct Reports", "")                                      \
    COMMAND(ViewMasterPage, 32991, "Master Page", "")                                              \
    COMMAND(ApplyTemplate, 32993, "Apply", "")                                                     \
    COMMAND(WindowsStack, 32994, "Stack", "")                                                      \
    COMMAND(WindowsSwitch, 32995, "Switch", "")                                                    \
    COMMAND(ChartPropertiesDialog, 33008, "Chart Properties", "")                                  \
    COMMAND(ShowBranch, 33009, "Show Branch", "")                                                  \
    COMMAND(RemoveAnchor, 33011, "Remove", "")                                                     \
    COMMAND(CalculationOptions, 33012, "Calculation Options", "")                                  \
    COMMAND(TemplateBrowse, 33013, "Browse...", "")                                                \
    COMMAND(ChartProperties, 33014, "Chart Properties", "")                                        \
    COMMAND(PanelTemplates, 33016, "Templates", "")                                                \
    COMMAND(TemplateIdentifyFields, 33017, "Identify Fields", "")                                  \
    COMMAND(TemplateSettings, 33018, "View Template Settings", "")                                 \
    COMMAND(Publisher, 33029, "Publish", "")                                                       \
    COMMAND(EditGroup, 33038, "Edit Group", "")                                                    \
    COMMAND(TemplateApplyToSelectedSubCharts, 33040, "Apply To Selected Sub-chart(s)", "")         \
    COMMAND(SubChartRemoveAll, 33039, "Remove all", "")                                            \
    COMMAND(ChartColorAndLines, 33047, "Chart Properties...", "")                                  \
    COMMAND(ChartBorder, 33048, "Format chart border", "")                                         \
    COMMAND(ChartShadow, 33049, "Shadow...", "")                                                   \
    COMMAND(BoxProperties, 33061, "Box Properties...", "")                                         \
    COMMAND(LineProperties, 33062, "Line Properties...", "")                                       \
    COMMAND(PictureProperties, 33084, "Picture properties", "")                                    \
    COMMAND(PanelWelcome, 33090, "Welcome", "")                                                    \
    COMMAND(QuickUndo, 33092, "Undo", "")                                                          \
    COMMAND(QuickRedo, 33093, "Redo", "")                                                          \
    COMMAND(HelpContents, 33095, "Zentrel Help", "")                                               \
    COMMAND(ChartOrientation, 33108, "Orientation...", "")                                         \
    COMMAND(AlignLeft, 33112, "Align", "")                                                         \
    COMMAND(AlignCenter, 33114, "Center", "")                                                      \
    COMMAND(AlignRight, 33115, "Right", "")                                                        \
    COMMAND(AlignTop, 33116, "Top", "")                                                            \
    COMMAND(AlignMiddle, 33117, "Middle", "")                                                      \
    COMMAND(AlignBottom, 33118, "Bottom", "")                                                      \
    COMMAND(FormatLayout, 33139, "Layout", "")                                                     \
    COMMAND(ChartRules, 33141, "Chart Rules", "")                                                  \
    COMMAND(GroupLeft, 33143, "Group Left", "")                                                    \
    COMMAND(GroupRight, 33144, "Group Right", "")                                                  \
    COMMAND(DemoteLeft, 33145, "Demote Left", "")                                                  \
    COMMAND(DemoteRight, 33146, "Demote Right", "")                                                \
    COMMAND(ApplyChartRules, 33151, "Apply Rules", "Shift+F5")                                     \
    COMMAND(Consolidation, 33155, "Consolidation", "")                                             \
    COMMAND(PasteAsNewDocument, 33156, "Paste As New Document", "")                                \
    COMMAND(DefineConstants, 33174, "Define Constants", "")                                        \
    COMMAND(ChartSubChartArrows, 33175, "Sub-chart Arrows...", "")                                 \
    COMMAND(CompareCharts, 33178, "Compare Charts", "")                                            \
    COMMAND(InsertLegend, 33179, "Legend", "")                                                     \
    COMMAND(LegendProperties, 33180, "Legend Properties...", "")                                   \
    COMMAND(PanelStagingArea, 33183, "Staging Area", "")                                           \
    COMMAND(PanelSearch, 33185, "Search", "")                                                      \
    COMMAND(PanelComments, 33186, "Comments", "")                                                  \
    COMMAND(FormatLegendKey, 33187, "&Format Key...", "")                                          \
    COMMAND(PanelTree, 33188, "Tree", "")                                                          \
    COMMAND(ClearLegendKey, 33192, "&Clear", "")                                                   \
    COMMAND(SelectLockedBoxes, 33196, "All Locked Boxes", "")                                      \
    COMMAND(SelectMultiRecordBoxes, 33204, "All Multi-Record Boxes", "")                           \
    COMMAND(AddHyperlink, 33218, "Add Hyperlink", "")                                              \
    COMMAND(PushData, 33223, "Push Data", "")                                                      \
    COMMAND(FieldBorderStyle, 33235, "Field Border Style", "")                                     \
    COMMAND(FieldFillColor, 33236, "Field Fill Color", "")                                         \
    COMMAND(EMailGroup, 33240, "E-mail", "")                                                       \
    COMMAND(ZoomWheel, 33243, "Zoom Wheel", "")                                                    \
    COMMAND(DeleteComment, 33248, "Delete", "")                                                    \
    COMMAND(MergeCharts, 33257, "Merge Charts", "")                                                \
    COMMAND(SelectSingleRecordBoxes, 33260, "All Single Record Boxes", "")                         \
    COMMAND(ChartAdvanced, 33262, "Advanced...", "")                                               \
    COMMAND(SendToNimbrel, 33280, "Send to Zentrel Nimbrel", "")                                   \
    COMMAND(SelectAllLabels, 33308, "All Labels", "")                                              \
    COMMAND(SelectAuxiliaryLines, 33309, "All Auxilary Lines", "")                                 \
    COMMAND(InsertLabel, 33317, "Label", "")                                                       \
    COMMAND(PanelViews, 33327, "Views", "")                                                        \
    COMMAND(FileClose, 57602, "Close", "")                                                         \
    COMMAND(WindowNew, 57648, "New Window", "")                                                    \
    COMMAND(WindowCascade, 57650, "Cascade", "")                                                   \
    COMMAND(AppAbout, 57664, "About Zentrel", "")                                                  \
    COMMAND(TrackChanges, 59160, "Track Changes", "")                                              \
    COMMAND(AcceptAllChanges, 59162, "Accept All", "")                                             \
    COMMAND(RejectAllChanges, 59164, "Reject All", "")                                             \
    COMMAND(ShowStatusBar, 59393, "Status Bar", "")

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
