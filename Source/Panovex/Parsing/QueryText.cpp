#include "Panovex/Parsing/QueryText.h"

#include "Panovex/Parsing/StrComparer.h"
#include "Platform/CodePage/CodePage.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringDecoder>

namespace kvx::nmPars {
namespace {

constexpr int kQueryPairSeparatorId = 0;
constexpr int kQueryNameSeparatorId = 1;

/// A run of escaped bytes as text: UTF-8 when it is valid UTF-8, else the ANSI code page.
QString percentRunText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // Stateless: a sequence cut short at the end of the run is an error, not a wait for more.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return zt::platform::ansiToUnicode(bytes);
}

} // namespace

bool SplitQueryPairs(const QString &query, QList<QueryPair> &pairs,
                     const tagParserSettings &settings)
{
    StrPattern pairSeparator{settings.pairSeparator, -1, kQueryPairSeparatorId};
    StrPattern nameSeparator{settings.nameSeparator, -1, kQueryNameSeparatorId};
    CStrComparer comparer(true);
    comparer.AddPattern(&pairSeparator);
    comparer.AddPattern(&nameSeparator);

    QString name;
    QString value;
    bool inValue = false;
    for (qsizetype i = 0; i < query.size(); ++i) {
        const QChar c = query.at(i);
        int id = -1;
        int length = -1;
        comparer.Feed(c, id, length);
        if (!inValue) {
            if (id == -1)
                name.append(c);
            else if (id == kQueryNameSeparatorId && !name.isEmpty())
                inValue = true;
            continue;
        }
        if (i + 1 == query.size() && id != kQueryPairSeparatorId) {
            value.append(c);
            id = kQueryPairSeparatorId;
        } else if (id != kQueryPairSeparatorId) {
            value.append(c);
            continue;
        }
        pairs.append(QueryPair(name, value));
        name.clear();
        value.clear();
        inValue = false;
    }
    return true;
}

void DecodePercentText(const QString &encoded, QString &out)
{
    QString decoded;
    decoded.reserve(encoded.size());
    QByteArray run;
    qsizetype i = 0;
    while (i < encoded.size()) {
        const QChar c = encoded.at(i);
        if (c != u'%') {
            decoded += percentRunText(run);
            run.clear();
            decoded.append(c);
            ++i;
            continue;
        }
        if (i + 2 >= encoded.size()) // cut short by the end: dropped
            break;
        const int byte = HexDigitValue(encoded.at(i + 1)) * 16 + HexDigitValue(encoded.at(i + 2));
        if (byte == 0) { // a zero byte ends the text of the run and adds nothing
            decoded += percentRunText(run);
            run.clear();
        } else {
            run.append(char(byte));
        }
        i += 3;
    }
    decoded += percentRunText(run);
    out = decoded;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

} // namespace kvx::nmPars
