#include "Corvalin/Drawings/TableCellText.h"

namespace kvx::table_cell_text {

namespace {

/// The next '[' at or after `from` that opens a reference: followed by '$' and not preceded
/// by a backslash; -1 when there is none.
qsizetype nextReference(const QString &text, qsizetype from)
{
    for (qsizetype at = text.indexOf(u'[', from); at >= 0; at = text.indexOf(u'[', at + 1)) {
        const bool escaped = at > 0 && text[at - 1] == u'\\';
        const bool dollar = at + 1 < text.size() && text[at + 1] == u'$';
        if (!escaped && dollar)
            return at;
    }
    return -1;
}

} // namespace

QString ResolveConstants(const QString &text, const ConstantText &lookup)
{
    QString result;
    qsizetype start = 0;
    for (;;) {
        const qsizetype open = nextReference(text, start);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 2);
        if (close < 0)
            break;
        const QString name = text.mid(open + 2, close - open - 2);
        QString value;
        if (!name.isEmpty() && lookup && lookup(name, value)) {
            result += text.mid(start, open - start);
            result += value;
            start = close + 1;
        } else {
            // Unknown: kept as written; the ']' is taken with the rest.
            result += text.mid(start, close - start);
            start = close;
        }
    }
    result += text.mid(start);
    return result;
}

} // namespace kvx::table_cell_text
