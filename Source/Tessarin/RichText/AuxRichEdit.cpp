#include "Tessarin/RichText/AuxRichEdit.h"

#include "Platform/RichText/RtfWriter.h"
#include "Tessarin/Views/ChartUnits.h"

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

CAuxLaidText::CAuxLaidText() = default;
CAuxLaidText::~CAuxLaidText() = default;
CAuxLaidText::CAuxLaidText(CAuxLaidText &&) noexcept = default;
CAuxLaidText &CAuxLaidText::operator=(CAuxLaidText &&) noexcept = default;

struct CAuxRichEdit::Impl
{
    QTextDocument document;
    QImage device{1, 1, QImage::Format_ARGB32_Premultiplied};
    double dpiX = 96;
    double dpiY = 96;
    int width = 0;
    int height = 0;
    // The characters as positions count them, kept until the text changes.
    mutable QString text;
    mutable bool textKept = false;
    // The content laid out. The document edited never gets a layout of its own: Qt lays a
    // document with a layout out again on every change, which editing would pay for.
    mutable CAuxLaidText laid;
    mutable bool laidKept = false;

    // The RTF of the content, kept from its last writing until anything changes: loading
    // that same RTF again (a text exposed, then measured) reads nothing.
    mutable QString rtf;
    mutable bool rtfKept = false;

    void textChanged()
    {
        textKept = false;
        laidKept = false;
        rtfKept = false;
    }
    void formatChanged()
    {
        laidKept = false;
        rtfKept = false;
    }
};

