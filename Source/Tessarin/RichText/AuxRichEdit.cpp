#include "Tessarin/RichText/AuxRichEdit.h"

#include "Platform/RichText/RtfWriter.h"
#include "Tessarin/Tessarin.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kvx {

using zt::platform::RichAlign;
using zt::platform::RichFormat;

struct CAuxRichEdit::Impl
{
    QTextDocument document;
    QImage device{1, 1, QImage::Format_ARGB32_Premultiplied};
    double dpiX = 96;
    double dpiY = 96;
    int width = 0;
    int height = 0;
};

namespace {

std::atomic<int> auxLiveEdits{0};

QTextCharFormat auxQtFormat(const RichFormat &format)
{
    QTextCharFormat out;
    format.applyTo(out);
    return out;
}

/// The document's text font for a format (the default fills what the format leaves).
QFont auxFontOf(const QTextCharFormat &format, const QTextDocument &document)
{
    return format.font().resolve(document.defaultFont());
}

/// Gives every character without a face the face and character set of `fallback`.
void auxFillFaces(QTextDocument &document, const RichFormat &fallback)
{
    if (fallback.face.isEmpty())
        return;
    std::vector<std::pair<int, int>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontFamilies().toStringList().isEmpty())
                ranges.emplace_back(fragment.position(), fragment.position() + fragment.length());
        }
    }
    QTextCursor cursor(&document);
    for (const auto &[start, end] : ranges) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        RichFormat f = RichFormat::of(cursor.charFormat());
        f.face = fallback.face;
        f.charSet = fallback.charSet;
        cursor.setCharFormat(auxQtFormat(f));
    }
}

} // namespace

CAuxRichEdit::CAuxRichEdit(bool wordWrap)
    : m_impl(std::make_unique<Impl>())
    , m_wordWrap(wordWrap)
{
    const zt::platform::Size dpi = CTessarin::GetDCResolution();
    m_impl->dpiX = dpi.cx > 0 ? dpi.cx : 96;
    m_impl->dpiY = dpi.cy > 0 ? dpi.cy : 96;
    m_impl->device.setDotsPerMeterX(int(std::lround(m_impl->dpiX / 0.0254)));
    m_impl->device.setDotsPerMeterY(int(std::lround(m_impl->dpiY / 0.0254)));
    m_impl->document.setUndoRedoEnabled(false);
    CRichCharFormat::Default().MergeInto(m_default);
    ++auxLiveEdits;
}

CAuxRichEdit::~CAuxRichEdit()
{
    --auxLiveEdits;
}

int CAuxRichEdit::LiveCount()
{
    return auxLiveEdits.load();
}

double CAuxRichEdit::DpiX() const
{
    return m_impl->dpiX;
}

double CAuxRichEdit::DpiY() const
{
    return m_impl->dpiY;
}

zt::platform::RtfReadResult CAuxRichEdit::SetRTFText(const QString &rtf)
{
    const QByteArray bytes = zt::platform::rtfBytesOf(rtf);
    if (!zt::platform::RtfReader::looksLikeRtf(bytes)) {
        SetPlainText(rtf);
        return {zt::platform::RtfStatus::NotRtf, 0};
    }
    const zt::platform::RtfReadResult result =
        zt::platform::RtfReader::read(bytes, m_impl->document);
    auxFillFaces(m_impl->document, m_default);
    return result;
}

void CAuxRichEdit::SetPlainText(const QString &text)
{
    QTextDocument &document = m_impl->document;
    document.clear();
    QTextCursor cursor(&document);
    const QTextCharFormat format = auxQtFormat(m_default);
    cursor.setCharFormat(format);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i > start)
            cursor.insertText(text.mid(start, i - start), format);
        if (i < text.size()) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            cursor.insertBlock(QTextBlockFormat(), format);
        }
        start = i + 1;
    }
}

QString CAuxRichEdit::GetRTFText() const
{
    return zt::platform::rtfStringOf(zt::platform::RtfWriter::write(m_impl->document));
}

QString CAuxRichEdit::Text() const
{
    return zt::platform::richPlainText(m_impl->document);
}

