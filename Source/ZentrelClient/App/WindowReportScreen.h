#pragma once
// CWindowReportScreen: the parts of the window report (WindowReport.h) that say where things
// stand on the screen and what a user sees of the program's state, for the runs of the
// program that drive it with the pointer and the keys:
//   mainwindow <native id> <x> <y> <width> <height>   (the main window on the screen)
//   mapping <document> origin=<x>,<y> zoom=<level> scroll=<x>,<y>
//                                          (the active view: its chart area's top left corner
//                                          on the screen, its zoom, its device scroll position)
//   frames <document> <count>              (the frames the active view has painted)
//   inplace <document> <0|1>               (whether a text is being edited in place there)
//   undo <document> <text>, redo <document> <text>    (the Undo and Redo buttons' tips)
//   button <command id> <x> <y> <width> <height> <enabled 0|1>
//                                          (each ribbon and toolbar button shown now)
//   dialog <title>                         (each dialog or message box shown now)
//   listrow <list id> <row> <x> <y> <width> <height> <text>
//                                          (the rows a dialog's report-style list shows)
//   combo <id> <x> <y> <width> <height> <enabled 0|1> <text>
//                                          (a dialog's named drop-down lists)
//   gridcell <grid id> <row> <column> <x> <y> <width> <height> <check -1|0|2> <current 0|1> <text>
//                                          (each cell a dialog's named grid shows)
// The painted frames are counted by a filter on the view's chart area that also has the
// report written again after each frame.

#include <QtCore/QTextStream>

#include <functional>

class QMainWindow;

namespace kvx {

class CZTModel;
class CZTView;

class CWindowReportScreen
{
public:
    static void DescribeMainWindow(QTextStream &out, QMainWindow &window);
    /// The mapping and painted frames of `view`; `written` is run after each frame it paints.
    static void DescribeView(QTextStream &out, int document, CZTView &view,
                             const std::function<void()> &written);
    static void DescribeUndo(QTextStream &out, int document, CZTModel &model);
    static void DescribeButtons(QTextStream &out, QMainWindow &window);
    static void DescribeDialogs(QTextStream &out);
};

} // namespace kvx
