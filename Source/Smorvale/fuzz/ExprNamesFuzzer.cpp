// Feeds arbitrary text (UTF-8 after a first byte that picks where reading starts) to the names
// in square brackets of the expressions' text form. Checks what the expression reader relies
// on: any name written between brackets reads back as the same name, ending just after its
// closing bracket whatever follows (but a "]", which would read as part of the name); a read from any place of any text either fails with the
// place and the name untouched, or takes a name whose written form is exactly the text read up
// to its closing bracket.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Smorvale/Expression/ExprNames.h"

#include <QtCore/QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // The text as a name, written and read back with the text itself after it.
    const QString written = expression::EscapeBracketName(text);
    const QString stored = written + QStringLiteral("] ") + text;
    qsizetype pos = 0;
    QString name;
    ZT_FUZZ_REQUIRE(expression::ReadBracketName(stored, pos, name));
    ZT_FUZZ_REQUIRE(name == text);
    ZT_FUZZ_REQUIRE(pos == written.size() + 1);

    // A read from a place of the text.
    const qsizetype start = text.isEmpty() ? 0 : qsizetype(data[0]) % (text.size() + 1);
    qsizetype at = start;
    QString read = QStringLiteral("untouched");
    if (!expression::ReadBracketName(text, at, read)) {
        ZT_FUZZ_REQUIRE(at == start && read == QStringLiteral("untouched"));
        return 0;
    }
    ZT_FUZZ_REQUIRE(at > start && at <= text.size() && text[at - 1] == u']');
    ZT_FUZZ_REQUIRE(expression::EscapeBracketName(read) + u']' == text.mid(start, at - start));
    return 0;
}