QString CAuxRichEdit::GetPlainText() const
{
    QString text = Text();
    text.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1Char('\v'));
    return text;
}

int CAuxRichEdit::GetTextLength() const
{
    return m_impl->document.characterCount() - 1;
}

void CAuxRichEdit::SetDefaultCharFormat(const CRichCharFormat &format)
{
    format.MergeInto(m_default);
}

void CAuxRichEdit::SetCharFormat(int start, int end, const CRichCharFormat &format)
{
    const int length = GetTextLength();
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    if (start >= end || format.mask == 0)
        return;
    std::vector<std::pair<int, int>> ranges;
    QTextDocument &document = m_impl->document;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(fragment.position(), start);
            const int b = std::min(fragment.position() + fragment.length(), end);
            if (a < b)
                ranges.emplace_back(a, b);
        }
    }
    QTextCursor cursor(&document);
    for (const auto &[a, b] : ranges) {
        cursor.setPosition(a);
        cursor.setPosition(b, QTextCursor::KeepAnchor);
        RichFormat f = RichFormat::of(cursor.charFormat());
        format.MergeInto(f);
        cursor.setCharFormat(auxQtFormat(f));
    }
}

void CAuxRichEdit::SetParaAlignment(int start, int end, RichAlign alignment)
{
    const int length = GetTextLength();
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    QTextCursor cursor(&m_impl->document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextBlockFormat block;
    block.setAlignment(Qt::Alignment(zt::platform::qtAlignmentOf(alignment)));
    cursor.mergeBlockFormat(block);
}

void CAuxRichEdit::SetFullTextColor(std::uint32_t color)
{
    CRichCharFormat format;
    format.mask = CFM_COLOR;
    format.format.hasColor = true;
    format.format.color = color;
    SetCharFormat(0, -1, format);
}

std::vector<zt::platform::RichRun> CAuxRichEdit::Runs() const
{
    return zt::platform::richRuns(m_impl->document);
}

RichFormat CAuxRichEdit::FormatAt(int position) const
{
    const QTextDocument &document = m_impl->document;
    if (position < 0 || position >= GetTextLength())
        return m_default;
    const QTextBlock block = document.findBlock(position);
    RichFormat last = m_default;
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        last = RichFormat::of(fragment.charFormat());
        any = true;
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return last;
    }
    // A paragraph mark: the format of the character before it.
    if (!any && position > 0)
        return FormatAt(position - 1);
    return last;
}

RichAlign CAuxRichEdit::AlignAt(int position) const
{
    const QTextBlock block = m_impl->document.findBlock(std::max(position, 0));
    return zt::platform::richAlignOf(int(block.blockFormat().alignment()));
}

void CAuxRichEdit::Replace(int start, int end, const QString &text, const RichFormat *format)
{
    const int length = GetTextLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    const RichFormat f = format ? *format
                         : start < end || start == 0 ? FormatAt(start)
                                                     : FormatAt(start - 1);
    QTextCursor cursor(&m_impl->document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text, auxQtFormat(f));
}

void CAuxRichEdit::InsertRTF(int position, const QString &rtf)
{
    QTextDocument inserted;
    const QByteArray bytes = zt::platform::rtfBytesOf(rtf);
    if (zt::platform::RtfReader::looksLikeRtf(bytes)) {
        zt::platform::RtfReader::read(bytes, inserted);
        auxFillFaces(inserted, m_default);
    } else {
        QTextCursor(&inserted).insertText(rtf, auxQtFormat(m_default));
    }
    QTextCursor cursor(&m_impl->document);
    cursor.setPosition(std::clamp(position, 0, GetTextLength()));
    cursor.insertFragment(QTextDocumentFragment(&inserted));
}

int CAuxRichEdit::Find(const QString &text, int from) const
{
    if (text.isEmpty())
        return -1;
    return int(Text().indexOf(text, std::max(from, 0)));
}

void CAuxRichEdit::SetRect(int width, int height)
{
    m_impl->width = std::max(width, 0);
    m_impl->height = std::max(height, 0);
}

