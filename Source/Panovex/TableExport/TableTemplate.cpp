#include "Panovex/TableExport/TableTemplate.h"

#include "Platform/CodePage/CodePage.h"
#include "Platform/Profile/Profile.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace kvx {

namespace {

const QString tableTemplateMeta = QStringLiteral("metadata");
const QString tableTemplateLabels = QStringLiteral("labels");
const QString tableTemplateKeys = QStringLiteral("keyorders");

/// The metadata key of a file whose values are escaped ("1"). It is written only when a value
/// holds a line break, which an ini line cannot hold: a file of other values is the file an
/// older writer wrote, and a file without the key reads its values as they stand.
const QString tableTemplateEscaped = QStringLiteral("escaped");

/// The most characters a value holds; the escaped form of one fits the escaped reading's
/// buffer whole.
constexpr int tableTemplateValueMost = 1023;
constexpr int tableTemplateEscapedBuffer = 4 * (tableTemplateValueMost + 1);

bool tableTemplateHoldsBreak(const QString &value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

/// `value` as the ini line stores it: with a backslash, a carriage return and a line feed
/// escaped ("\\", "\\r", "\\n") in an escaped file, and in quotes where the ini layer would
/// take blanks around it, or a pair of quotes around it, away.
QString tableTemplateStored(const QString &value, bool escaped)
{
    QString stored;
    if (escaped) {
        stored.reserve(value.size() + 8);
        for (const QChar c : value) {
            if (c == QLatin1Char('\\'))
                stored += QStringLiteral("\\\\");
            else if (c == QLatin1Char('\r'))
                stored += QStringLiteral("\\r");
            else if (c == QLatin1Char('\n'))
                stored += QStringLiteral("\\n");
            else
                stored += c;
        }
    } else {
        stored = value;
    }
    const bool quotedPair = stored.size() >= 2 &&
                            (stored.front() == QLatin1Char('"') || stored.front() == QLatin1Char('\'')) &&
                            stored.back() == stored.front();
    if (quotedPair || stored.trimmed() != stored)
        return QLatin1Char('"') + stored + QLatin1Char('"');
    return stored;
}

/// The value an escaped file stores as `stored`: the escapes read, any other backslash kept;
/// at most the characters a value holds.
QString tableTemplateUnescaped(const QString &stored)
{
    QString value;
    value.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        const QChar next = i + 1 < stored.size() ? stored.at(i + 1) : QChar();
        if (c == QLatin1Char('\\') && (next == QLatin1Char('\\') || next == QLatin1Char('r') ||
                                       next == QLatin1Char('n'))) {
            value += next == QLatin1Char('r')   ? QChar(u'\r')
                     : next == QLatin1Char('n') ? QChar(u'\n')
                                                : QChar(u'\\');
            ++i;
        } else {
            value += c;
        }
    }
    if (value.size() > tableTemplateValueMost) {
        value.truncate(tableTemplateValueMost);
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

/// Whether the file begins with a byte-order mark (then the ini layer decodes it itself).
bool tableTemplateHasMark(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(3);
    return head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE");
}

} // namespace

bool CTableTemplate::Write(const QString &path) const
{
    {
        // A new UTF-8 file with its mark: the ini layer keeps the encoding of the file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("\xEF\xBB\xBF") != 3 || !file.commit())
            return false;
    }
    using zt::platform::writeProfileString;
    bool escaped = tableTemplateHoldsBreak(manager);
    for (const QString &label : labels)
        escaped = escaped || tableTemplateHoldsBreak(label);
    for (const std::optional<QString> &key : keys)
        escaped = escaped || (key && tableTemplateHoldsBreak(*key));
    bool written = writeProfileString(path, tableTemplateMeta, QStringLiteral("format"),
                                      QStringLiteral("CF_UTF8"));
    if (escaped)
        written = written && writeProfileString(path, tableTemplateMeta, tableTemplateEscaped,
                                                QStringLiteral("1"));
    auto put = [&](const QString &section, const QString &key, const QString &value) {
        written = written &&
                  writeProfileString(path, section, key, tableTemplateStored(value, escaped));
    };
    if (!labels.isEmpty())
        put(tableTemplateMeta, QStringLiteral("numLabels"), QString::number(labels.size()));
    if (headers)
        put(tableTemplateMeta, QStringLiteral("headers"), QStringLiteral("1"));
    if (reporting != reportingOff)
        put(tableTemplateMeta, QStringLiteral("reporting"), QString::number(reporting));
    put(tableTemplateMeta, QStringLiteral("apply"), QString::number(apply));
    if (!manager.isEmpty())
        put(tableTemplateMeta, QStringLiteral("manager"), manager);
    for (qsizetype i = 0; i < labels.size(); ++i)
        put(tableTemplateLabels, QStringLiteral("label%1").arg(i + 1), labels[i]);
    for (int slot = 0; slot < 3 && keys[slot] && !keys[slot]->isEmpty(); ++slot) {
        const QString number = QString::number(slot + 1);
        put(tableTemplateKeys, QStringLiteral("type") + number, QStringLiteral("REGULAR"));
        put(tableTemplateKeys, QStringLiteral("key") + number, *keys[slot]);
        put(tableTemplateKeys, QStringLiteral("order") + number,
            ascending[slot] ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
    }
    return written;
}

bool CTableTemplate::Read(const QString &path)
{
    *this = CTableTemplate();
    if (!QFile::exists(path))
        return false;
    using zt::platform::readProfileString;
    const bool utf8 = readProfileString(path, tableTemplateMeta, QStringLiteral("format"), {}, 16)
                          .compare(QStringLiteral("CF_UTF8"), Qt::CaseInsensitive) == 0;
    // UTF-8 values in a file without a mark were read as the code page: their bytes again.
    const bool recode = utf8 && !tableTemplateHasMark(path);
    const bool escaped =
        readProfileString(path, tableTemplateMeta, tableTemplateEscaped, {}, 16) == QStringLiteral("1");
    auto text = [&](const QString &section, const QString &key) {
        const QString read = readProfileString(
            path, section, key, {},
            escaped ? tableTemplateEscapedBuffer : tableTemplateValueMost + 1);
        const QString decoded = recode ? QString::fromUtf8(zt::platform::unicodeToAnsi(read)) : read;
        return escaped ? tableTemplateUnescaped(decoded) : decoded;
    };
    auto number = [&](const QString &key) { return text(tableTemplateMeta, key).toInt(); };
    const int count = number(QStringLiteral("numLabels"));
    headers = number(QStringLiteral("headers")) != 0;
    reporting = number(QStringLiteral("reporting"));
    apply = number(QStringLiteral("apply"));
    manager = text(tableTemplateMeta, QStringLiteral("manager"));
    for (int i = 1; i <= count && i <= 4096; ++i) {
        const QString label = text(tableTemplateLabels, QStringLiteral("label%1").arg(i));
        if (!label.isEmpty())
            labels << label;
    }
    for (int slot = 0; slot < 3; ++slot) {
        const QString number = QString::number(slot + 1);
        const QString key = text(tableTemplateKeys, QStringLiteral("key") + number);
        if (key.isEmpty())
            break;
        keys[slot] = key;
        ascending[slot] =
            text(tableTemplateKeys, QStringLiteral("order") + number) != QStringLiteral("Descending");
    }
    return true;
}

} // namespace kvx
