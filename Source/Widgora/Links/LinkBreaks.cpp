#include "Widgora/Links/LinkBreaks.h"

namespace kvx::nmLinkBreaks {
namespace {

bool isBlank(QChar c)
{
    return c == u' ';
}

const QString kShownBreak = QStringLiteral("\\n");

} // namespace

QString OneLineLink(const QString &link)
{
    QString out;
    out.reserve(link.size());
    const qsizetype n = link.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = link[i];
        qsizetype breakLength = 0;
        if (c == u'\r' && i + 1 < n && link[i + 1] == u'\n')
            breakLength = 2;
        else if (c == u'\n')
            breakLength = 1;
        if (breakLength == 0) {
            if (c != u'\r')
                out += c;
            continue;
        }
        // The characters on both sides of the break as the link has them (an earlier break
        // turned into a blank counts as that blank).
        const bool before = !out.isEmpty() && !isBlank(out.back()) && i > 0;
        const qsizetype next = i + breakLength;
        const bool after = next < n && !isBlank(link[next]) && link[next] != u'\r' &&
                           link[next] != u'\n';
        if (before && after)
            out += u' ';
        i = next - 1;
    }
    return out;
}

QString ShownTitle(const QString &title)
{
    QString shown = title;
    shown.replace(QStringLiteral("\r\n"), kShownBreak);
    shown.replace(QLatin1Char('\n'), kShownBreak);
    return shown;
}

QString EditedTitle(const QString &original, const QString &edited)
{
    if (edited == ShownTitle(original))
        return original;
    QString title = edited;
    title.replace(kShownBreak, original.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n")
                                                                          : QStringLiteral("\n"));
    return title;
}

} // namespace kvx::nmLinkBreaks
