// Feeds arbitrary metafile bytes to the pass that applies "Text Charset=" comments to the
// fonts after them. Checks what converting a chart's metafile relies on: a metafile the reader
// refuses comes out as it went in; an accepted one keeps its size and every record, and only
// the character-set byte of a font made while a named character set was pending changes, to
// that set. Nothing is read past a record (the address sanitizer watches the comment search).

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfTextCharsets.h"
#include "Common/FuzzSupport/FuzzCheck.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt::emf;
    const QByteArray in(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray out = in;
    const EmfStatus status = EmfTextCharsets::apply(out);
    if (status != EmfStatus::Ok) {
        ZT_FUZZ_REQUIRE(out == in);
        return 0;
    }
    ZT_FUZZ_REQUIRE(out.size() == in.size());
    const EmfReadResult before = EmfReader::read(in);
    const EmfReadResult after = EmfReader::read(out);
    ZT_FUZZ_REQUIRE(before.ok() && after.ok());
    ZT_FUZZ_REQUIRE(before.records.size() == after.records.size());
    ZT_FUZZ_REQUIRE(out.first(qsizetype(before.header.nSize)) ==
                    in.first(qsizetype(before.header.nSize)));
    std::optional<std::uint8_t> pending;
    for (std::size_t i = 0; i < before.records.size(); ++i) {
        const EmfRecord &was = before.records[i];
        const EmfRecord &is = after.records[i];
        ZT_FUZZ_REQUIRE(was.iType == is.iType && was.data.size() == is.data.size());
        if (was.iType == EMR_GDICOMMENT) {
            if (const auto named = EmfTextCharsets::recordCharSet(was))
                pending = named;
        }
        for (qsizetype at = 0; at < was.data.size(); ++at) {
            const bool fontCharSet = was.iType == EMR_EXTCREATEFONTINDIRECTW &&
                                     at == EmfTextCharsets::kFontCharSetAt;
            if (fontCharSet && pending)
                ZT_FUZZ_REQUIRE(std::uint8_t(is.data[at]) == *pending);
            else
                ZT_FUZZ_REQUIRE(is.data[at] == was.data[at]);
        }
        if (was.iType == EMR_EXTCREATEFONTINDIRECTW)
            pending.reset();
    }
    return 0;
}