void CAuxRichEdit::Relayout() const
{
    QTextDocument &document = m_impl->document;
    document.documentLayout()->setPaintDevice(&m_impl->device);
    document.setDocumentMargin(0);
    QFont font(m_default.face);
    font.setPointSizeF(std::max(m_default.halfPoints / 2.0, 0.5));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (!(document.defaultFont() == font))
        document.setDefaultFont(font);
    const double width = m_wordWrap ? double(m_impl->width) : -1.0;
    if (document.textWidth() != width)
        document.setTextWidth(width);
}

CAuxRichEdit::Requested CAuxRichEdit::RequestSize() const
{
    Relayout();
    QTextDocument &document = m_impl->document;
    const QSizeF size = document.documentLayout()->documentSize();
    Requested out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        out.lines += std::max(block.layout() ? block.layout()->lineCount() : 1, 1);
    out.height = int(std::ceil(size.height() - 1e-6));
    out.width = m_wordWrap ? m_impl->width : int(std::ceil(document.idealWidth() - 1e-6));
    return out;
}

int CAuxRichEdit::LineFromChar(int position) const
{
    Relayout();
    QTextDocument &document = m_impl->document;
    (void)document.documentLayout()->documentSize();
    const QTextBlock at = document.findBlock(std::clamp(position, 0, GetTextLength()));
    int line = 0;
    for (QTextBlock block = document.begin(); block.isValid() && block != at; block = block.next())
        line += std::max(block.layout() ? block.layout()->lineCount() : 1, 1);
    if (at.isValid() && at.layout()) {
        const QTextLine l = at.layout()->lineForTextPosition(position - at.position());
        if (l.isValid())
            line += l.lineNumber();
    }
    return line;
}

std::vector<CAuxRichEdit::Piece> CAuxRichEdit::LaidOutPieces() const
{
    Relayout();
    QTextDocument &document = m_impl->document;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    (void)layout->documentSize();
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *tl = block.layout();
        if (!tl)
            continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QString blockText = block.text();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const int ls = line.textStart();
            const int le = ls + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int fs = fragment.position() - block.position();
                const int a = std::max(fs, ls);
                const int b = std::min(fs + fragment.length(), le);
                if (a >= b)
                    continue;
                Piece piece;
                piece.text = blockText.mid(a, b - a);
                piece.text.remove(QChar::LineSeparator);
                if (piece.text.isEmpty())
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                piece.format = RichFormat::of(format);
                if (piece.format.face.isEmpty())
                    piece.format.face = m_default.face;
                const QFontMetricsF metrics(auxFontOf(format, document), &m_impl->device);
                piece.x = origin.x() + line.cursorToX(a);
                piece.width = line.cursorToX(b) - line.cursorToX(a);
                piece.baseline = origin.y() + line.y() + line.ascent();
                piece.ascent = metrics.ascent();
                piece.height = metrics.height();
                pieces.push_back(std::move(piece));
            }
        }
    }
    return pieces;
}

int CAuxRichEdit::GetMaxWordLength() const
{
    Relayout();
    // Measured on a copy in which every run of spaces is a line break, so that each word
    // stands on a line of its own; the edit's own text is not touched.
    std::unique_ptr<QTextDocument> copy(m_impl->document.clone());
    copy->documentLayout()->setPaintDevice(&m_impl->device);
    copy->setDocumentMargin(0);
    copy->setDefaultFont(m_impl->document.defaultFont());
    copy->setTextWidth(-1);
    const QString text = zt::platform::richPlainText(*copy);
    QTextCursor cursor(copy.get());
    for (qsizetype i = text.size(); i > 0;) {
        if (text[i - 1] != u' ') {
            --i;
            continue;
        }
        qsizetype s = i - 1;
        while (s > 0 && text[s - 1] == u' ')
            --s;
        cursor.setPosition(int(s));
        cursor.setPosition(int(i), QTextCursor::KeepAnchor);
        cursor.insertText(QString(QChar::LineSeparator), cursor.charFormat());
        i = s;
    }
    return int(std::ceil(copy->idealWidth() - 1e-6));
}

} // namespace kvx
