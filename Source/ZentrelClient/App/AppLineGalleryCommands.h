#pragma once
// CAppLineGalleryCommands: the style lists of the ribbon's Format tab that the main program
// answers at the frame's level of its main window's route: the box's Shape (the outlines with
// their icons), Shadow (the box shadows as samples), Border (the border styles) and Dashed
// (the border's dash style), and the line's Weight, Style, Arrow and Line Shadow (the five
// line shadows as samples). Each opens the list of
// its values (CValueListPopup over the picker tables, the selection's value framed) under its
// ribbon button; the value chosen goes to the selected boxes or lines through the editing
// interface of the global property catalogue's row (IXBoxShapeSink, IXShadowStyleSink,
// IXBrdStSink, IXLnStSink, IXLnWdSink, IXArrowSink), one undoable step. Weight's "Custom..."
// asks for a width in points (CLnWdDlg); Cancel changes nothing. A command is enabled while
// the selection has the row.

namespace kvx {

class CMainFrameBase;

class CAppLineGalleryCommands
{
public:
    /// Registers the style lists with the frame level of `frame`'s route.
    static void Register(CMainFrameBase &frame);
};

} // namespace kvx
