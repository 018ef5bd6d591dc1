#pragma once
// The window report's lines of an open or save dialog shown now, for the window tests that
// pick a file in it as a user does (every place on the screen, in screen coordinates):
//   filedialog folder=<folder> name=<name box text> preview=<offered 0|1><shown 0|1>
//              picture=<width>x<height>          (the chart preview's picture; 0x0 for none)
//   filedialogbutton <name> <x> <y> <width> <height>   (its view-mode, submit and Cancel buttons)
//   filedialogpane <x> <y> <width> <height>            (the preview pane while it shows)
//   filerow <file name> <x> <y> <width> <height>        (each file its list shows in sight)
//   filemenuitem <command> <enabled 0|1> <checked 0|1> <x> <y> <width> <height>
//                                                       (the view-mode menu's items while it shows)

class QTextStream;

namespace kvx {

void windowReportFileDialog(QTextStream &out);

} // namespace kvx
