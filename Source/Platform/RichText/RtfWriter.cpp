#include "Platform/RichText/RtfWriter.h"

#include "Platform/CodePage/CharSets.h"
#include "Platform/RichText/RichRuns.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <map>
#include <utility>

namespace zt::platform {

namespace {

/// Appends `text` escaped for RTF; `inFontTable` drops the ";" that ends a font name there.
void rtfAppendEscaped(QByteArray &out, QStringView text, bool inFontTable)
{
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u';' && inFontTable) {
            continue;
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\u2028') {
            out += "\\line ";
        } else if (c == 0 || c == u'\r' || c == u'\n' || c == u'\uFFFC') {
            continue; // no character of a paragraph (objects are not written)
        } else {
            out += "\\u";
            out += QByteArray::number(int(std::int16_t(c)));
            out += '?';
        }
    }
}

const char *rtfAlignWord(RichAlign align)
{
    switch (align) {
    case RichAlign::Right:
        return "\\qr";
    case RichAlign::Center:
        return "\\qc";
    case RichAlign::Justify:
        return "\\qj";
    case RichAlign::Left:
        break;
    }
    return "";
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    // Fonts by face and character set, colours by value, in order of first use.
    std::map<std::pair<QString, int>, int> fonts;
    std::vector<std::pair<QString, int>> fontOrder;
    std::map<std::uint32_t, int> colors;
    std::vector<std::uint32_t> colorOrder;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const RichFormat f = RichFormat::of(it.fragment().charFormat());
            if (!f.face.isEmpty() || f.charSet != 0) {
                const auto key = std::make_pair(f.face, int(f.charSet));
                if (fonts.emplace(key, int(fontOrder.size())).second)
                    fontOrder.push_back(key);
            }
            if (f.hasColor && colors.emplace(f.color, int(colorOrder.size()) + 1).second)
                colorOrder.push_back(f.color);
        }
    }

    QByteArray out;
    out.reserve(256 + document.characterCount() * 2);
    out += "{\\rtf1\\ansi\\ansicpg";
    out += QByteArray::number(ansiCodePageNumber());
    out += "\\uc1";
    if (!fontOrder.empty()) {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < fontOrder.size(); ++i) {
            out += "{\\f" + QByteArray::number(qsizetype(i)) + "\\fcharset" +
                   QByteArray::number(fontOrder[i].second) + ' ';
            rtfAppendEscaped(out, fontOrder[i].first, true);
            out += ";}";
        }
        out += '}';
    }
    if (!colorOrder.empty()) {
        out += "{\\colortbl;";
        for (std::uint32_t c : colorOrder) {
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" +
                   QByteArray::number(c >> 8 & 0xFF) + "\\blue" + QByteArray::number(c >> 16 & 0xFF) +
                   ';';
        }
        out += '}';
    }
    out += "\r\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            out += "\\par\r\n";
        out += "\\pard";
        out += rtfAlignWord(richAlignOf(int(block.blockFormat().alignment())));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const RichFormat f = RichFormat::of(fragment.charFormat());
            out += "\\plain";
            if (!f.face.isEmpty() || f.charSet != 0)
                out += "\\f" + QByteArray::number(fonts[{f.face, int(f.charSet)}]);
            out += "\\fs" + QByteArray::number(f.halfPoints);
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            if (f.strikeOut)
                out += "\\strike";
            if (f.protect)
                out += "\\protect";
            if (f.hasColor)
                out += "\\cf" + QByteArray::number(colors[f.color]);
            out += ' ';
            rtfAppendEscaped(out, fragment.text(), false);
        }
    }
    out += "}";
    return out;
}

} // namespace zt::platform
