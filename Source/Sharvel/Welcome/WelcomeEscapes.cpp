#include "Sharvel/Welcome/WelcomeEscapes.h"

namespace kvx::welcome {

QString HtmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString ScriptEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return HtmlSafe(out);
}

QString DisplayEscaped(const QString &text)
{
    QString out;
    const QString safe = HtmlSafe(text);
    out.reserve(safe.size() + 8);
    for (const QChar c : safe) {
        switch (c.unicode()) {
        case ' ': out += QLatin1String("&nbsp;"); break;
        case '-': out += QLatin1String("&minus;"); break;
        case '\\': out += QLatin1String("&#92;"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString ScriptUnescaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size() &&
            (text.at(i + 1) == QLatin1Char('\'') || text.at(i + 1) == QLatin1Char('\\'))) {
            out += text.at(++i);
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace kvx::welcome
