#pragma once
// CAppTextCommands: the text formatting commands the main program answers at the application's
// level of its main window's command route, for every chart window: Bold, Italic and
// Underline (Ctrl+B, Ctrl+I, Ctrl+U) toggle, the three alignments set, the font and size
// fields of the ribbon's Font group show the target's face and size (a new one comes in
// through the frame), Font... (the Font group's launcher) asks for a font and Font Color for a
// colour, Field Fill Color for the colour of the cells of the fields formatted (CFieldFill). The target is the text of the active
// chart window's tool (CFrameTextFormat): the select tool formats the selected boxes' fields
// in one step, the in-place text editor the text being edited.
//
// The states: without a sink (no chart window, no tool) every text command is disabled; an
// attribute uniform over the target shows its check, one that is mixed (or that the target
// cannot tell) the undetermined check, and stays enabled.

namespace kvx {

class CMainFrameBase;
class CAppTextCommands
{
public:
    /// Registers the text commands with the application level of `frame`'s route.
    static void Register(CMainFrameBase &frame);
};

} // namespace kvx
