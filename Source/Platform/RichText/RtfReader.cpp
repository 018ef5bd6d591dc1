#include "Platform/RichText/RtfReader.h"

#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfTables_p.h"

#include <QtGui/QTextFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zt::platform {

namespace {

constexpr int kRtfMaxHalfPoints = 3276;
constexpr int kRtfMaxUnicodeSkip = 16;

// Destinations whose content the system never shows: skipped whole, nested groups and all.
constexpr std::array<std::string_view, 37> kRtfSkippedDestinations = {
    "annotation", "atnauthor",  "atnid",       "bkmkend",    "bkmkstart",  "colorschememapping",
    "datastore",  "fldinst",    "filetbl",     "footer",     "footerf",    "footerl",
    "footerr",    "footnote",   "generator",   "header",     "headerf",    "headerl",
    "headerr",    "info",       "latentstyles", "listoverridetable", "listtable", "nonshppict",
    "object",     "pgdsctbl",   "pict",        "private",    "protusertbl", "revtbl",
    "rsidtbl",    "shp",        "shppict",     "stylesheet", "tc",         "themedata",
    "xmlnstbl",
};

// Control words that stand for one character.
constexpr std::array<std::pair<std::string_view, char16_t>, 9> kRtfSpecialCharacters = {{
    {"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"lquote", u'\u2018'},
    {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
    {"bullet", u'\u2022'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
}};

struct RtfCharState
{
    int font = -1; ///< -1: the document's default font
    int halfPoints = RichFormat::DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool protect = false;
    int color = 0; ///< index in the colour table; 0 the automatic colour
    bool operator==(const RtfCharState &) const = default;
};

enum class RtfDestination : std::uint8_t { Body, FontTable, ColorTable, Skip };

struct RtfGroupState
{
    RtfCharState ch;
    RichAlign align = RichAlign::Left;
    int unicodeSkip = 1;
    RtfDestination destination = RtfDestination::Body;
};

bool rtfIsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool rtfIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int rtfHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class RtfParse
{
public:
    RtfParse(QByteArrayView in, QTextDocument &document)
        : m_in(in)
        , m_document(document)
        , m_cursor(&document)
    {}

    RtfReadResult run();

private:
    void controlWord(std::string_view word, bool hasParam, int param, qsizetype at,
                     RtfReadResult &error);
    void bodyWord(std::string_view word, bool hasParam, int param);
    void textByte(char byte);
    void textChar(char16_t c);
    void paragraph();
    void finishDocument();
    void flushBytes();
    void flushText();
    unsigned codePageOf(int font) const;
    void setCharFormat(QTextCharFormat &out, const RtfCharState &ch) const;

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    std::vector<RtfGroupState> m_stack;
    RtfGroupState m_state;
    bool m_groupStart = false;
    bool m_starred = false;
    int m_skipChars = 0;

    RtfTables m_tables;
    unsigned m_codePage = CP_ACP;

    QByteArray m_bytes; ///< body bytes not decoded yet (in the current font)
    QString m_text;     ///< body text not inserted yet, all in m_textState
    RtfCharState m_textState;
};

RtfReadResult RtfParse::run()
{
    m_document.clear();
    m_document.setUndoRedoEnabled(false);
    m_cursor = QTextCursor(&m_document);
    if (!RtfReader::looksLikeRtf(m_in))
        return {RtfStatus::NotRtf, 0};
    RtfReadResult error{RtfStatus::Ok, -1};
    const qsizetype size = m_in.size();
    while (m_pos < size) {
        const char c = m_in[m_pos];
        if (c == '{') {
            flushBytes();
            if (int(m_stack.size()) >= RtfReader::MaxDepth) {
                finishDocument();
                return {RtfStatus::DepthExceeded, m_pos};
            }
            m_stack.push_back(m_state);
            m_groupStart = true;
            m_starred = false;
            m_skipChars = 0;
            ++m_pos;
            continue;
        }
        if (c == '}') {
            flushBytes();
            if (m_state.destination == RtfDestination::FontTable && m_tables.fontOpen())
                m_tables.finishFont(m_codePage);
            ++m_pos;
            if (m_stack.size() == 1) {
                finishDocument();
                return {RtfStatus::Ok, m_pos};
            }
            m_state = m_stack.back();
            m_stack.pop_back();
            m_groupStart = m_starred = false;
            m_skipChars = 0;
            continue;
        }
        if (c == '\\') {
            const qsizetype at = m_pos;
            if (m_pos + 1 >= size) {
                ++m_pos;
                break;
            }
            const char next = m_in[m_pos + 1];
            if (rtfIsLetter(next)) {
                qsizetype end = m_pos + 1;
                while (end < size && rtfIsLetter(m_in[end]))
                    ++end;
                const std::string_view word(m_in.data() + m_pos + 1, std::size_t(end - m_pos - 1));
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                if (end < size && m_in[end] == '-' && end + 1 < size && rtfIsDigit(m_in[end + 1])) {
                    negative = true;
                    ++end;
                }
                while (end < size && rtfIsDigit(m_in[end])) {
                    hasParam = true;
                    value = std::min<long long>(value * 10 + (m_in[end] - '0'), 1LL << 40);
                    ++end;
                }
                if (negative)
                    value = -value;
                const int param = int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
                if (end < size && m_in[end] == ' ')
                    ++end;
                m_pos = end;
                controlWord(word, hasParam, param, at, error);
                if (!error.ok()) {
                    finishDocument();
                    return error;
                }
                continue;
            }
            m_pos += 2;
            if (next == '\'') {
                int value = -1;
                if (m_pos + 1 < size) {
                    const int high = rtfHexValue(m_in[m_pos]);
                    const int low = rtfHexValue(m_in[m_pos + 1]);
                    if (high >= 0 && low >= 0) {
                        value = high * 16 + low;
                        m_pos += 2;
                    }
                }
                if (value >= 0)
                    textByte(char(value));
                m_groupStart = false;
                continue;
            }
            if (next == '*') {
                m_starred = m_groupStart;
                continue;
            }
            m_groupStart = false;
            if (next == '\\' || next == '{' || next == '}') {
                textByte(next);
                continue;
            }
            if (m_skipChars > 0) {
                --m_skipChars;
                continue;
            }
            if (m_state.destination == RtfDestination::Body) {
                if (next == '~')
                    textChar(u'\u00A0');
                else if (next == '_')
                    textChar(u'\u2011');
                else if (next == '-')
                    textChar(u'\u00AD');
                else if (next == '\r' || next == '\n')
                    paragraph();
            }
            continue;
        }
        ++m_pos;
        m_groupStart = false;
        if (c == '\r' || c == '\n')
            continue;
        textByte(c);
    }
    finishDocument();
    return {RtfStatus::UnexpectedEnd, size};
}

void RtfParse::controlWord(std::string_view word, bool hasParam, int param, qsizetype at,
                           RtfReadResult &error)
{
    flushBytes();
    if (word == "bin") {
        // Binary data is never shown; its bytes are passed over wherever it stands.
        const qsizetype length = hasParam && param > 0 ? param : 0;
        if (length > m_in.size() - m_pos) {
            error = {RtfStatus::BinPastEnd, at};
            return;
        }
        m_pos += length;
        m_groupStart = m_starred = false;
        return;
    }
    const bool groupStart = m_groupStart;
    const bool starred = m_starred;
    m_groupStart = m_starred = false;
    if (m_state.destination == RtfDestination::Skip)
        return;
    if (starred) {
        m_state.destination = RtfDestination::Skip;
        return;
    }
    if (groupStart) {
        if (std::find(kRtfSkippedDestinations.begin(), kRtfSkippedDestinations.end(), word) !=
            kRtfSkippedDestinations.end()) {
            m_state.destination = RtfDestination::Skip;
            return;
        }
        if (word == "fonttbl") {
            m_state.destination = RtfDestination::FontTable;
            m_tables.beginFontTable();
            return;
        }
        if (word == "colortbl") {
            m_state.destination = RtfDestination::ColorTable;
            m_tables.beginColorTable();
            return;
        }
    }
    if (word == "uc") {
        m_state.unicodeSkip = std::clamp(param, 0, kRtfMaxUnicodeSkip);
        return;
    }
    if (word == "u") {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        const char16_t c = char16_t(param < 0 ? param + 65536 : param);
        textChar(c);
        m_skipChars = m_state.unicodeSkip;
        return;
    }
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    switch (m_state.destination) {
    case RtfDestination::FontTable:
        if (word == "f")
            m_tables.beginFont(param, m_codePage);
        else if (word == "fcharset")
            m_tables.setFontCharSet(param);
        return;
    case RtfDestination::ColorTable:
        if (word == "red")
            m_tables.setColorComponent(0, param);
        else if (word == "green")
            m_tables.setColorComponent(1, param);
        else if (word == "blue")
            m_tables.setColorComponent(2, param);
        return;
    case RtfDestination::Body:
        bodyWord(word, hasParam, param);
        return;
    case RtfDestination::Skip:
        return;
    }
}

void RtfParse::bodyWord(std::string_view word, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    RtfCharState &ch = m_state.ch;
    if (word == "par" || word == "page" || word == "sect")
        paragraph();
    else if (word == "line")
        textChar(u'\u2028');
    else if (word == "tab")
        textChar(u'\t');
    else if (word == "pard")
        m_state.align = RichAlign::Left;
    else if (word == "ql")
        m_state.align = RichAlign::Left;
    else if (word == "qr")
        m_state.align = RichAlign::Right;
    else if (word == "qc")
        m_state.align = RichAlign::Center;
    else if (word == "qj")
        m_state.align = RichAlign::Justify;
    else if (word == "plain")
        ch = RtfCharState{};
    else if (word == "f")
        ch.font = param;
    else if (word == "fs")
        ch.halfPoints = param > 0 ? std::min(param, kRtfMaxHalfPoints) : RichFormat::DefaultHalfPoints;
    else if (word == "b")
        ch.bold = on;
    else if (word == "i")
        ch.italic = on;
    else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
             word == "ulth" || word == "ulwave")
        ch.underline = on;
    else if (word == "ulnone")
        ch.underline = false;
    else if (word == "strike" || word == "striked")
        ch.strikeOut = on;
    else if (word == "protect")
        ch.protect = on;
    else if (word == "cf")
        ch.color = param;
    else if (word == "deff")
        m_tables.setDefaultFont(param);
    else if (word == "ansicpg")
        m_codePage = param > 0 ? unsigned(param) : CP_ACP;
    else if (word == "mac")
        m_codePage = 10000;
    else if (word == "pc")
        m_codePage = 437;
    else if (word == "pca")
        m_codePage = 850;
    else if (const auto *special = std::find_if(kRtfSpecialCharacters.begin(),
                                                kRtfSpecialCharacters.end(),
                                                [&](const auto &e) { return e.first == word; });
             special != kRtfSpecialCharacters.end())
        textChar(special->second);
}

void RtfParse::textByte(char byte)
{
    m_groupStart = false;
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    switch (m_state.destination) {
    case RtfDestination::Body:
        m_bytes.append(byte);
        return;
    case RtfDestination::FontTable:
        if (byte == ';') {
            if (m_tables.fontOpen())
                m_tables.finishFont(m_codePage);
        } else if (m_tables.fontOpen()) {
            m_tables.addFontByte(byte);
        }
        return;
    case RtfDestination::ColorTable:
        if (byte == ';')
            m_tables.finishColor();
        return;
    case RtfDestination::Skip:
        return;
    }
}

void RtfParse::textChar(char16_t c)
{
    if (m_state.destination == RtfDestination::FontTable) {
        if (m_tables.fontOpen())
            m_tables.addFontChar(c, m_codePage);
        return;
    }
    if (m_state.destination != RtfDestination::Body)
        return;
    flushBytes();
    if (c == u'\u2029') {
        paragraph();
        return;
    }
    // What a document cannot hold as a character of a paragraph: line ends, paragraph and
    // frame marks, and the object mark of dropped objects. Other controls stay (U+0001 marks
    // the auto-text tags).
    if (c == 0 || c == u'\r' || c == u'\n' || c == u'\uFFFC' || c == u'\uFDD0' ||
        c == u'\uFDD1')
        return;
    if (!m_text.isEmpty() && !(m_textState == m_state.ch))
        flushText();
    m_textState = m_state.ch;
    m_text += QChar(c);
}

void RtfParse::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_bytes, QByteArray());
    const QString text = rtfDecode(bytes, codePageOf(m_state.ch.font), m_codePage);
    for (QChar c : text)
        textChar(c.unicode());
}

unsigned RtfParse::codePageOf(int font) const
{
    const RtfFontEntry *entry = m_tables.fontOf(font);
    if (!entry || entry->charSet <= 1)
        return m_codePage;
    const unsigned codePage = codePageOfCharSet(entry->charSet);
    return codePage ? codePage : m_codePage;
}

void RtfParse::setCharFormat(QTextCharFormat &out, const RtfCharState &ch) const
{
    RichFormat format;
    if (const RtfFontEntry *entry = m_tables.fontOf(ch.font)) {
        format.face = entry->name;
        format.charSet = entry->charSet;
    }
    format.halfPoints = ch.halfPoints;
    format.bold = ch.bold;
    format.italic = ch.italic;
    format.underline = ch.underline;
    format.strikeOut = ch.strikeOut;
    format.protect = ch.protect;
    if (const std::optional<std::uint32_t> color = m_tables.colorOf(ch.color)) {
        format.hasColor = true;
        format.color = *color;
    }
    format.applyTo(out);
}

void RtfParse::flushText()
{
    if (m_text.isEmpty())
        return;
    QTextCharFormat format;
    setCharFormat(format, m_textState);
    m_cursor.insertText(m_text, format);
    m_text.clear();
}

void RtfParse::paragraph()
{
    if (m_state.destination != RtfDestination::Body)
        return;
    flushBytes();
    flushText();
    QTextBlockFormat block;
    block.setAlignment(Qt::Alignment(qtAlignmentOf(m_state.align)));
    m_cursor.setBlockFormat(block);
    m_cursor.insertBlock(block);
}

void RtfParse::finishDocument()
{
    if (m_state.destination == RtfDestination::Body)
        flushBytes();
    else
        m_bytes.clear();
    flushText();
    // The last paragraph takes the alignment in force where the body ended.
    RichAlign align = m_state.align;
    if (m_state.destination != RtfDestination::Body) {
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
            if (it->destination == RtfDestination::Body) {
                align = it->align;
                break;
            }
        }
    }
    QTextBlockFormat block;
    block.setAlignment(Qt::Alignment(qtAlignmentOf(align)));
    m_cursor.setBlockFormat(block);
}

} // namespace

RtfReadResult RtfReader::read(QByteArrayView rtf, QTextDocument &document)
{
    RtfParse parse(rtf, document);
    return parse.run();
}

bool RtfReader::looksLikeRtf(QByteArrayView bytes)
{
    return bytes.startsWith("{\\rtf");
}

QByteArray rtfBytesOf(const QString &oneBytePerUnit)
{
    return oneBytePerUnit.toLatin1();
}

QString rtfStringOf(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace zt::platform
