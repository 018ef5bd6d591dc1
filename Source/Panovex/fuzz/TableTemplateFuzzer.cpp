// Feeds arbitrary bytes as a table template file (".ztt") to its reader. Checks what the table
// export relies on: a template read is written again, and the file written reads as the same
// template and is written again as the same bytes (a value the file held, line breaks, quotes
// and blanks around it among them, is never lost on the way).

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Panovex/TableExport/TableTemplate.h"

#include <QtCore/QFile>

#include <cstdint>

namespace {

bool tableTemplateFuzzSame(const kvx::CTableTemplate &a, const kvx::CTableTemplate &b)
{
    bool same = a.labels == b.labels && a.headers == b.headers && a.reporting == b.reporting &&
                a.apply == b.apply && a.manager == b.manager;
    for (int slot = 0; slot < 3; ++slot)
        same = same && a.keys[slot] == b.keys[slot] && a.ascending[slot] == b.ascending[slot];
    return same;
}

QByteArray tableTemplateFuzzBytes(const QString &path)
{
    QFile file(path);
    zt::fuzz::require(file.open(QIODevice::ReadOnly), "the written template opens");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QString input = zt::fuzz::scratchFilePath(QStringLiteral("input.ztt"));
    zt::fuzz::writeInputFile(input, data, size);
    kvx::CTableTemplate read;
    ZT_FUZZ_REQUIRE(read.Read(input));
    const QString written = zt::fuzz::scratchFilePath(QStringLiteral("written.ztt"));
    ZT_FUZZ_REQUIRE(read.Write(written));
    kvx::CTableTemplate again;
    ZT_FUZZ_REQUIRE(again.Read(written));
    ZT_FUZZ_REQUIRE(tableTemplateFuzzSame(again, read));
    const QString rewritten = zt::fuzz::scratchFilePath(QStringLiteral("rewritten.ztt"));
    ZT_FUZZ_REQUIRE(again.Write(rewritten));
    ZT_FUZZ_REQUIRE(tableTemplateFuzzBytes(rewritten) == tableTemplateFuzzBytes(written));
    return 0;
}
