#include "Panovex/Lists/CodePageFonts.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Tessarin/Services/FontEnumerator.h"

#include <QtGui/QFontInfo>

#include <algorithm>

namespace kvx::nsCodePageFonts {

bool FillCodePageLogFont(zt::platform::LogFontW &font, std::uint32_t mask)
{
    font = zt::platform::LogFontW();
    font.lfHeight = 12;
    font.lfWeight = 400;
    font.lfOutPrecision = 7; // scalable fonts only
    // The preferred face as the font configuration resolves it (an installed substitute).
    QString face = QFontInfo(QFont(QStringLiteral("Calibri"))).family();
    std::uint8_t charSet = nsAW::GetCharSet(0);
    unsigned codePage = 0;
    if (!CFontEnumerator::GetFontEnumerator().FindFontByCodePages(mask, face, charSet, codePage))
        return false;
    CFontEnumerator::FaceSet(font, face);
    font.lfCharSet = charSet;
    return true;
}

const QFont *CacheCodePageFont(CCodePageFontCache &cache, std::uint32_t mask,
                               const zt::platform::LogFontW &font, bool recreate)
{
    const auto found = cache.find(mask);
    if (found != cache.end() && !recreate)
        return found->second.get();
    const QString face = CFontEnumerator::FaceGet(font);
    if (face.isEmpty()) {
        if (found != cache.end())
            cache.erase(found);
        return nullptr;
    }
    auto made = std::make_unique<QFont>(face);
    made->setPixelSize(std::max(std::abs(font.lfHeight), 1));
    made->setWeight(font.lfWeight >= 700 ? QFont::Bold : QFont::Normal);
    made->setItalic(font.lfItalic != 0);
    const QFont *result = made.get();
    cache[mask] = std::move(made);
    return result;
}

std::uint32_t CodePagesOf(const QString &text)
{
    return static_cast<std::uint32_t>(
        nsAW::GetCodePages(reinterpret_cast<const char16_t *>(text.utf16()), nullptr, nullptr));
}

} // namespace kvx::nsCodePageFonts
