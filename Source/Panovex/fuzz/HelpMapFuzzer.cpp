// Feeds arbitrary text (UTF-8) to the help folder's map of help ids to pages, asked for the id
// of the input's first two bytes. Checks what opening a page relies on: a page found is one
// trimmed piece of one line with no comment in it, and a map line written back for it gives it
// again; the name test never lets a separator through.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Help/HtmlHelpService.h"

#include <QtCore/QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int helpId = int(std::int16_t(data[0] | (data[1] << 8)));
    const QString map =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const QString page = kvx::CHtmlHelpService::TopicPageIn(map, helpId);
    if (kvx::CHtmlHelpService::IsPlainPageName(page)) {
        ZT_FUZZ_REQUIRE(!page.contains(u'/') && !page.contains(u'\\'));
        ZT_FUZZ_REQUIRE(page != QStringLiteral("..") && page != QStringLiteral("."));
    }
    if (page.isEmpty())
        return 0;
    ZT_FUZZ_REQUIRE(page == page.trimmed());
    ZT_FUZZ_REQUIRE(!page.contains(u'\n') && !page.contains(u'#'));
    const QString line = QString::number(helpId) + u' ' + page + u'\n';
    ZT_FUZZ_REQUIRE(kvx::CHtmlHelpService::TopicPageIn(line, helpId) == page);
    return 0;
}
