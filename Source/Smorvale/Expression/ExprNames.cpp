#include "Smorvale/Expression/ExprNames.h"

namespace expression {

QString EscapeBracketName(QStringView name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (QChar c : name) {
        escaped.append(c);
        if (c == u']')
            escaped.append(c);
    }
    return escaped;
}

bool ReadBracketName(QStringView text, qsizetype &pos, QString &name)
{
    QString result;
    for (qsizetype i = pos; i < text.size(); ++i) {
        if (text[i] != u']') {
            result.append(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u']') {
            result.append(u']');
            ++i;
            continue;
        }
        name = result;
        pos = i + 1;
        return true;
    }
    return false;
}

} // namespace expression
