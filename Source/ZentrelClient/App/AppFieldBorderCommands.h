#pragma once
// CAppFieldBorderCommands: the Home tab's Field Borders (33235) that the main program answers
// at the application's level of its main window's route: it opens the list of the nine
// border choices (CValueListPopup, each drawn as a cell with its edges) under its ribbon
// button; the choice goes to the cells of the fields the current tool formats (CFieldBorders),
// one undoable step "field border", or into the field being edited in place. Enabled while
// the tool has such a field.

namespace kvx {

class CMainFrameBase;

class CAppFieldBorderCommands
{
public:
    /// Registers Field Borders with the application level of `frame`'s route.
    static void Register(CMainFrameBase &frame);
};

} // namespace kvx
