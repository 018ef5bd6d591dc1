#pragma once
// The window report's lines on the main frame's ribbon and classic toolbars (for the process
// tests), in screen pixels:
//   ribbon <x> <y> <width> <height> tabs=<count> current=<index> <tab text>|<tab text>...
//   ribbonfile <x> <y> <width> <height>           (the application button)
//   quickaccess <command> <x> <y> <width> <height> <enabled 0|1>   (each button, in order)
//   toolbar <bar id> <left|right|top|bottom> <shown 0|1> <x> <y> <width> <height> <buttons>
//   ribbonstate minimized=<0|1>
//   ribbonmenuitem <command, 0 for a listed window> <x> <y> <width> <height> <enabled> <checked>
//       <text>                                     (each entry of a ribbon button's open menu)
//   windows <count> active=<index, -1 for none>    (the chart windows in their opening order)
//   modes fullscreen=<0|1> masterpage=<0|1>      (the frame's and its active chart view's)
// No ribbon lines for a ribbon that was not made.

class QTextStream;

namespace kvx {

class CMainFrameBase;

class CRibbonReport
{
public:
    static void Describe(QTextStream &out, CMainFrameBase *frame);
};

} // namespace kvx
