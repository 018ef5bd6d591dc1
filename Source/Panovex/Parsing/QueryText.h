#pragma once
// The text routines of chart navigation's query translation: a query such as one carried by a
// link to a chart, a sub-chart or a person is split into name and value pairs, and each text
// has its percent escapes decoded. Plain functions without state.

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace kvx::nmPars {

/// The two separators of a query: the first between a name and its value, the second
/// between one pair and the next.
struct tagParserSettings
{
    QString nameSeparator = QStringLiteral("=");
    QString pairSeparator = QStringLiteral("&");
};

/// A name and its value.
using QueryPair = QPair<QString, QString>;

/// Appends the query's pairs to `pairs` in order; always true. A separator of several
/// characters is known at its last one, its earlier characters counting as ordinary ones; a
/// name separator with no name before it and a pair separator outside a value are ignored, a
/// name separator inside a value stays part of it, and a name still collecting at the end is
/// dropped.
bool SplitQueryPairs(const QString &query, QList<QueryPair> &pairs,
                     const tagParserSettings &settings);

/// Replaces `out` with `encoded` decoded: "%" and two hexadecimal digits stand for one byte
/// (a character that is no digit counts as 0), an escape cut short by the end is dropped, "+"
/// stays. The bytes of a run of escapes become text together: as UTF-8 when the run is valid
/// UTF-8, else through the ANSI code page, so that a character of several bytes comes out
/// whole. A zero byte adds nothing.
void DecodePercentText(const QString &encoded, QString &out);

/// "0" to "9" give 0 to 9, "a" to "f" and "A" to "F" 10 to 15, every other character 0.
int HexDigitValue(QChar c);

} // namespace kvx::nmPars
