#include "TextFiles.h"

#include "Platform/CodePage/CodePage.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

#include <optional>

namespace zt {

namespace {

std::optional<QByteArray> readBytes(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool saveBytes(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

/// UTF-16 code units from bytes of either order; nothing for an odd byte count.
std::optional<QString> decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<uint8_t>(bytes[i]);
        const auto second = static_cast<uint8_t>(bytes[i + 1]);
        *out++ = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    return text;
}

void appendUtf16Le(QByteArray &bytes, QStringView text)
{
    bytes += platform::utf16LeBytes(text);
}

bool startsWith(QByteArrayView bytes, std::initializer_list<uint8_t> mark)
{
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (const uint8_t b : mark) {
        if (static_cast<uint8_t>(bytes[i++]) != b)
            return false;
    }
    return true;
}

} // namespace

bool readUnicodeTextFile(const QString &path, QString &text)
{
    text.clear();
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return false;
    const QByteArrayView view(*bytes);
    std::optional<QString> decoded;
    if (startsWith(view, {0xEF, 0xBB, 0xBF})) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString utf8 = decoder.decode(view.sliced(3));
        if (!decoder.hasError())
            decoded = std::move(utf8);
    } else if (startsWith(view, {0xFF, 0xFE})) {
        decoded = decodeUtf16(view.sliced(2), false);
    } else {
        decoded = decodeUtf16(view, false);
    }
    if (!decoded)
        return false;
    text = decoded->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return true;
}

bool writeUnicodeTextFile(const QString &path, QStringView text)
{
    QByteArray bytes;
    appendUtf16Le(bytes, u"\uFEFF");
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            appendUtf16Le(bytes, text.sliced(lineStart, i - lineStart));
            appendUtf16Le(bytes, u"\r\n");
            lineStart = i + 1;
        }
    }
    appendUtf16Le(bytes, text.sliced(lineStart));
    return saveBytes(path, bytes);
}

bool ReadTextFile(QString &text, const QString &path, bool raw)
{
    text.clear();
    QString content;
    if (!readUnicodeTextFile(path, content))
        return false;

    auto isBlankLeft = [](QChar c) { return c == u'\n' || c == u' ' || c == u'\r' || c == u'\t'; };
    auto isBlankRight = [&](QChar c) { return isBlankLeft(c) || c == u'\\'; };

    qsizetype lineStart = 0;
    while (lineStart < content.size()) {
        qsizetype lineEnd = content.indexOf(u'\n', lineStart);
        lineEnd = lineEnd < 0 ? content.size() : lineEnd + 1; // the line keeps its LF
        QStringView line = QStringView(content).sliced(lineStart, lineEnd - lineStart);
        lineStart = lineEnd;
        if (!raw) {
            while (!line.isEmpty() && isBlankLeft(line.front()))
                line = line.sliced(1);
            while (!line.isEmpty() && isBlankRight(line.back()))
                line.chop(1);
        }
        if (line.isEmpty() || line.startsWith(u"--"))
            continue;
        text += line;
        if (!raw)
            text += u' ';
    }
    if (!raw)
        text = text.trimmed();
    return true;
}

bool WriteTextFile(QString &text, const QString &path, bool raw)
{
    if (!raw) {
        text = text.trimmed();
        text.replace(QStringLiteral("\n \r\t"), QStringLiteral(" "));
    }
    return writeUnicodeTextFile(path, text);
}

void SplitLines(QStringView text, QStringList &lines)
{
    lines.clear();
    if (text.isEmpty())
        return;
    // A zero character ends the text, as the terminating zero does.
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text = text.first(zero);

    QString current;
    int carriageReturns = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            lines.append(current);
            current.clear();
            carriageReturns = 0;
        } else if (c == u'\r') {
            ++carriageReturns;
        } else {
            if (carriageReturns > 0) {
                // Lone carriage returns: each one ended a line.
                lines.append(current);
                for (int i = 1; i < carriageReturns; ++i)
                    lines.append(QString());
                current.clear();
                carriageReturns = 0;
            }
            current.append(c);
        }
    }
    lines.append(current);
}

int JoinLines(const QStringList &lines, QString &text)
{
    text.clear();
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }
    return int(lines.size());
}

bool ReadLinesFile(const QString &path, QStringList &lines)
{
    lines.clear();
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return false;
    const QByteArrayView view(*bytes);
    QString text;
    const bool littleEndian = startsWith(view, {0xFF, 0xFE});
    const bool bigEndian = startsWith(view, {0xFE, 0xFF});
    if (littleEndian || bigEndian) {
        std::optional<QString> decoded = decodeUtf16(view.sliced(2), bigEndian);
        if (!decoded)
            return false;
        text = std::move(*decoded);
        text.replace(QChar(0), u' ');
    } else {
        QByteArray ansi = *bytes;
        ansi.replace('\0', ' ');
        text = zt::platform::ansiToUnicode(ansi);
    }
    SplitLines(text, lines);
    return true;
}

bool WriteLinesFile(const QString &path, const QStringList &lines, bool utf16)
{
    const QString text = lines.join(QStringLiteral("\r\n"));
    QByteArray bytes;
    if (utf16) {
        appendUtf16Le(bytes, u"\uFEFF");
        appendUtf16Le(bytes, text);
    } else {
        bytes = zt::platform::unicodeToAnsi(text);
    }
    return saveBytes(path, bytes);
}

} // namespace zt
