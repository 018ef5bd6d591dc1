// Feeds arbitrary text (UTF-8) to the query splitting and decoding of chart navigation, with
// the usual separators and with separators of two characters. Checks what navigation relies
// on: every pair has a name, and a decoded text is never longer than its source (an escape of
// three characters gives one byte, and bytes give at most one character each).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Parsing/QueryText.h"

#include <QtCore/QString>

#include <cstdint>

namespace {

void queryTextFuzzSplit(const QString &query, const kvx::nmPars::tagParserSettings &settings)
{
    QList<kvx::nmPars::QueryPair> pairs;
    ZT_FUZZ_REQUIRE(kvx::nmPars::SplitQueryPairs(query, pairs, settings));
    qsizetype characters = 0;
    for (const kvx::nmPars::QueryPair &pair : pairs) {
        ZT_FUZZ_REQUIRE(!pair.first.isEmpty());
        characters += pair.first.size() + pair.second.size();
        for (const QString *text : {&pair.first, &pair.second}) {
            QString decoded = QStringLiteral("left over");
            kvx::nmPars::DecodePercentText(*text, decoded);
            ZT_FUZZ_REQUIRE(decoded.size() <= text->size());
        }
    }
    ZT_FUZZ_REQUIRE(characters <= query.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    queryTextFuzzSplit(text, kvx::nmPars::tagParserSettings{});
    queryTextFuzzSplit(text,
                       kvx::nmPars::tagParserSettings{QStringLiteral(":="), QStringLiteral("&&")});
    QString decoded;
    kvx::nmPars::DecodePercentText(text, decoded);
    ZT_FUZZ_REQUIRE(decoded.size() <= text.size());
    return 0;
}
