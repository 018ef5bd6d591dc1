#include "Tessarin/Services/FontEnumerator.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Platform/CodePage/CharSets.h"

#include <QtGui/QFontDatabase>

#include <algorithm>
#include <bit>

namespace kvx {

namespace {

constexpr std::uint8_t kSymbolCharSet = 2;

/// The Windows character sets a writing system of the font database stands for.
std::vector<std::uint8_t> fontCharSetsOf(QFontDatabase::WritingSystem system)
{
    switch (system) {
    case QFontDatabase::Latin: return {0, 238, 162, 186};
    case QFontDatabase::Greek: return {161};
    case QFontDatabase::Cyrillic: return {204};
    case QFontDatabase::Hebrew: return {177};
    case QFontDatabase::Arabic: return {178};
    case QFontDatabase::Thai: return {222};
    case QFontDatabase::Vietnamese: return {163};
    case QFontDatabase::Japanese: return {128};
    case QFontDatabase::Korean: return {129};
    case QFontDatabase::SimplifiedChinese: return {134};
    case QFontDatabase::TraditionalChinese: return {136};
    case QFontDatabase::Symbol: return {kSymbolCharSet};
    default: return {};
    }
}

/// The code page the code-page service picks from `codePages`: that of its lowest bit the
/// code-page table knows; 0 when none.
unsigned fontPickCodePage(std::uint32_t codePages)
{
    const std::uint32_t lowest = codePages & (~codePages + 1);
    for (const zt::platform::CodePageBit &bit : zt::platform::codePageBits())
        if (bit.bit == lowest)
            return bit.codePage;
    return 0;
}

} // namespace

CFontEnumerator &CFontEnumerator::GetFontEnumerator()
{
    static CFontEnumerator enumerator(SystemFonts());
    return enumerator;
}

std::vector<SEnumeratedFont> CFontEnumerator::SystemFonts()
{
    std::vector<SEnumeratedFont> out;
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const bool scalable = QFontDatabase::isScalable(family);
        std::vector<std::uint8_t> seen;
        for (const QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family)) {
            for (const std::uint8_t charSet : fontCharSetsOf(system)) {
                if (std::find(seen.begin(), seen.end(), charSet) != seen.end())
                    continue;
                seen.push_back(charSet);
                out.push_back({family, charSet, scalable});
            }
        }
    }
    return out;
}

CFontEnumerator::CFontEnumerator(const std::vector<SEnumeratedFont> &fonts)
{
    CreateFontInfoArray(fonts);
}

void CFontEnumerator::CreateFontInfoArray(const std::vector<SEnumeratedFont> &fonts)
{
    for (const SEnumeratedFont &font : fonts)
        ZTEnumFontFamExProc(font);
    closeFace();
}

void CFontEnumerator::ZTEnumFontFamExProc(const SEnumeratedFont &font)
{
    if (!font.trueType || font.face.startsWith(u'@'))
        return;
    const bool first = m_entries.empty() || FaceCmp(m_entries.back()->GetFace(), font.face) != 0;
    if (first) {
        closeFace();
        m_faceOnlySymbol = true;
    }
    m_faceOnlySymbol = m_faceOnlySymbol && font.charSet == kSymbolCharSet;
    m_entries.push_back(std::make_unique<CEnumFontInfo>(font.face, font.charSet, first));
}

void CFontEnumerator::closeFace()
{
    if (!m_entries.empty() && m_faceOnlySymbol)
        m_onlySymbol.insert(m_entries.back()->GetFace());
    m_faceOnlySymbol = false;
}

const CEnumFontInfo *CFontEnumerator::GetFontInfo(const QString &face) const
{
    for (const auto &entry : m_entries)
        if (entry->GetFace().compare(face, Qt::CaseInsensitive) == 0)
            return entry.get();
    return nullptr;
}

bool CFontEnumerator::IsFontOnlySymbolCharset(const QString &face) const
{
    return m_onlySymbol.count(face) != 0;
}

bool CFontEnumerator::FindFontByCodePages(std::uint32_t codePages, QString &face,
                                          std::uint8_t &charSet, unsigned &codePage) const
{
    if (codePages == 0)
        codePages = zt::platform::codePageBitOf(nsAW::GetCodePage(charSet, nullptr));
    const CEnumFontInfo *firstSeen = nullptr;
    unsigned firstCodePage = 0;
    while (codePages != 0) {
        const unsigned picked = fontPickCodePage(codePages);
        if (picked != 0) {
            const std::uint8_t wanted = nsAW::GetCharSet(picked);
            charSet = wanted;
            for (const auto &entry : m_entries) {
                if (entry->GetCharSet() != wanted)
                    continue;
                if (FaceCmp(entry->GetFace(), face) == 0) {
                    codePage = picked;
                    return true;
                }
                if (!firstSeen) {
                    firstSeen = entry.get();
                    firstCodePage = picked;
                }
            }
        }
        codePages &= codePages - 1;
    }
    if (!firstSeen)
        return false;
    face = firstSeen->GetFace();
    charSet = firstSeen->GetCharSet();
    codePage = firstCodePage;
    return true;
}

QString CFontEnumerator::FaceGet(const zt::platform::LogFontW &font)
{
    const auto *begin = font.lfFaceName;
    const auto *end = std::find(begin, begin + zt::platform::LogFontW::FaceSize, u'\0');
    return QString::fromUtf16(begin, end - begin);
}

void CFontEnumerator::FaceSet(zt::platform::LogFontW &font, const QString &face)
{
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    const qsizetype count = std::min<qsizetype>(face.size(), zt::platform::LogFontW::FaceSize - 1);
    for (qsizetype i = 0; i < count; ++i)
        font.lfFaceName[i] = face[i].unicode();
}

int CFontEnumerator::FaceCmp(const QString &a, const QString &b)
{
    const int limit = zt::platform::LogFontW::FaceSize;
    return QStringView(a).left(limit).compare(QStringView(b).left(limit), Qt::CaseInsensitive);
}

void CFontEnumerator::CorrectLogfont(const QString &text, zt::platform::LogFontW &font)
{
    const std::u16string wide = text.toStdU16String();
    const std::uint32_t codePages =
        std::uint32_t(nsAW::GetCodePages(wide.c_str(), nullptr, nullptr));
    QString face = FaceGet(font);
    std::uint8_t charSet = font.lfCharSet;
    unsigned codePage = 0;
    if (!GetFontEnumerator().FindFontByCodePages(codePages, face, charSet, codePage))
        return;
    FaceSet(font, face);
    font.lfCharSet = charSet;
}

namespace nsFE {

bool FindFontByCodePages(std::uint32_t codePages, std::wstring &face, std::uint8_t &charSet,
                         unsigned &codePage)
{
    QString found = QString::fromStdWString(face);
    if (!CFontEnumerator::GetFontEnumerator().FindFontByCodePages(codePages, found, charSet,
                                                                  codePage))
        found.clear();
    face = found.toStdWString();
    return !face.empty();
}

void FaceGet(const zt::platform::LogFontW &font, std::wstring &face)
{
    face = CFontEnumerator::FaceGet(font).toStdWString();
}

void FaceSet(zt::platform::LogFontW &font, const std::wstring &face)
{
    CFontEnumerator::FaceSet(font, QString::fromStdWString(face));
}

} // namespace nsFE

} // namespace kvx
