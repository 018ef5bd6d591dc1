#pragma once
// CAppBoxColorCommands: the colour commands of the ribbon's Format tab that the main program
// answers at the frame's level of its main window's route (for every chart window): Fill
// Color, Border Color and the line's Color. Each opens the colour popup under its ribbon button (under the mouse
// when no button of the command shows): the 40 named colours, the recent custom colours and
// "More Fill Colors..." / "More Colors..." (the desktop's colour dialog), for the fill also
// "Transparent". What the user picks goes to the selected boxes or lines through the global
// property catalogue as one undoable step. A command is enabled while the selection has what
// it colours (boxes for the fill and the border, lines for the line colour).

namespace kvx {

class CMainFrameBase;

class CAppBoxColorCommands
{
public:
    /// Registers the colour commands with the frame level of `frame`'s route.
    static void Register(CMainFrameBase &frame);
};

} // namespace kvx
