#pragma once

// CAuxRichEditWnd: the chart library's rich edit control as a widget, over QTextEdit and the
// RTF layer. (CAuxRichEdit is the hidden, widget-free edit that measures and draws texts; this
// is the control the user types into, and the base of the library's other edit windows.)
// It keeps the control's contract: RTF in and out as strings of one byte per code unit, plain
// text in and out with CR LF between paragraphs, positions counting a paragraph mark as one
// character, a word-wrap flag taken from the creation style, and the rectangle the content
// last asked for. Edits through its operations are undoable unless said otherwise; while undo
// is suspended (StopUndo) they join the step before them.

#include "Tessarin/RichText/RichCharFormat.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QTextEdit>

#include <cstdint>

namespace kvx {

class CTextStyle;

class CAuxRichEditWnd : public QTextEdit
{
public:
    /// The style bit that makes a control scroll sideways instead of wrapping.
    static constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;

    explicit CAuxRichEditWnd(QWidget *parent = nullptr);
    ~CAuxRichEditWnd() override;

    /// The window class name start-up chose; kept for the callers that ask it.
    static void Startup(const QString &className);
    static QString EditWndClass();

    /// Makes the control: word wrap unless the style has ES_AUTOHSCROLL, the rectangle, `id`
    /// as the control's identifier; answers true. Create and CreateEx make a window of its
    /// own whatever parent is given (the hidden edit that measures and converts is never
    /// shown in a dialog); CreateSimple and CreateExSimple make it a child of `parent`. The
    /// extended style is accepted for the callers that pass one.
    bool Create(std::uint32_t style, const QRect &rect, QWidget *parent, int id);
    bool CreateEx(std::uint32_t exStyle, std::uint32_t style, const QRect &rect, QWidget *parent,
                  int id);
    bool CreateSimple(std::uint32_t style, const QRect &rect, QWidget *parent, int id);
    bool CreateExSimple(std::uint32_t exStyle, std::uint32_t style, const QRect &rect,
                        QWidget *parent, int id);
    int ControlId() const { return m_id; }

    // Content
    void GetRTFText(QString &out) const;
    /// The content without a final empty paragraph, as RTF.
    void GetRTFText2(QString &out) const;
    void SetRTFText(const QString &rtf);
    /// Replaces the content by the RTF bytes, the undo history emptied.
    void ReadRtf(const QByteArray &bytes);
    void SetText(const QString &text);
    /// Narrow text in the ANSI code page.
    void SetText(const QByteArray &text);
    void GetText(QString &out) const;
    void ReplaceSel(const QString &text, bool canUndo);
    /// The text length without its final paragraph mark.
    int GetTomTextLength() const;
    int GetTextLength() const { return GetTomTextLength(); }

    // Formats
    void SetFullTextColor(std::uint32_t color);
    void SetTextStyle(const CTextStyle &style);
    void SetTextStyle(const CTextStyle &style, int from, int to);
    /// Merges the settings `format` carries into the characters [from, to).
    void ApplyCharFormat(const CRichCharFormat &format, int from, int to);

    QRect GetRequestedRect() const { return m_requested; }
    /// Computes the requested rectangle from the laid-out content (EM_REQUESTRESIZE).
    void RequestResize();
    bool GetWordWrap() const { return m_wordWrap; }
    void SetWordWrapMode(bool wrap);

    // The document's display and undo
    void LockUpdate();
    void UnlockUpdate();
    bool IsLocked() const { return m_locks > 0; }
    void StopUndo() { ++m_undoStops; }
    void ResumeUndo();
    bool IsUndoStopped() const { return m_undoStops > 0; }
    /// Opens an edit on `cursor`: a step of its own, or part of the one before while undo is
    /// suspended or when `joinPrevious`.
    void BeginEdit(QTextCursor &cursor, bool joinPrevious = false) const;

    // Selection, in positions
    int SelStart() const;
    int SelEnd() const;
    void SetSel(int start, int end);

protected:
    /// The content asked for `requested` (EN_REQUESTRESIZE); the default only records it.
    virtual void OnRequestResize(const QRect &requested);

private:
    QRect m_requested;
    bool m_wordWrap = true;
    int m_id = -1;
    int m_locks = 0;
    int m_undoStops = 0;
};

} // namespace kvx
