#pragma once
// The road from a comment cell's editor to the font sheet: the editor lies below the property
// lists the sheets work on, so the library that holds them registers, when it loads, how a
// text style is put into such a list (with an event sink that hands every change of the sheet
// to the editor's selection at once) and how the panel's font sheet is run over it. Without a
// registered road nothing is shown and the answer is false (the selection unchanged).

namespace kvx {

class CCommentPanel;
class CTextStyle;
class XProperty;

/// What the font sheet's changes go to: the selected text of the open comment cell.
class ICommentFontTarget
{
public:
    /// One change of the sheet, the members it names set on the selection.
    virtual void ApplyCommentFont(const CTextStyle &style) = 0;

protected:
    ~ICommentFontTarget() = default;
};

/// Puts `style` (a text-style property) into a new property list whose sink hands every change
/// to `target`, and runs `panel`'s font sheet over it; true when the sheet closed with OK.
using FnRunCommentFont = bool (*)(CCommentPanel &panel, XProperty &style,
                                  ICommentFontTarget &target);

/// Registers the road (null takes it away); answers the one it replaces.
FnRunCommentFont SetCommentFontRunner(FnRunCommentFont run);
/// Runs the registered road; false without one.
bool RunCommentFont(CCommentPanel &panel, XProperty &style, ICommentFontTarget &target);

} // namespace kvx
