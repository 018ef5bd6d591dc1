#pragma once
// CRichEditForCell: the in-place rich-text editor of a comments grid's Comment cell. It lies
// exactly over the cell, loads the comment's RTF with the comment's text style as its default
// format, and keeps beside the text the two properties a rich edit cannot hold (word wrap and
// the vertical alignment), so that they survive the font sheet. Escape and losing the focus
// close it and store the text; its context menu (Cut, Copy, Paste, Font...) keeps it open.
// A paste takes the clipboard's rich text simplified (the editor's paragraph alignment kept).
// A new editor starts with Verdana, 8 points, weight 400 as its default font.

#include "TessarinEdit/AuxRichEditWnd.h"

#include <cstdint>

namespace kvx {

class CCommentControlNew;
class CExtGridCellRichEdit;

class CRichEditForCell : public CAuxRichEditWnd
{
public:
    /// The commands of the editor's menu.
    static constexpr unsigned kFontCommand = 13069;
    static constexpr unsigned kCutCommand = 13070;
    static constexpr unsigned kCopyCommand = 13071;
    static constexpr unsigned kPasteCommand = 13072;
    /// The editor's context menu.
    static constexpr unsigned kContextMenuId = 13077;

    explicit CRichEditForCell(CCommentControlNew &grid);
    ~CRichEditForCell() override;

    /// Opens over `rect` (grid viewport pixels, the cell's) with the cell's RTF and style.
    void ShowCommentEditor(CExtGridCellRichEdit *cell, const QRect &rect);
    /// Takes the text out and stores it into the cell (`store`), then hides. Nothing when it
    /// is not open.
    void CloseCommentEditor(bool store);
    bool IsOpen() const { return m_cell != nullptr; }
    CExtGridCellRichEdit *Cell() const { return m_cell; }

    /// Reads the selection's (or the default) format into `style`: only the members `style`
    /// already names, all ten when it names none; word wrap and vertical alignment from the
    /// editor's own properties when they are set.
    void ReadRichFormat(CTextStyle &style, bool selection);
    /// Applies `style` to the selection (or as the default format); its alignment to every
    /// paragraph; its word wrap and vertical alignment into the editor's own properties.
    void ApplyRichFormat(const CTextStyle &style, bool selection);

    /// The editor's own properties: presence bits CTextStyle::mWordWrap and mAlignment.
    std::int32_t OwnMembers() const { return m_ownMembers; }
    std::uint8_t WordWrapValue() const { return m_wordWrapValue; }
    std::uint8_t VerticalAlignment() const { return m_verticalAlignment; }
    bool IsContextMenuOpen() const { return m_contextMenuOpen; }

    /// Runs a command of the editor's menu; false for another id.
    bool OnCommand(unsigned id);
    /// Pastes the clipboard simplified at the selection.
    void PasteSimplified();
    /// The font sheet over the selection's format; every change applied to the selection at
    /// once. The editor stays open.
    void RunFontSheet();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void setDefaultFont();

    CCommentControlNew &m_grid;
    CExtGridCellRichEdit *m_cell = nullptr;
    bool m_contextMenuOpen = false;
    bool m_closing = false;
    std::int32_t m_ownMembers = 0;
    std::uint8_t m_wordWrapValue = 1;
    std::uint8_t m_verticalAlignment = 0;
};

} // namespace kvx
