// CXRichEdit: texts, styles, clipboard, undo and auto-text tags.

#include "TessarinEdit/XRichEdit.h"

#include "TessarinEdit/RichEditorCalls.h"

#include "Corvalin/Boundary/LineBreaks.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/RichText/RtfReader.h"
#include "Platform/RichText/RtfWriter.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>

#include <memory>

namespace kvx {

namespace {

constexpr QChar kTextNoBreakSpace(0x00A0);

/// RTF on the clipboard (the names the platforms give it), else its HTML as RTF, else none.
QByteArray xreClipboardRtf(const QMimeData &data)
{
    for (const char *name : {"text/rtf", "application/rtf", "text/richtext"})
        if (data.hasFormat(QLatin1String(name)))
            return data.data(QLatin1String(name));
    if (data.hasHtml()) {
        QTextDocument html;
        html.setHtml(data.html());
        return zt::platform::RtfWriter::write(html);
    }
    return {};
}

/// The settings that are the same over [from, to) (the caret's format when empty).
CRichCharFormat xreUniformFormat(const QTextDocument &document, QTextCharFormat caret, int from,
                                 int to)
{
    CRichCharFormat out;
    out.mask = 0xF800003F;
    if (from >= to) {
        out.format = zt::platform::RichFormat::of(caret);
        return out;
    }
    QTextCursor probe(const_cast<QTextDocument *>(&document));
    probe.setPosition(from + 1);
    out.format = zt::platform::RichFormat::of(probe.charFormat());
    for (int i = from + 1; i < to; ++i) {
        probe.setPosition(i + 1);
        const zt::platform::RichFormat f = zt::platform::RichFormat::of(probe.charFormat());
        const zt::platform::RichFormat &g = out.format;
        if (f.face != g.face)
            out.mask &= ~CFM_FACE;
        if (f.charSet != g.charSet)
            out.mask &= ~CFM_CHARSET;
        if (f.halfPoints != g.halfPoints)
            out.mask &= ~CFM_SIZE;
        if (f.bold != g.bold)
            out.mask &= ~CFM_BOLD;
        if (f.italic != g.italic)
            out.mask &= ~CFM_ITALIC;
        if (f.underline != g.underline)
            out.mask &= ~CFM_UNDERLINE;
        if (f.strikeOut != g.strikeOut)
            out.mask &= ~CFM_STRIKEOUT;
        if (f.protect != g.protect)
            out.mask &= ~CFM_PROTECTED;
        if (f.hasColor != g.hasColor || f.color != g.color)
            out.mask &= ~CFM_COLOR;
    }
    return out;
}

} // namespace

QString CXRichEdit::PlainIntoControl(const QString &text)
{
    std::u16string buffer(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    RemoveCRLF(buffer.data());
    QString out = QString::fromUtf16(buffer.c_str());
    out.replace(QChar(u' '), kTextNoBreakSpace);
    return out;
}

QString CXRichEdit::PlainOutOfControl(const QString &text)
{
    QString out = text;
    out.replace(kTextNoBreakSpace, QChar(u' '));
    out.replace(QStringLiteral("\r\n"), QString(kTextNoBreakSpace));
    return out;
}

void CXRichEdit::SetText(const QString &text)
{
    CAuxRichEditWnd::SetText(PlainUnwrapped() ? PlainIntoControl(text) : text);
    document()->clearUndoRedoStacks();
}

void CXRichEdit::GetText(QString &out, bool fixSymbolFont)
{
    if (fixSymbolFont && !m_richMode &&
        zt::platform::RichFormat::of(textCursor().charFormat()).charSet == 2) {
        m_notificationGuard = true;
        CRichCharFormat arial;
        arial.mask = CFM_FACE;
        arial.format.face = QStringLiteral("Arial");
        StopUndo();
        ApplyCharFormat(arial, 0, GetTomTextLength());
        ResumeUndo();
        m_notificationGuard = false;
    }
    CAuxRichEditWnd::GetText(out);
    if (PlainUnwrapped())
        out = PlainOutOfControl(out);
}

void CXRichEdit::SetRTFText(const QString &rtf)
{
    const QByteArray bytes = zt::platform::unicodeToAnsi(rtf);
    if (zt::platform::RtfReader::looksLikeRtf(bytes))
        ReadRtf(bytes);
    else
        CAuxRichEditWnd::SetText(rtf);
    if (TagsOn())
        ExposeTags();
    document()->clearUndoRedoStacks();
}

void CXRichEdit::GetRTFText(QString &out) const
{
    if (!TagsOn()) {
        out = zt::platform::ansiToUnicode(zt::platform::RtfWriter::write(*document()));
        return;
    }
    // The values go back to tags in a copy: the window keeps showing them, its undo intact.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    QTextCursor cursor(copy.get());
    CRichTagMarks::ReplaceTagsValues(cursor, CHFTargetList::Module());
    out = zt::platform::ansiToUnicode(zt::platform::RtfWriter::write(*copy));
}

// Styles -------------------------------------------------------------------------------------

void CXRichEdit::SetDefaultTextStyle(const CTextStyle &style)
{
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    if (style.m_members & CTextStyle::mAlignment)
        m_alignmentBits = std::uint8_t(style.m_alignment & CTextStyle::alignVertMask);
    if (cf.mask == 0)
        return;
    QFont font = document()->defaultFont();
    zt::platform::RichFormat settings = zt::platform::RichFormat::of(QTextCharFormat());
    settings.face = font.family();
    cf.MergeInto(settings);
    QTextCharFormat format;
    settings.applyTo(format);
    document()->setDefaultFont(format.font());
    if (GetTomTextLength() == 0)
        ApplyCharFormat(cf, 0, 0);
}

void CXRichEdit::SetTextStyle(const CTextStyle &style, bool whole)
{
    m_notificationGuard = true;
    LockUpdate();
    const QTextCursor before = textCursor();
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    if (style.m_members & CTextStyle::mWordWrap)
        SetWordWrapMode(style.m_wordWrap != 0);
    // A style without an alignment (a font change) keeps the vertical alignment the text has.
    if (style.m_members & CTextStyle::mAlignment)
        m_alignmentBits = std::uint8_t(style.m_alignment & CTextStyle::alignVertMask);
    int from = before.selectionStart();
    int to = before.selectionEnd();
    if (whole) {
        from = 0;
        to = GetTomTextLength();
    } else if (TagsOn()) {
        CRichTagMarks::GetSelWithTags(*document(), from, to);
    }
    if (pf.hasAlignment) {
        QTextCursor all(document());
        BeginEdit(all);
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setAlignment(Qt::Alignment(zt::platform::qtAlignmentOf(pf.alignment)));
        all.mergeBlockFormat(block);
        all.endEditBlock();
    }
    if (cf.mask != 0) {
        if (from == to) {
            zt::platform::RichFormat settings = zt::platform::RichFormat::of(currentCharFormat());
            cf.MergeInto(settings);
            QTextCharFormat typing = currentCharFormat();
            settings.applyTo(typing);
            setCurrentCharFormat(typing);
            if (GetTomTextLength() == 0)
                ApplyCharFormat(cf, 0, 0);
        } else {
            ApplyCharFormat(cf, from, to);
        }
    }
    setTextCursor(before);
    m_cachedValid = false;
    m_notificationGuard = false;
    UnlockUpdate();
}

void CXRichEdit::GetTextStyle(CTextStyle &style, bool whole)
{
    int from = SelStart();
    int to = SelEnd();
    if (whole && m_richMode) {
        from = 0;
        to = GetTomTextLength();
    }
    const CRichCharFormat cf = xreUniformFormat(*document(), currentCharFormat(), from, to);
    QTextCursor at(document());
    at.setPosition(from);
    CRichParaFormat pf;
    pf.hasAlignment = true;
    pf.alignment = zt::platform::richAlignOf(int(at.blockFormat().alignment()));
    const std::int32_t asked = style.m_members ? style.m_members : CTextStyle::AllMembers;
    CRichHelper::CharFormatToStyle(pf, cf, style);
    if (asked & CTextStyle::mAlignment) {
        std::uint8_t h = CTextStyle::alignLeft;
        if (pf.alignment == zt::platform::RichAlign::Right)
            h = CTextStyle::alignRight;
        else if (pf.alignment == zt::platform::RichAlign::Center)
            h = CTextStyle::alignCenter;
        style.m_alignment = std::uint8_t(m_alignmentBits | h);
        style.m_members |= CTextStyle::mAlignment;
    }
    style.m_wordWrap = GetWordWrap() ? 1 : 0;
    style.m_members |= CTextStyle::mWordWrap;
}

bool CXRichEdit::IsMixedFormat() const
{
    const int length = GetTomTextLength();
    const CRichCharFormat cf = xreUniformFormat(*document(), currentCharFormat(), 0, length);
    if ((cf.mask & 0xF800003F) != 0xF800003F)
        return true;
    const Qt::Alignment first = document()->firstBlock().blockFormat().alignment();
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        if (block.blockFormat().alignment() != first)
            return true;
    return false;
}

// Clipboard and undo -------------------------------------------------------------------------

void CXRichEdit::ReplaceSel(const QString &text, bool canUndo)
{
    CAuxRichEditWnd::ReplaceSel(text, canUndo);
}

void CXRichEdit::Cut()
{
    m_cutting = true;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && GetTomTextLength() > 0) {
        TrimSelectionOf(cursor);
        if (TagsOn()) {
            int start = cursor.selectionStart();
            int end = cursor.selectionEnd();
            CRichTagMarks::GetSelWithTags(*document(), start, end);
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        setTextCursor(cursor);
        QTextEdit::cut();
    }
    m_cutting = false;
}

void CXRichEdit::Copy()
{
    QTextEdit::copy();
}

bool CXRichEdit::Clear()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || GetTomTextLength() == 0)
        return false;
    cursor.beginEditBlock();
    TrimSelectionOf(cursor);
    if (TagsOn())
        WidenOverValues(cursor, ERichEditKey::None);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

void CXRichEdit::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    CAuxRichEdit &aux = CRichHelper::GetAuxiliaryRichWnd(false);
    CRichCharFormat defaults;
    CRichHelper::GetDefaultCharFormat(defaults);
    aux.ResetDefaultCharFormat(defaults);
    QTextCursor cursor = textCursor();
    if (m_richMode) {
        if (TagsOn())
            FixCaretFormat();
        const QByteArray rtf = xreClipboardRtf(*data);
        if (rtf.isEmpty())
            aux.SetPlainText(data->text());
        else
            aux.SetRTFText(zt::platform::rtfStringOf(rtf));
        QString simple = aux.GetRTFText();
        // PARAFORMAT's numbering: the alignment enumeration plus one.
        const std::uint16_t alignment = std::uint16_t(
            int(zt::platform::richAlignOf(int(cursor.blockFormat().alignment()))) + 1);
        if (!CRichHelper::GetSimplifiedRTFText(simple, true, alignment))
            return;
        QTextDocument pasted;
        zt::platform::RtfReader::read(zt::platform::rtfBytesOf(simple), pasted);
        cursor.beginEditBlock();
        TrimSelectionOf(cursor);
        if (TagsOn())
            WidenOverValues(cursor, ERichEditKey::None);
        cursor.insertFragment(QTextDocumentFragment(&pasted));
        cursor.endEditBlock();
        setTextCursor(cursor);
        return;
    }
    aux.SetPlainText(data->text());
    QString text = aux.GetPlainText();
    if (PlainUnwrapped())
        text = PlainIntoControl(text);
    text.replace(QChar(u'\t'), kTextNoBreakSpace);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return;
    cursor.beginEditBlock();
    TrimSelectionOf(cursor);
    if (TagsOn())
        WidenOverValues(cursor, ERichEditKey::None);
    cursor.insertText(text, CaretFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

bool CXRichEdit::CanPaste(unsigned format) const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return (format == 0 || format == 1) && data && data->hasText();
}

bool CXRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void CXRichEdit::insertFromMimeData(const QMimeData *source)
{
    // Only plain text enters through the control's own paths.
    if (!source || !source->hasText() || isReadOnly())
        return;
    QString text = source->text();
    if (PlainUnwrapped())
        text = PlainIntoControl(text);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    if (TagsOn())
        WidenOverValues(cursor, ERichEditKey::None);
    cursor.insertText(text, CaretFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

bool CXRichEdit::Undo()
{
    return UndoOrRedo(true);
}

bool CXRichEdit::Redo()
{
    return UndoOrRedo(false);
}

bool CXRichEdit::UndoOrRedo(bool undo)
{
    LockUpdate();
    const QTextCursor before = textCursor();
    const bool available = undo ? document()->isUndoAvailable() : document()->isRedoAvailable();
    m_skipNextSelectionReport = true;
    if (undo)
        document()->undo(nullptr);
    else
        document()->redo(nullptr);
    if (!available) {
        if (!m_richMode)
            setTextCursor(before);
        if (m_editor)
            m_editor->OnSelectionFormat(false);
    }
    m_skipNextSelectionReport = false;
    if (undo && TagsOn())
        FixCaretFormat();
    UnlockUpdate();
    return available;
}

// Tags ---------------------------------------------------------------------------------------

void CXRichEdit::InsertTag(EAutoTextTag tag)
{
    if (!TagsOn())
        return;
    const CHFTargetList &list = CHFTargetList::Module();
    const CHFTarget *target = list.GetTag(tag);
    if (!target)
        return;
    const unsigned short format = target->GetDefaultFormat();
    const QString value = CRichTagMarks::ValueOf(list, tag, format, m_editor->TagSubChart());
    if (value.isEmpty())
        return;
    LockUpdate();
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    m_protectedChangeStart = -1;
    cursor.beginEditBlock();
    const bool widened = WidenOverValues(cursor, ERichEditKey::None);
    cursor.insertText(value, CaretFormat());
    const int at = widened ? m_protectedChangeStart : start;
    CRichTagMarks::MarkRange(cursor, at, at + int(value.size()), true, tag, format);
    cursor.endEditBlock();
    cursor.setPosition(at + int(value.size()));
    setTextCursor(cursor);
    QTextCharFormat typing = currentCharFormat();
    CRichTagMarks::Unmark(typing);
    setCurrentCharFormat(typing);
    UnlockUpdate();
}

bool CXRichEdit::SelectionValue(CRichTagMark &mark) const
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

bool CXRichEdit::IsFormatAutoTextEnable()
{
    if (!TagsOn())
        return false;
    FixCaretFormat();
    CRichTagMark mark;
    if (!SelectionValue(mark))
        return false;
    const CHFTarget *target = CHFTargetList::Module().GetTag(CRichHelper::GetTagByKerning(mark.kerning));
    return target && target->IsFormattingSupported();
}

void CXRichEdit::FormatAutoText()
{
    CRichTagMark mark;
    if (!TagsOn() || !SelectionValue(mark))
        return;
    const EAutoTextTag tag = CRichHelper::GetTagByKerning(mark.kerning);
    const CHFTargetList &list = CHFTargetList::Module();
    const CHFTarget *target = list.GetTag(tag);
    if (!target)
        return;
    unsigned short format = std::uint16_t(mark.spacing);
    if (!m_editor->ChooseTagFormat(*target, format))
        return;
    const QString value = CRichTagMarks::ValueOf(list, tag, format, m_editor->TagSubChart());
    if (value.isEmpty())
        return;
    LockUpdate();
    QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    CRichTagMarks::GetSelWithTags(*document(), start, end);
    QTextCursor first(document());
    first.setPosition(start + 1);
    QTextCharFormat kept = first.charFormat();
    cursor.beginEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(value, kept);
    CRichTagMarks::MarkRange(cursor, start, start + int(value.size()), true, tag, format);
    cursor.endEditBlock();
    cursor.setPosition(start);
    setTextCursor(cursor);
    UnlockUpdate();
}

bool CXRichEdit::ExposeTags()
{
    m_notificationGuard = true;
    LockUpdate();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const bool any =
        CRichTagMarks::ExposeTags(cursor, m_editor ? m_editor->TagSubChart() : nullptr,
                                  CHFTargetList::Module());
    cursor.endEditBlock();
    UnlockUpdate();
    m_notificationGuard = false;
    return any;
}

bool CXRichEdit::ReplaceTagsValues()
{
    m_notificationGuard = true;
    LockUpdate();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const bool any = CRichTagMarks::ReplaceTagsValues(cursor, CHFTargetList::Module());
    cursor.endEditBlock();
    UnlockUpdate();
    m_notificationGuard = false;
    return any;
}

void CXRichEdit::HighlightTagsAtSelection()
{
    QTextCursor cursor(document());
    BeginEdit(cursor, true);
    const int length = GetTomTextLength();
    cursor.setPosition(0);
    cursor.setPosition(length, QTextCursor::KeepAnchor);
    QTextCharFormat clear;
    clear.setBackground(Qt::transparent);
    cursor.mergeCharFormat(clear);
    for (int end : {SelStart(), SelEnd()}) {
        for (int at : {end - 1, end}) {
            if (!CRichTagMarks::MarkAt(*document(), at).isProtected)
                continue;
            int start = at;
            int stop = at + 1;
            CRichTagMarks::GetSelWithTags(*document(), start, stop);
            cursor.setPosition(start);
            cursor.setPosition(stop, QTextCursor::KeepAnchor);
            QTextCharFormat grey;
            grey.setBackground(QColor(190, 190, 190));
            cursor.mergeCharFormat(grey);
        }
    }
    cursor.endEditBlock();
}

} // namespace kvx
