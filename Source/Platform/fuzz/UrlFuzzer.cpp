// Feeds arbitrary text (UTF-8) to the canonical form of addresses (what the utility library's
// CanonicalizeUrl answers). Checks what its callers rely on: a canonical address
// holds only characters that may stand in a URL (no blank, control character or non-ASCII), its
// scheme is in lower case and followed by "://", it has a path, and it is its own canonical
// form; text of nothing but blanks has none. (libcurl also takes "https:/host" or "file:/x".)

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Url/Url.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace {

// A scheme's characters (libcurl takes a digit first as well).
bool urlFuzzSchemeChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' ||
           u == u'.';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> canonical = zt::platform::canonicalUrl(text);
    if (!canonical)
        return 0;
    ZT_FUZZ_REQUIRE(!text.trimmed().isEmpty());
    const QString &url = *canonical;
    for (QChar c : url)
        ZT_FUZZ_REQUIRE(c.unicode() > 0x20 && c.unicode() < 0x7f);
    const qsizetype colon = url.indexOf(QStringLiteral("://"));
    ZT_FUZZ_REQUIRE(colon > 0);
    for (qsizetype i = 0; i < colon; ++i)
        ZT_FUZZ_REQUIRE(urlFuzzSchemeChar(url[i])); // in lower case
    // A path after the authority, "/" at least, before any query or fragment.
    qsizetype pathAt = colon + 3;
    while (pathAt < url.size() && url[pathAt] != u'/' && url[pathAt] != u'?' && url[pathAt] != u'#')
        ++pathAt;
    ZT_FUZZ_REQUIRE(pathAt < url.size() && url[pathAt] == u'/');
    const std::optional<QString> again = zt::platform::canonicalUrl(url);
    ZT_FUZZ_REQUIRE(again && *again == url);
    return 0;
}
