#include "TessarinEdit/TagRichEdit.h"

#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLayout>

namespace kvx {

CTagRichEdit::CTagRichEdit(QWidget *parent)
    : CTagValueEdit(parent)
{
    setAcceptDrops(false);
}

CTagRichEdit::~CTagRichEdit() = default;

bool CTagRichEdit::SubclassDlgItem(QWidget *item)
{
    QWidget *dialog = item ? item->parentWidget() : nullptr;
    if (!dialog)
        return false;
    const bool shown = !item->isHidden();
    setParent(dialog);
    setGeometry(item->geometry());
    setObjectName(item->objectName());
    if (QLayout *layout = dialog->layout())
        delete layout->replaceWidget(item, this); // the item's old slot is ours to free
    item->hide();
    setVisible(shown);
    return true;
}

void CTagRichEdit::InsertTag(EAutoTextTag tag, XChSubChart *subChart)
{
    const CHFTargetList &list = CHFTargetList::Module();
    const CHFTarget *target = list.GetTag(tag);
    if (!target)
        return;
    const unsigned short format = target->GetDefaultFormat();
    const QString value = CRichTagMarks::ValueOf(list, tag, format, subChart);
    if (value.isEmpty())
        return;
    const int length = int(value.size());
    LockUpdate();
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    m_protectedChangeStart = -1;
    cursor.beginEditBlock();
    WidenOverValues(cursor, ERichEditKey::None);
    QTextCharFormat plain = CaretFormat();
    CRichTagMarks::Unmark(plain);
    cursor.insertText(value + u' ', plain);
    const int at = m_protectedChangeStart != -1 ? m_protectedChangeStart : start;
    CRichTagMarks::MarkRange(cursor, at, at + length, true, tag, format);
    cursor.endEditBlock();
    cursor.setPosition(at + length + 1);
    setTextCursor(cursor);
    setCurrentCharFormat(plain);
    UnlockUpdate();
}

bool CTagRichEdit::ExposeTags(XChSubChart *subChart)
{
    LockUpdate();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const bool any = CRichTagMarks::ExposeTags(cursor, subChart, CHFTargetList::Module());
    cursor.endEditBlock();
    UnlockUpdate();
    return any;
}

void CTagRichEdit::ReplaceTagsValues()
{
    LockUpdate();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    CRichTagMarks::ReplaceTagsValues(cursor, CHFTargetList::Module());
    cursor.endEditBlock();
    UnlockUpdate();
}

bool CTagRichEdit::SelectionValue(CRichTagMark &mark) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        mark = CRichTagMarks::MarkOf(currentCharFormat());
        return mark.kerning != 0;
    }
    mark = CRichTagMarks::MarkAt(*document(), cursor.selectionStart());
    for (int i = cursor.selectionStart() + 1; i < cursor.selectionEnd(); ++i)
        if (!(CRichTagMarks::MarkAt(*document(), i) == mark))
            return false;
    return mark.kerning != 0;
}

bool CTagRichEdit::IsFormatAutoTextEnable() const
{
    CRichTagMark mark;
    if (!SelectionValue(mark))
        return false;
    const CHFTarget *target =
        CHFTargetList::Module().GetTag(CRichHelper::GetTagByKerning(mark.kerning));
    return target && target->IsFormattingSupported();
}

void CTagRichEdit::FormatAutoText(XChSubChart *subChart, const FormatChooser &chooser)
{
    CRichTagMark mark;
    if (!SelectionValue(mark) || !chooser)
        return;
    const EAutoTextTag tag = CRichHelper::GetTagByKerning(mark.kerning);
    const CHFTargetList &list = CHFTargetList::Module();
    const CHFTarget *target = list.GetTag(tag);
    if (!target)
        return;
    unsigned short format = std::uint16_t(mark.spacing);
    if (!chooser(*target, format))
        return;
    const QString value = CRichTagMarks::ValueOf(list, tag, format, subChart);
    if (value.isEmpty())
        return;
    LockUpdate();
    QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    CRichTagMarks::GetSelWithTags(*document(), start, end);
    QTextCursor first(document());
    first.setPosition(start + 1);
    const QTextCharFormat kept = first.charFormat();
    cursor.beginEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(value, kept);
    CRichTagMarks::MarkRange(cursor, start, start + int(value.size()), true, tag, format);
    cursor.endEditBlock();
    cursor.setPosition(start);
    setTextCursor(cursor);
    QTextCharFormat plain = currentCharFormat();
    CRichTagMarks::Unmark(plain);
    setCurrentCharFormat(plain);
    UnlockUpdate();
}

void CTagRichEdit::InsertPlain(const QString &text)
{
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    QTextCharFormat format = CaretFormat();
    cursor.beginEditBlock();
    if (WidenOverValues(cursor, ERichEditKey::None)) {
        // The values taken are unmarked now: the text takes the format of the first of them,
        // as typing over them does, never the mark of a value (read back, the pasted text
        // would be taken for the tag).
        QTextCursor first(document());
        first.setPosition(cursor.selectionStart() + 1);
        format = first.charFormat();
    }
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(paragraphs, format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CTagRichEdit::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || isReadOnly())
        return;
    // Through the thread's auxiliary edit, as every plain paste of the chart library.
    CAuxRichEdit &aux = CRichHelper::GetAuxiliaryRichWnd(false);
    CRichCharFormat defaults;
    CRichHelper::GetDefaultCharFormat(defaults);
    aux.ResetDefaultCharFormat(defaults);
    aux.SetPlainText(data->text());
    InsertPlain(aux.GetPlainText());
}

void CTagRichEdit::Cut()
{
    m_cutting = true;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        int start = cursor.selectionStart();
        int end = cursor.selectionEnd();
        CRichTagMarks::GetSelWithTags(*document(), start, end);
        SetSel(start, end);
        QTextEdit::cut();
    }
    m_cutting = false;
}

bool CTagRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void CTagRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && !isReadOnly())
        InsertPlain(source->text());
}

void CTagRichEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    m_lastKey = key;
    event->accept();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        if (GetTomTextLength() == 0 || isReadOnly())
            return;
        if (!DeleteOverValues(key == Qt::Key_Delete ? ERichEditKey::Delete
                                                    : ERichEditKey::Backspace))
            QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste) ||
        (key == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
        Paste();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        return;
    }
    const QString text = event->text();
    if (!isReadOnly() && !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        TypeText(text);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace kvx
