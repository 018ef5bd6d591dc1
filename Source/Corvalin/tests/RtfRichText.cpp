#include "RtfRichText.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/RichText/RtfReader.h"
#include "Platform/RichText/RtfWriter.h"

#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cstdlib>

namespace kvx::test::rtf_rich_text {

using zt::platform::RichAlign;
using zt::platform::RichFormat;

namespace {

constexpr std::int32_t rtfRichTextBold = 550;

/// `format` with the members `style` sets.
RichFormat rtfRichTextMerged(RichFormat format, const CTextStyle &style)
{
    const std::int32_t members = style.m_members;
    if (members & CTextStyle::mFaceName)
        format.face = style.FaceName();
    if (members & CTextStyle::mCharSet)
        format.charSet = style.m_font.lfCharSet;
    if ((members & CTextStyle::mHeight) && style.m_font.lfHeight != 0)
        format.halfPoints = 2 * std::abs(style.m_font.lfHeight);
    if (members & CTextStyle::mWeight)
        format.bold = style.m_font.lfWeight >= rtfRichTextBold;
    if (members & CTextStyle::mItalic)
        format.italic = style.m_font.lfItalic != 0;
    if (members & CTextStyle::mUnderline)
        format.underline = style.m_font.lfUnderline != 0;
    if (members & CTextStyle::mStrikeOut)
        format.strikeOut = style.m_font.lfStrikeOut != 0;
    if (members & CTextStyle::mColor) {
        format.hasColor = true;
        format.color = style.m_color & 0x00FFFFFFu;
    }
    return format;
}

RichAlign rtfRichTextAlignOf(const CTextStyle &style, RichAlign otherwise)
{
    if (!(style.m_members & CTextStyle::mAlignment))
        return otherwise;
    switch (style.m_alignment & CTextStyle::alignHorzMask) {
    case CTextStyle::alignRight:
        return RichAlign::Right;
    case CTextStyle::alignCenter:
        return RichAlign::Center;
    default:
        return RichAlign::Left;
    }
}

/// Fills the members a character's format and alignment tell into `style`.
void rtfRichTextFill(const RichFormat &format, RichAlign align, CTextStyle &style)
{
    style.SetFaceName(format.face);
    style.m_font.lfCharSet = format.charSet;
    style.m_font.lfHeight = -(format.halfPoints / 2);
    style.m_font.lfWeight = format.bold ? 700 : 400;
    style.m_font.lfItalic = format.italic ? 1 : 0;
    style.m_font.lfUnderline = format.underline ? 1 : 0;
    style.m_font.lfStrikeOut = format.strikeOut ? 1 : 0;
    style.m_color = format.hasColor ? format.color : 0;
    const std::uint8_t horizontal = align == RichAlign::Right    ? CTextStyle::alignRight
                                    : align == RichAlign::Left ? CTextStyle::alignLeft
                                                                : CTextStyle::alignCenter;
    style.m_alignment =
        std::uint8_t((style.m_alignment & CTextStyle::alignVertMask) | horizontal);
    style.m_members |= CTextStyle::mFaceName | CTextStyle::mCharSet | CTextStyle::mHeight |
                       CTextStyle::mWeight | CTextStyle::mItalic | CTextStyle::mUnderline |
                       CTextStyle::mStrikeOut | CTextStyle::mColor | CTextStyle::mAlignment;
}

} // namespace

RtfRichText::RtfRichText() = default;
RtfRichText::~RtfRichText() = default;

void RtfRichText::release()
{
    m_text.clear();
    m_formats.clear();
    m_aligns.clear();
}

void RtfRichText::start(const CTextStyle &style)
{
    release();
    m_default = rtfRichTextMerged(RichFormat{}, style);
    m_defaultAlign = rtfRichTextAlignOf(style, RichAlign::Left);
}

void RtfRichText::append(const QString &text, const RichFormat &format, RichAlign align)
{
    for (const QChar unit : text) {
        m_text += unit;
        m_formats.push_back(format);
        m_aligns.push_back(align);
    }
}

void RtfRichText::SetTextW(const QString &text, const CTextStyle &style)
{
    start(style);
    QString marks = text;
    marks.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    marks.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    append(marks, m_default, m_defaultAlign);
}

bool RtfRichText::SetRichText(const CTextStyle &style, const QString &text, XObj *)
{
    start(style);
    const QByteArray bytes = zt::platform::rtfBytesOf(text);
    if (!zt::platform::RtfReader::looksLikeRtf(bytes)) {
        SetTextW(text, style);
        return true;
    }
    QTextDocument document;
    zt::platform::RtfReader::read(bytes, document);
    for (const zt::platform::RichRun &run : zt::platform::richRuns(document)) {
        RichFormat format = run.format;
        if (format.face.isEmpty()) {
            format.face = m_default.face;
            format.charSet = m_default.charSet;
        }
        append(run.text, format, run.align);
    }
    return true;
}

bool RtfRichText::GetCharOrRelease(int index, CTextStyle &style, QString &character)
{
    if (index < 0 || index >= m_text.size()) {
        release();
        style.m_members = 0;
        character.clear();
        return false;
    }
    const auto at = std::size_t(index);
    character = m_text.mid(index, 1);
    rtfRichTextFill(m_formats[at], m_aligns[at], style);
    return true;
}

void RtfRichText::FormatFrom(int position, const CTextStyle &style)
{
    for (std::size_t i = std::size_t(std::max(position, 0)); i < m_formats.size(); ++i) {
        m_formats[i] = rtfRichTextMerged(m_formats[i], style);
        m_aligns[i] = rtfRichTextAlignOf(style, m_aligns[i]);
    }
}

bool RtfRichText::GetTextAndRelease(QString &out)
{
    out = m_text;
    release();
    return true;
}

bool RtfRichText::GetTextStyleAndRelease(CTextStyle &style)
{
    if (m_formats.empty()) {
        release();
        return false;
    }
    // Only what every character shares.
    CTextStyle first(0);
    rtfRichTextFill(m_formats.front(), m_aligns.front(), first);
    std::int32_t shared = first.m_members;
    for (std::size_t i = 1; i < m_formats.size(); ++i) {
        const RichFormat &a = m_formats.front();
        const RichFormat &b = m_formats[i];
        if (a.face != b.face)
            shared &= ~CTextStyle::mFaceName;
        if (a.charSet != b.charSet)
            shared &= ~CTextStyle::mCharSet;
        if (a.halfPoints != b.halfPoints)
            shared &= ~CTextStyle::mHeight;
        if (a.bold != b.bold)
            shared &= ~CTextStyle::mWeight;
        if (a.italic != b.italic)
            shared &= ~CTextStyle::mItalic;
        if (a.underline != b.underline)
            shared &= ~CTextStyle::mUnderline;
        if (a.strikeOut != b.strikeOut)
            shared &= ~CTextStyle::mStrikeOut;
        if (a.hasColor != b.hasColor || a.color != b.color)
            shared &= ~CTextStyle::mColor;
        if (m_aligns.front() != m_aligns[i])
            shared &= ~CTextStyle::mAlignment;
    }
    style.CopyMemberValues(first, shared);
    style.m_members = shared;
    release();
    return shared != 0;
}

void RtfRichText::GetRichTextAndRelease(CTextStyle &style, QString &out)
{
    rtfRichTextFill(m_default, m_aligns.empty() ? m_defaultAlign : m_aligns.front(), style);
    out.clear();
    if (m_text.isEmpty()) {
        release();
        return;
    }
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(Qt::Alignment(zt::platform::qtAlignmentOf(m_aligns.front())));
    cursor.setBlockFormat(block);
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const auto at = std::size_t(i);
        if (m_text.at(i) == QLatin1Char('\r')) {
            block.setAlignment(Qt::Alignment(zt::platform::qtAlignmentOf(
                at + 1 < m_aligns.size() ? m_aligns[at + 1] : m_aligns[at])));
            cursor.insertBlock(block);
            continue;
        }
        QTextCharFormat format;
        m_formats[at].applyTo(format);
        cursor.insertText(m_text.mid(i, 1), format);
    }
    out = zt::platform::rtfStringOf(zt::platform::RtfWriter::write(document));
    release();
}

} // namespace kvx::test::rtf_rich_text
