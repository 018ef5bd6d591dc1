#include "TessarinEdit/AuxRichEditWnd.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Platform/RichText/RtfWriter.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

QString &auxEditWndClass()
{
    static QString name = QStringLiteral("RichEdit20W");
    return name;
}

/// Plain text as the control's text input reads it: CR LF, CR and LF end paragraphs.
QString auxParagraphs(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

} // namespace

CAuxRichEditWnd::CAuxRichEditWnd(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setFrameShape(QFrame::NoFrame);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { RequestResize(); });
}

CAuxRichEditWnd::~CAuxRichEditWnd() = default;

void CAuxRichEditWnd::Startup(const QString &className)
{
    auxEditWndClass() = className;
}

QString CAuxRichEditWnd::EditWndClass()
{
    return auxEditWndClass();
}

bool CAuxRichEditWnd::Create(std::uint32_t style, const QRect &rect, QWidget *, int id)
{
    return CreateSimple(style, rect, nullptr, id);
}

bool CAuxRichEditWnd::CreateEx(std::uint32_t, std::uint32_t style, const QRect &rect,
                               QWidget *, int id)
{
    return CreateSimple(style, rect, nullptr, id);
}

bool CAuxRichEditWnd::CreateSimple(std::uint32_t style, const QRect &rect, QWidget *parent, int id)
{
    SetWordWrapMode((style & ES_AUTOHSCROLL) == 0);
    if (parent != parentWidget())
        setParent(parent);
    setGeometry(rect);
    m_id = id;
    return true;
}

bool CAuxRichEditWnd::CreateExSimple(std::uint32_t, std::uint32_t style, const QRect &rect,
                                     QWidget *parent, int id)
{
    return CreateSimple(style, rect, parent, id);
}

void CAuxRichEditWnd::SetWordWrapMode(bool wrap)
{
    m_wordWrap = wrap;
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void CAuxRichEditWnd::GetRTFText(QString &out) const
{
    out = zt::platform::rtfStringOf(zt::platform::RtfWriter::write(*document()));
}

void CAuxRichEditWnd::GetRTFText2(QString &out) const
{
    const QTextBlock last = document()->lastBlock();
    if (document()->blockCount() < 2 || last.length() > 1) {
        GetRTFText(out);
        return;
    }
    std::unique_ptr<QTextDocument> copy(document()->clone());
    QTextCursor cursor(copy.get());
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
    out = zt::platform::rtfStringOf(zt::platform::RtfWriter::write(*copy));
}

void CAuxRichEditWnd::SetRTFText(const QString &rtf)
{
    const QByteArray bytes = zt::platform::rtfBytesOf(rtf);
    if (!zt::platform::RtfReader::looksLikeRtf(bytes)) {
        SetText(rtf);
        return;
    }
    ReadRtf(bytes);
}

void CAuxRichEditWnd::ReadRtf(const QByteArray &bytes)
{
    // The reader fills the document without undo; a loaded text starts a history of its own.
    zt::platform::RtfReader::read(bytes, *document());
    document()->setUndoRedoEnabled(true);
    document()->clearUndoRedoStacks();
}

void CAuxRichEditWnd::SetText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    const QTextCharFormat format = cursor.charFormat();
    BeginEdit(cursor);
    cursor.insertText(auxParagraphs(text), format);
    cursor.endEditBlock();
}

void CAuxRichEditWnd::SetText(const QByteArray &text)
{
    SetText(zt::platform::ansiToUnicode(text));
}

void CAuxRichEditWnd::GetText(QString &out) const
{
    out = document()->toPlainText();
    out.replace(QChar(u'\n'), QStringLiteral("\r\n"));
}

void CAuxRichEditWnd::ReplaceSel(const QString &text, bool canUndo)
{
    QTextCursor cursor = textCursor();
    BeginEdit(cursor, !canUndo);
    cursor.insertText(auxParagraphs(text));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int CAuxRichEditWnd::GetTomTextLength() const
{
    return std::max(0, document()->characterCount() - 1);
}

void CAuxRichEditWnd::SetFullTextColor(std::uint32_t color)
{
    CRichCharFormat format;
    format.mask = CFM_COLOR;
    format.format.hasColor = true;
    format.format.color = color;
    ApplyCharFormat(format, 0, GetTomTextLength());
}

void CAuxRichEditWnd::SetTextStyle(const CTextStyle &style)
{
    SetTextStyle(style, 0, GetTomTextLength());
}

void CAuxRichEditWnd::SetTextStyle(const CTextStyle &style, int from, int to)
{
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    if (cf.mask != 0)
        ApplyCharFormat(cf, from, to);
    if (pf.hasAlignment) {
        QTextCursor cursor(document());
        BeginEdit(cursor);
        cursor.setPosition(std::clamp(from, 0, GetTomTextLength()));
        cursor.setPosition(std::clamp(to, 0, GetTomTextLength()), QTextCursor::KeepAnchor);
        QTextBlockFormat block;
        block.setAlignment(Qt::Alignment(zt::platform::qtAlignmentOf(pf.alignment)));
        cursor.mergeBlockFormat(block);
        cursor.endEditBlock();
    }
}

void CAuxRichEditWnd::ApplyCharFormat(const CRichCharFormat &format, int from, int to)
{
    const int length = GetTomTextLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    QTextCursor cursor(document());
    BeginEdit(cursor);
    int at = from;
    while (at < to) {
        QTextCursor probe(document());
        probe.setPosition(at + 1);
        const QTextCharFormat first = probe.charFormat();
        int end = at + 1;
        for (; end < to; ++end) {
            probe.setPosition(end + 1);
            if (probe.charFormat() != first)
                break;
        }
        zt::platform::RichFormat settings = zt::platform::RichFormat::of(first);
        format.MergeInto(settings);
        QTextCharFormat changed = first;
        settings.applyTo(changed);
        cursor.setPosition(at);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(changed);
        at = end;
    }
    if (from == to && from == 0 && length == 0) {
        // An empty text: the settings become those typing starts with.
        zt::platform::RichFormat settings = zt::platform::RichFormat::of(currentCharFormat());
        format.MergeInto(settings);
        QTextCharFormat changed = currentCharFormat();
        settings.applyTo(changed);
        setCurrentCharFormat(changed);
    }
    cursor.endEditBlock();
}

void CAuxRichEditWnd::LockUpdate()
{
    if (m_locks++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void CAuxRichEditWnd::UnlockUpdate()
{
    if (m_locks > 0 && --m_locks == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

void CAuxRichEditWnd::ResumeUndo()
{
    if (m_undoStops > 0)
        --m_undoStops;
}

void CAuxRichEditWnd::BeginEdit(QTextCursor &cursor, bool joinPrevious) const
{
    if ((joinPrevious || m_undoStops > 0) && document()->isUndoAvailable())
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
}

int CAuxRichEditWnd::SelStart() const
{
    return textCursor().selectionStart();
}

int CAuxRichEditWnd::SelEnd() const
{
    return textCursor().selectionEnd();
}

void CAuxRichEditWnd::SetSel(int start, int end)
{
    const int length = GetTomTextLength();
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, length);
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CAuxRichEditWnd::OnRequestResize(const QRect &requested)
{
    m_requested = requested;
}

void CAuxRichEditWnd::RequestResize()
{
    const QSizeF size = document()->documentLayout()->documentSize();
    const int wide = m_wordWrap ? width() : int(std::ceil(document()->idealWidth()));
    OnRequestResize(QRect(geometry().topLeft(), QSize(wide, int(std::ceil(size.height())))));
}

} // namespace kvx
