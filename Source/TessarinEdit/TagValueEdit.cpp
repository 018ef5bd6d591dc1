#include "TessarinEdit/TagValueEdit.h"

#include "Platform/RichText/RichRuns.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace kvx {

CTagValueEdit::CTagValueEdit(QWidget *parent)
    : CAuxRichEditWnd(parent)
{
}

CTagValueEdit::~CTagValueEdit() = default;

void CTagValueEdit::MarkTextTagged(bool mark, EAutoTextTag tag, unsigned short format)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (start == end) {
        QTextCharFormat typing = currentCharFormat();
        if (mark)
            CRichTagMarks::Mark(typing, tag, format);
        else
            CRichTagMarks::Unmark(typing);
        setCurrentCharFormat(typing);
        return;
    }
    BeginEdit(cursor);
    CRichTagMarks::MarkRange(cursor, start, end, mark, tag, format);
    cursor.endEditBlock();
    SetSel(start, end);
}

bool CTagValueEdit::IsCurrSelMarkedTagged() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return CRichTagMarks::MarkOf(currentCharFormat()).isProtected;
    for (int i = cursor.selectionStart(); i < cursor.selectionEnd(); ++i)
        if (!CRichTagMarks::MarkAt(*document(), i).isProtected)
            return false;
    return true;
}

bool CTagValueEdit::DeleteOverValues(ERichEditKey key)
{
    QTextCursor cursor = textCursor();
    TrimSelectionOf(cursor);
    const bool touches = TagsOn() && TouchesValueBefore(cursor, key);
    const bool several = cursor.selectionEnd() - cursor.selectionStart() > 1;
    if (!touches && !several) {
        setTextCursor(cursor);
        return false;
    }
    cursor.beginEditBlock();
    if (touches)
        WidenOverValues(cursor, key);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

bool CTagValueEdit::TouchesValueBefore(const QTextCursor &cursor, ERichEditKey key) const
{
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    CRichTagMarks::GetSelWithTagsBeforeAction(*document(), start, end, key);
    return CRichTagMarks::TouchesValue(*document(), start, end);
}

QTextCharFormat CTagValueEdit::CaretFormat() const
{
    QTextCharFormat format = currentCharFormat();
    const QTextCursor cursor = textCursor();
    if (!TagsOn() || cursor.hasSelection())
        return format;
    const int at = cursor.position();
    const CRichTagMark before = at > 0 ? CRichTagMarks::MarkAt(*document(), at - 1) : CRichTagMark{};
    const CRichTagMark after = CRichTagMarks::MarkAt(*document(), at);
    if (before.kerning != after.kerning)
        CRichTagMarks::Unmark(format);
    return format;
}

void CTagValueEdit::FixCaretFormat()
{
    if (!textCursor().hasSelection() && GetTomTextLength() > 0)
        setCurrentCharFormat(CaretFormat());
}

void CTagValueEdit::TypeText(const QString &text)
{
    LockUpdate();
    QTextCursor cursor = textCursor();
    const bool symbol = GetTomTextLength() == 0 &&
                        zt::platform::RichFormat::of(currentCharFormat()).charSet == 2;
    const QTextCharFormat saved = currentCharFormat();
    QTextCharFormat format = CaretFormat();
    const bool touches = TagsOn() && TouchesValueBefore(cursor, ERichEditKey::None);
    // Plain typing is left ungrouped, so that one undo takes back what was typed in a row.
    const bool grouped = touches || cursor.hasSelection() || symbol;
    if (grouped)
        cursor.beginEditBlock();
    if (touches)
        WidenOverValues(cursor, ERichEditKey::None);
    if (cursor.hasSelection()) {
        QTextCursor first(document());
        first.setPosition(cursor.selectionStart() + 1);
        format = first.charFormat();
    }
    cursor.insertText(text, format);
    if (symbol) {
        // A symbol font chosen on an empty text stays the text's font.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.setCharFormat(saved);
    }
    if (grouped)
        cursor.endEditBlock();
    setTextCursor(cursor);
    UnlockUpdate();
}

bool CTagValueEdit::WidenOverValues(QTextCursor &cursor, ERichEditKey key)
{
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    CRichTagMarks::GetSelWithTagsBeforeAction(*document(), start, end, key);
    if (!CRichTagMarks::TouchesValue(*document(), start, end))
        return false;
    CRichTagMarks::MarkRange(cursor, start, end, false, attPageNumber, 0);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_protectedChangeStart = start;
    return true;
}

void CTagValueEdit::TrimSelectionOf(QTextCursor &cursor) const
{
    const int length = GetTomTextLength();
    if (cursor.selectionStart() == 0 && cursor.selectionEnd() > length) {
        cursor.setPosition(0);
        cursor.setPosition(length, QTextCursor::KeepAnchor);
    }
}

} // namespace kvx
