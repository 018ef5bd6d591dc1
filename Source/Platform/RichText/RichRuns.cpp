#include "Platform/RichText/RichRuns.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextDocument>

#include <cmath>

namespace zt::platform {

namespace {

// Settings Qt's formats have no property for.
constexpr int kRichCharSetProperty = QTextFormat::UserProperty + 0x5201;
constexpr int kRichProtectProperty = QTextFormat::UserProperty + 0x5202;

std::uint32_t colorRefOf(const QColor &c)
{
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

} // namespace

RichFormat RichFormat::of(const QTextCharFormat &format)
{
    RichFormat out;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        out.face = families.front();
    if (format.hasProperty(kRichCharSetProperty))
        out.charSet = std::uint8_t(format.intProperty(kRichCharSetProperty));
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        const double points = format.fontPointSize();
        if (std::isfinite(points) && points > 0)
            out.halfPoints = int(std::lround(points * 2));
    }
    out.bold = format.fontWeight() >= QFont::Bold;
    out.italic = format.fontItalic();
    out.underline = format.fontUnderline();
    out.strikeOut = format.fontStrikeOut();
    out.protect = format.boolProperty(kRichProtectProperty);
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        out.hasColor = true;
        out.color = colorRefOf(format.foreground().color());
    }
    return out;
}

void RichFormat::applyTo(QTextCharFormat &format) const
{
    if (face.isEmpty())
        format.clearProperty(QTextFormat::FontFamilies);
    else
        format.setFontFamilies({face});
    format.setProperty(kRichCharSetProperty, int(charSet));
    format.setFontPointSize(halfPoints / 2.0);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeOut);
    if (protect)
        format.setProperty(kRichProtectProperty, true);
    else
        format.clearProperty(kRichProtectProperty);
    if (hasColor)
        format.setForeground(QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)));
    else
        format.clearForeground();
}

RichAlign richAlignOf(int qtAlignment)
{
    const int h = qtAlignment & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignJustify)
        return RichAlign::Justify;
    if (h & Qt::AlignHCenter)
        return RichAlign::Center;
    if (h & Qt::AlignRight)
        return RichAlign::Right;
    return RichAlign::Left;
}

int qtAlignmentOf(RichAlign align)
{
    switch (align) {
    case RichAlign::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case RichAlign::Center:
        return Qt::AlignHCenter;
    case RichAlign::Justify:
        return Qt::AlignJustify;
    case RichAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

std::vector<RichRun> richRuns(const QTextDocument &document)
{
    std::vector<RichRun> runs;
    int position = 0;
    const auto add = [&](const QString &text, const RichFormat &format, RichAlign align) {
        if (text.isEmpty())
            return;
        if (!runs.empty() && runs.back().format == format && runs.back().align == align) {
            runs.back().text += text;
            runs.back().end += int(text.size());
        } else {
            runs.push_back({position, position + int(text.size()), text, format, align});
        }
        position += int(text.size());
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const RichAlign align = richAlignOf(int(block.blockFormat().alignment()));
        RichFormat last = runs.empty() ? RichFormat{} : runs.back().format;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            last = RichFormat::of(fragment.charFormat());
            add(fragment.text(), last, align);
        }
        if (block.next().isValid())
            add(QStringLiteral("\r"), last, align);
    }
    return runs;
}

QString richPlainText(const QTextDocument &document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QLatin1Char('\r');
        text += block.text();
    }
    return text;
}

} // namespace zt::platform
