#pragma once

// CTagValueEdit: an edit control that keeps auto-text tag values whole (RichTagMarks.h), the
// base of the library's tag-aware windows. An edit that would change part of a value (typing
// inside it or over part of it, Backspace just after it, Delete just before it) takes the
// whole value, unmarked, in the same undo step; typing next to a value gives plain text.
// Whether the window shows tags at all is its own decision (TagsOn).

#include "TessarinEdit/AuxRichEditWnd.h"
#include "TessarinEdit/RichTagMarks.h"

#include <QtGui/QTextCharFormat>

namespace kvx {

class CTagValueEdit : public CAuxRichEditWnd
{
public:
    explicit CTagValueEdit(QWidget *parent = nullptr);
    ~CTagValueEdit() override;

    /// Where the last change over values started (-1: none since it was reset).
    int ProtectedChangeStart() const { return m_protectedChangeStart; }
    /// Marks the selection as one value of `tag` in `format`, or unmarks it.
    void MarkTextTagged(bool mark, EAutoTextTag tag, unsigned short format);
    /// Whether the selection (the caret's format when empty) is protected.
    bool IsCurrSelMarkedTagged() const;

protected:
    virtual bool TagsOn() const = 0;

    /// Types `text` at the selection, values under the change taken whole.
    void TypeText(const QString &text);
    /// Delete or Backspace over values, or over a selection of several characters: answers
    /// true when done here, false when the control's own handling should remove one character.
    bool DeleteOverValues(ERichEditKey key);
    /// Before a change of the cursor's selection: widened to whole values and unmarked when
    /// it touches one; answers whether it did.
    bool WidenOverValues(QTextCursor &cursor, ERichEditKey key);
    bool TouchesValueBefore(const QTextCursor &cursor, ERichEditKey key) const;
    /// The format typing at the caret takes: next to a value (the marks on its two sides
    /// differ), plain text.
    QTextCharFormat CaretFormat() const;
    void FixCaretFormat();
    /// The selection without the final paragraph mark.
    void TrimSelectionOf(QTextCursor &cursor) const;

    int m_protectedChangeStart = -1;
    int m_lastKey = 0;
    bool m_cutting = false;
};

} // namespace kvx
