#include "Sharvel/Desktop/DesktopFiles.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <functional>

namespace kvx::nmDesktop {

namespace {

constexpr const char *kDefaultSection = "[Default Applications]";
constexpr const char *kAddedSection = "[Added Associations]";

QString desktopXmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

/// The section a line opens, or empty for a line that opens none.
QByteArray desktopSectionOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']') ? trimmed : QByteArray();
}

/// Splits "key=a;b;" into its key and its programs.
bool desktopSplitEntry(const QByteArray &line, QByteArray &key, QList<QByteArray> &values)
{
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || line.trimmed().startsWith('#'))
        return false;
    key = line.left(equals).trimmed();
    values.clear();
    for (const QByteArray &value : line.mid(equals + 1).split(';')) {
        if (!value.trimmed().isEmpty())
            values.append(value.trimmed());
    }
    return true;
}

QByteArray desktopJoinEntry(const QByteArray &key, const QList<QByteArray> &values)
{
    QByteArray line = key + '=';
    for (const QByteArray &value : values)
        line += value + ';';
    return line;
}

/// Rewrites the entries of the two sections through `edit` (which answers the programs a key
/// keeps; none drops the line) and appends the keys of `added` missing in each section.
QByteArray desktopEditList(
    const QByteArray &list,
    const std::function<QList<QByteArray>(bool defaults, const QByteArray &key,
                                          const QList<QByteArray> &values)> &edit,
    const std::vector<QByteArray> &added)
{
    QList<QByteArray> lines = list.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QByteArray> out;
    QSet<QByteArray> seenDefault;
    QSet<QByteArray> seenAdded;
    bool haveDefault = false;
    bool haveAdded = false;
    QByteArray section;
    auto appendMissing = [&](bool defaults) {
        QSet<QByteArray> &seen = defaults ? seenDefault : seenAdded;
        for (const QByteArray &key : added) {
            if (!seen.contains(key)) {
                const QList<QByteArray> values = edit(defaults, key, {});
                if (!values.isEmpty())
                    out.append(desktopJoinEntry(key, values));
                seen.insert(key);
            }
        }
    };
    for (const QByteArray &line : lines) {
        const QByteArray opened = desktopSectionOf(line);
        if (!opened.isEmpty()) {
            if (section == kDefaultSection)
                appendMissing(true);
            else if (section == kAddedSection)
                appendMissing(false);
            section = opened;
            haveDefault = haveDefault || section == kDefaultSection;
            haveAdded = haveAdded || section == kAddedSection;
            out.append(line);
            continue;
        }
        QByteArray key;
        QList<QByteArray> values;
        const bool ours = section == kDefaultSection || section == kAddedSection;
        if (!ours || !desktopSplitEntry(line, key, values)) {
            out.append(line);
            continue;
        }
        const bool defaults = section == kDefaultSection;
        (defaults ? seenDefault : seenAdded).insert(key);
        const QList<QByteArray> kept = edit(defaults, key, values);
        if (kept == values)
            out.append(line);
        else if (!kept.isEmpty())
            out.append(desktopJoinEntry(key, kept));
    }
    if (section == kDefaultSection)
        appendMissing(true);
    else if (section == kAddedSection)
        appendMissing(false);
    for (const bool defaults : {true, false}) {
        if ((defaults ? haveDefault : haveAdded) || added.empty())
            continue;
        const qsizetype before = out.size();
        out.append(defaults ? kDefaultSection : kAddedSection);
        appendMissing(defaults);
        if (out.size() == before + 1)
            out.removeLast();
    }
    QByteArray text = out.join('\n');
    if (!text.isEmpty())
        text += '\n';
    return text;
}

} // namespace

std::vector<ShellFileType> standardShellFileTypes()
{
    return {{QStringLiteral("Zentrel.Chart"), QStringLiteral("Zentrel Chart"),
             QStringLiteral(".ztx"), QString()},
            {QStringLiteral("Zentrel.Template"), QStringLiteral("Zentrel Template"),
             QStringLiteral(".ztxt"), QString()},
            {QStringLiteral("Zentrel.Viewer"), QStringLiteral("Zentrel Viewer File"),
             QStringLiteral(".qyv"), QString()},
            {QStringLiteral("Zentrel.Chart.XML"), QStringLiteral("Zentrel XML Chart Document"),
             QStringLiteral(".ztml"), QStringLiteral("application/xml")}};
}

QString mimeTypeOf(const ShellFileType &type)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString name = type.typeId.toLower();
    name.replace(others, QStringLiteral("-"));
    return QStringLiteral("application/x-") + name;
}

QByteArray desktopEntryText(const std::vector<ShellFileType> &types, bool compat)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Zentrel\n"
                                  "GenericName=Organisation Chart\n"
                                  "Comment=Build, keep and publish organisation charts\n"
                                  "Exec=%1\n"
                                  "Terminal=false\n"
                                  "Categories=Office;\n")
                       .arg(QString::fromLatin1(kOpenCommand));
    if (compat)
        text += QStringLiteral("Icon=zentrel\n");
    text += QStringLiteral("MimeType=");
    for (const ShellFileType &type : types)
        text += mimeTypeOf(type) + QLatin1Char(';');
    text += QLatin1Char('\n');
    return text.toUtf8();
}

QByteArray mimePackageText(const std::vector<ShellFileType> &types, bool compat)
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const ShellFileType &type : types) {
        const QString name = type.typeName.isEmpty() ? type.typeId : type.typeName;
        text += QStringLiteral("  <mime-type type=\"%1\">\n    <comment>%2</comment>\n")
                    .arg(desktopXmlEscaped(mimeTypeOf(type)), desktopXmlEscaped(name));
        if (!type.subClassOf.isEmpty())
            text += QStringLiteral("    <sub-class-of type=\"%1\"/>\n")
                        .arg(desktopXmlEscaped(type.subClassOf));
        if (compat)
            text += QStringLiteral("    <generic-icon name=\"x-office-document\"/>\n");
        if (!type.extension.isEmpty()) {
            text += QStringLiteral("    <glob pattern=\"*%1\" weight=\"60\"/>\n")
                        .arg(desktopXmlEscaped(type.extension.toLower()));
        }
        text += QStringLiteral("  </mime-type>\n");
    }
    text += QStringLiteral("</mime-info>\n");
    return text.toUtf8();
}

QByteArray withDefaults(const QByteArray &list, const QString &desktopId,
                        const std::vector<QString> &mimeTypes)
{
    const QByteArray id = desktopId.toUtf8();
    std::vector<QByteArray> keys;
    for (const QString &type : mimeTypes)
        keys.push_back(type.toUtf8());
    auto isOurs = [&keys](const QByteArray &key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    return desktopEditList(
        list,
        [&](bool defaults, const QByteArray &key, const QList<QByteArray> &values) {
            if (!isOurs(key))
                return values;
            if (defaults)
                return QList<QByteArray>{id};
            QList<QByteArray> kept = values;
            kept.removeAll(id);
            kept.prepend(id);
            return kept;
        },
        keys);
}

QByteArray withoutDefaults(const QByteArray &list, const QString &desktopId)
{
    const QByteArray id = desktopId.toUtf8();
    return desktopEditList(
        list,
        [&id](bool, const QByteArray &, const QList<QByteArray> &values) {
            QList<QByteArray> kept = values;
            kept.removeAll(id);
            return kept;
        },
        {});
}

} // namespace kvx::nmDesktop
