// Feeds arbitrary text (UTF-8) to the reading of a link colour from the user's settings.
// Checks what the link labels rely on: the answer is "no colour" or a colour with a zero top
// byte, and a text without two commas, or with nothing after the second, is no colour.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Links/HyperLink.h"

#include <QtCore/QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::uint32_t color = kvx::CHyperLink::ParseColorString(text);
    ZT_FUZZ_REQUIRE(color == kvx::CHyperLink::kNoColor || (color & 0xFF000000u) == 0);
    const qsizetype first = text.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u',', first + 1);
    if (second < 0 || second + 1 == text.size())
        ZT_FUZZ_REQUIRE(color == kvx::CHyperLink::kNoColor);
    return 0;
}
