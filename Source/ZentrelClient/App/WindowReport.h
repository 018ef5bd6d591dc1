#pragma once
// CWindowReport: a plain-text account of what the main window shows and of the services the
// program filled, for the program's process tests and for a developer looking at a run without
// a screen: when the environment variable ZT_WINDOW_REPORT names a file, the program rewrites
// it after start-up, whenever its documents change, after each frame the active view paints,
// and whenever what it says changes (looked at four times a second while the main window
// lives). One line per fact:
//   documents <count>
//   document <index> title=<title> path=<path> modified=<0|1>
//   tab <document> <page> <text>           (the insert page: "tab <d> <p> [insert] <tool tip>")
//   tabrect <document> <page> <x> <y> <width> <height>   (each tab of the row, on the screen)
//   options <document> grid=<0|1> ruler=<0|1> hiddenboxes=<0|1>   (view options the chart keeps)
//   view <document> client=<w>x<h> content=<w>x<h> scroll=<x>,<y> focus=<0|1>
//                                          (the active page's view: its client area, the
//                                          device size of what it shows, its device scroll
//                                          position, whether it is the widget its window
//                                          gives the keys to)
//   topbox <document> <left>,<top>,<right>,<bottom>
//                                          (the box the view brings into sight first, the
//                                          root's branch's first, in the client's pixels)
//   boxes <document> <count of boxes the active page draws>
//   firstbox <document> <name of the root's first box>
//   tool <document> <type> zoom=<level>     (the active page's editing tool and zoom)
//   activefield <document> <box id> <field name>   (the active element when it is a field)
//   port <name> <filled|empty>             (each port of CApplicationPorts, after the documents)
//   catalogue <category>...                (the active categories of the global property
//                                          catalogue, which follows the selection: "box",
//                                          "text", "line", ...; none for none)
//   status <pane> <text>                   (each status-bar pane of the main window)
//   options theme=<n> recent=<shown> recentcount=<count>
//                                          (the window's theme, the recent files shown and the
//                                          options' count; written again when the options
//                                          are read again or saved)
//   mainwindow, mapping, frames, undo, redo, button, dialog, tree, treerow, treeitem (where the window, the view
//                                          and the buttons stand on the screen, the painted
//                                          frames, Undo's and Redo's texts, the dialogs shown:
//                                          WindowReportScreen.h)
//   commentspanel ..., commentrow ..., commentmark ..., commenttip ...
//                                          (the comments panel and its rows, the boxes'
//                                          comment marks and the comment balloon shown:
//                                          WindowReportComments.h)
//   sheettab, sheetbutton, sheetedit      (the tabs, numbered buttons and edits of the shown
//                                          dialogs' sheets: WindowReportSheets.h)
//   filedialog, filedialogbutton, filerow, filemenuitem   (an open or save dialog shown now:
//                                          its folder, preview, buttons, files and view menu:
//                                          WindowReportFileDialog.h)
//   reportspanel, reportitem, reportcombo, reportmode, reportcell, summarypanel, summaryrow
//                                          (the Reports and Summary panels:
//                                          WindowReportReports.h)
//   window <the main window's native id>   (last)
//   area <document> <x> <y> <width> <height>     (the active page's chart area on the screen)
//   box <document> <position id> <x> <y> <width> <height> <name>
//                                          (each box it draws, in screen pixels; the name is
//                                          the text of the first field the design shows)
//   foldbutton <document> <position id> <x> <y> <folded 0|1>
//                                          (after a box that shows its fold button: a point
//                                          of it on the screen where a click folds or
//                                          unfolds the branch)
//   selected <document> <position id>...   (the boxes selected there)
//   treerow, treelevel                     (the tree panel's rows on the screen while it shows:
//                                          WindowReportTree.h)
//   menu <title>                           (a context menu shown now; rewritten when one shows)
//   item <command> <enabled 0|1> <text>    (each of its items; "item separator" for a line)
//   profilepanel, profilelink, profilerow   (the Profile panel: WindowReportProfile.h)
//   dirpanel, dirlist, dirlink, dirheader, dirrow, dircell, photo   (the Directory and Find
//                                          by Photo panels: WindowReportDirectory.h)
//   dock <panel id> area=... shown=... open=... floating=... tabs=... width=...
//                                          (each panel the main window made, before the
//                                          window line: WindowReportDocks.h)
//   ribbon ..., ribbonfile ..., quickaccess ..., toolbar ...   (after the ports: the
//                                          ribbon and the bars, CRibbonReport)
// The file is written next to its target and put in place whole. With ZT_WINDOW_REPORT_BRIEF
// set as well (a benchmark's run on a big chart, where the lines of every box would cost the
// program more than its own start), the lines of the chart area and what it draws are left
// out: area, box, foldbutton, pagepart, pageedges, selected, activefield and the chart's
// lines, balloons and floating objects (WindowReportChartLines.h).

#include <QtCore/QString>

namespace kvx {

class CZentrelApp;

class CWindowReport
{
public:
    static constexpr const char *kVariable = "ZT_WINDOW_REPORT";
    static constexpr const char *kBriefVariable = "ZT_WINDOW_REPORT_BRIEF";

    /// The report of `app`'s window.
    static QString Describe(CZentrelApp &app);
    /// Writes the report when the variable names a file; false when it could not be written.
    static bool WriteIfAsked(CZentrelApp &app);
};

} // namespace kvx
