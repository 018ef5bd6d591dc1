#include "Platform/Profile/Profile.h"

#include "Platform/CodePage/CodePage.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <optional>

namespace zt::platform {

namespace {

enum class Encoding { Ansi, Utf16Le, Utf8 };

/// An ini file as lines, with what is needed to write it back the same way.
struct IniText
{
    Encoding encoding = Encoding::Ansi;
    QString eol = QStringLiteral("\r\n");
    bool endsWithEol = true;
    QStringList lines;
};

QString decode(const QByteArray &bytes, Encoding &encoding)
{
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = Encoding::Utf16Le;
        const QByteArray body = bytes.mid(2);
        QString text(body.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto low = static_cast<uint8_t>(body[2 * i]);
            const auto high = static_cast<uint8_t>(body[2 * i + 1]);
            text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
        }
        return text;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = Encoding::Utf8;
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    }
    encoding = Encoding::Ansi;
    return ansiToUnicode(bytes);
}

QByteArray encode(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16Le: {
        return QByteArray("\xFF\xFE", 2) + utf16LeBytes(text);
    }
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Ansi:
        break;
    }
    return unicodeToAnsi(text);
}

IniText parse(const QByteArray &bytes)
{
    IniText ini;
    QString text = decode(bytes, ini.encoding);
    if (text.isEmpty()) {
        ini.endsWithEol = false;
        return ini;
    }
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    if (firstBreak >= 0)
        ini.eol = (firstBreak > 0 && text[firstBreak - 1] == QLatin1Char('\r'))
                      ? QStringLiteral("\r\n")
                      : QStringLiteral("\n");
    ini.endsWithEol = text.endsWith(QLatin1Char('\n'));
    if (ini.endsWithEol)
        text.chop(1);
    ini.lines = text.split(QLatin1Char('\n'));
    for (QString &line : ini.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return ini;
}

/// The section name of a "[name]" line.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = trimmed.size();
    return trimmed.mid(1, close - 1).trimmed();
}

/// The key of a "key=value" line, and where its value starts.
std::optional<QString> keyName(const QString &line, qsizetype *valueStart = nullptr)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    if (valueStart)
        *valueStart = equals + 1;
    return line.left(equals).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// Index of the section's header line, or -1.
qsizetype findSection(const IniText &ini, const QString &section)
{
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const auto name = sectionName(ini.lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

/// One past the last line that belongs to the section starting at `header`.
qsizetype sectionEnd(const IniText &ini, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < ini.lines.size() && !sectionName(ini.lines[i]))
        ++i;
    return i;
}

qsizetype findKey(const IniText &ini, qsizetype header, qsizetype end, const QString &key,
                  qsizetype *valueStart = nullptr)
{
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto name = keyName(ini.lines[i], valueStart);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString cutToBuffer(QString value, int bufferSize)
{
    if (bufferSize <= 0)
        return {};
    if (value.size() > bufferSize - 1) {
        value.truncate(bufferSize - 1);
        // Never hand out half of a surrogate pair.
        if (!value.isEmpty() && value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

bool storableName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\n')) &&
           !name.contains(QLatin1Char('\r'));
}

} // namespace

QString readProfileString(const QString &iniPath, const QString &section, const QString &key,
                          const QString &defaultValue, int bufferSize)
{
    QString value = defaultValue;
    QFile file(iniPath);
    if (!iniPath.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const IniText ini = parse(file.readAll());
        const qsizetype header = findSection(ini, section.trimmed());
        if (header >= 0) {
            qsizetype valueStart = 0;
            const qsizetype line =
                findKey(ini, header, sectionEnd(ini, header), key.trimmed(), &valueStart);
            if (line >= 0)
                value = unquoted(ini.lines[line].mid(valueStart));
        }
    }
    return cutToBuffer(value, bufferSize);
}

bool writeProfileString(const QString &iniPath, const QString &section, const QString &key,
                        const QString &value)
{
    if (iniPath.isEmpty() || !storableName(section) || !storableName(key) ||
        section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')) ||
        key.trimmed().startsWith(QLatin1Char('[')) || key.trimmed().startsWith(QLatin1Char(';')) ||
        value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;

    IniText ini;
    QFile file(iniPath);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        ini = parse(file.readAll());
        file.close();
    }

    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    const QString keyLine = wantedKey + QLatin1Char('=') + value;
    const qsizetype header = findSection(ini, wantedSection);
    if (header < 0) {
        ini.lines << QLatin1Char('[') + wantedSection + QLatin1Char(']') << keyLine;
        ini.endsWithEol = true;
    } else {
        const qsizetype end = sectionEnd(ini, header);
        const qsizetype line = findKey(ini, header, end, wantedKey);
        if (line >= 0) {
            ini.lines[line] = keyLine;
        } else {
            // After the section's last line that is not blank, so that a blank line
            // separating it from the next section stays where it is.
            qsizetype at = end;
            while (at > header + 1 && ini.lines[at - 1].trimmed().isEmpty())
                --at;
            ini.lines.insert(at, keyLine);
            if (at == ini.lines.size() - 1)
                ini.endsWithEol = true;
        }
    }

    QString text = ini.lines.join(ini.eol);
    if (ini.endsWithEol)
        text += ini.eol;
    QSaveFile out(iniPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encode(text, ini.encoding);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace zt::platform