namespace {

std::atomic<int> auxLiveEdits{0};

QTextCharFormat auxQtFormat(const RichFormat &format)
{
    QTextCharFormat out;
    format.applyTo(out);
    return out;
}

/// The font of characters that name none, as text is measured (no hinting, no shaping where
/// the script needs none).
QFont auxLayoutFont(const RichFormat &standing)
{
    QFont font(standing.face);
    font.setPointSizeF(std::max(standing.halfPoints / 2.0, 0.5));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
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
    SetResolution(0, 0);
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

void CAuxRichEdit::SetResolution(double dpiX, double dpiY)
{
    if (!(dpiX > 0) || !(dpiY > 0) || !std::isfinite(dpiX) || !std::isfinite(dpiY)) {
        const zt::platform::Size screen = CChartUnits::GetDCResolution();
        dpiX = screen.cx > 0 ? screen.cx : 96;
        dpiY = screen.cy > 0 ? screen.cy : 96;
    }
    if (dpiX == m_impl->dpiX && dpiY == m_impl->dpiY && m_impl->device.dotsPerMeterX() > 0 &&
        m_impl->device.dotsPerMeterX() == int(std::lround(dpiX / 0.0254)))
        return;
    m_impl->dpiX = dpiX;
    m_impl->dpiY = dpiY;
    m_impl->device.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    m_impl->device.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    m_impl->laidKept = false;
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
    if (m_impl->rtfKept && rtf == m_impl->rtf)
        return {zt::platform::RtfStatus::Ok, rtf.size()};
    m_impl->textChanged();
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
    m_impl->textChanged();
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
    if (!m_impl->rtfKept) {
        m_impl->rtf = zt::platform::rtfStringOf(zt::platform::RtfWriter::write(m_impl->document));
        m_impl->rtfKept = true;
    }
    return m_impl->rtf;
}

QString CAuxRichEdit::Text() const
{
    if (!m_impl->textKept) {
        m_impl->text = zt::platform::richPlainText(m_impl->document);
        m_impl->textKept = true;
    }
    return m_impl->text;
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
    const RichFormat before = m_default;
    format.MergeInto(m_default);
    if (!(before == m_default))
        m_impl->formatChanged();
}

void CAuxRichEdit::ResetDefaultCharFormat(const CRichCharFormat &format)
{
    RichFormat fresh;
    CRichCharFormat::Default().MergeInto(fresh);
    format.MergeInto(fresh);
    if (!(fresh == m_default)) {
        m_default = fresh;
        m_impl->formatChanged();
    }
}

void CAuxRichEdit::SetCharFormat(int start, int end, const CRichCharFormat &format)
{
    m_impl->formatChanged();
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
    m_impl->formatChanged();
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
    m_impl->textChanged();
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
    m_impl->textChanged();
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

namespace {

/// Lays every paragraph of `document` out with its own QTextLayout (the document's layout
/// machinery is not used: it costs more than the lines do), without wrapping or at `width`.
void auxLayParagraphs(const QTextDocument &document, const QFont &font, QPaintDevice *device,
                      bool wrap, double width, CAuxLaidText &out)
{
    out.paragraphs.clear();
    out.height = 0;
    out.widest = 0;
    out.lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        CAuxLaidText::Paragraph paragraph;
        paragraph.layout = std::make_unique<QTextLayout>(block.text(), font, device);
        QList<QTextLayout::FormatRange> formats;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            formats.append({fragment.position() - block.position(), fragment.length(),
                            fragment.charFormat()});
        }
        paragraph.layout->setFormats(formats);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        paragraph.layout->setTextOption(option);
        paragraph.align = zt::platform::richAlignOf(int(block.blockFormat().alignment()));
        paragraph.layout->beginLayout();
        for (;;) {
            QTextLine line = paragraph.layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(wrap ? std::max(width, 0.0) : 1e7);
            line.setPosition(QPointF(0, out.height));
            out.height += line.height();
            out.widest = std::max(out.widest, line.naturalTextWidth());
            ++out.lines;
        }
        paragraph.layout->endLayout();
        out.paragraphs.push_back(std::move(paragraph));
    }
}

} // namespace

const CAuxLaidText &CAuxRichEdit::Relayout() const
{
    const double width = m_wordWrap ? double(m_impl->width) : -1.0;
    if (!m_impl->laidKept || m_impl->laid.width != width) {
        auxLayParagraphs(m_impl->document, auxLayoutFont(m_default), &m_impl->device, m_wordWrap,
                         width, m_impl->laid);
        m_impl->laid.width = width;
        m_impl->laidKept = true;
    }
    return m_impl->laid;
}

CAuxRichEdit::Requested CAuxRichEdit::RequestSize() const
{
    const CAuxLaidText &laid = Relayout();
    Requested out;
    out.lines = laid.lines;
    out.height = int(std::ceil(laid.height - 1e-6));
    out.width = m_wordWrap ? m_impl->width : int(std::ceil(laid.widest - 1e-6));
    return out;
}

int CAuxRichEdit::LineFromChar(int position) const
{
    const CAuxLaidText &laid = Relayout();
    const QTextBlock at = m_impl->document.findBlock(std::clamp(position, 0, GetTextLength()));
    if (!at.isValid())
        return 0;
    int line = 0;
    const int number = at.blockNumber();
    for (int i = 0; i < number && i < int(laid.paragraphs.size()); ++i)
        line += laid.paragraphs[std::size_t(i)].layout->lineCount();
    if (number < int(laid.paragraphs.size())) {
        const QTextLine l =
            laid.paragraphs[std::size_t(number)].layout->lineForTextPosition(position - at.position());
        if (l.isValid())
            line += l.lineNumber();
    }
    return line;
}

std::vector<CAuxRichEdit::Piece> CAuxRichEdit::LaidOutPieces() const
{
    const CAuxLaidText &laid = Relayout();
    const QFont standing = auxLayoutFont(m_default);
    // Alignment within the window when wrapping, within the widest line otherwise.
    const double room = m_wordWrap ? double(m_impl->width) : laid.widest;
    std::vector<Piece> pieces;
    std::size_t index = 0;
    for (QTextBlock block = m_impl->document.begin(); block.isValid() && index < laid.paragraphs.size();
         block = block.next(), ++index) {
        const CAuxLaidText::Paragraph &paragraph = laid.paragraphs[index];
        const QTextLayout &tl = *paragraph.layout;
        const QString blockText = block.text();
        for (int i = 0; i < tl.lineCount(); ++i) {
            const QTextLine line = tl.lineAt(i);
            const int ls = line.textStart();
            const int le = ls + line.textLength();
            const double free = std::max(room - line.naturalTextWidth(), 0.0);
            const double shift = paragraph.align == RichAlign::Right    ? free
                                 : paragraph.align == RichAlign::Center ? free / 2
                                                                        : 0.0;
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
                const QFontMetricsF metrics(format.font().resolve(standing), &m_impl->device);
                piece.x = shift + line.cursorToX(a);
                piece.width = line.cursorToX(b) - line.cursorToX(a);
                piece.baseline = line.y() + line.ascent();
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
    // Measured on a copy in which every run of spaces is a line break, so that each word
    // stands on a line of its own; the edit's own text is not touched.
    std::unique_ptr<QTextDocument> copy(m_impl->document.clone());
    copy->setUndoRedoEnabled(false);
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
    CAuxLaidText laid;
    auxLayParagraphs(*copy, auxLayoutFont(m_default), &m_impl->device, false, -1, laid);
    return int(std::ceil(laid.widest - 1e-6));
}

} // namespace kvx
