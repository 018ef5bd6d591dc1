#pragma once

// CFontEnumerator: the installed scalable fonts, one entry per face and character set, and
// the search for a face that can show a text. The process-wide list (GetFontEnumerator) is
// made on first use from the font database (fontconfig's faces through QFontDatabase, their
// writing systems taken as the Windows character sets that cover them) and not refreshed:
// fonts installed later are not seen. Meant for the user-interface thread.

#include "Platform/Gdi/LogFont.h"
#include "Tessarin/Services/EnumFontInfo.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kvx {

/// One font as an enumeration reports it.
struct SEnumeratedFont
{
    QString face;
    std::uint8_t charSet = 0;
    bool trueType = true; ///< scalable; other fonts are left out
};

class CFontEnumerator
{
public:
    /// The process-wide list of the installed fonts, enumerated on first use.
    static CFontEnumerator &GetFontEnumerator();
    /// The fonts the font database knows, in its order, each face with its character sets.
    static std::vector<SEnumeratedFont> SystemFonts();

    /// The list of `fonts` as the enumeration reports them (faces not scalable, and vertical
    /// faces, whose names begin with "@", are left out).
    explicit CFontEnumerator(const std::vector<SEnumeratedFont> &fonts);

    int GetFontInfoCount() const { return int(m_entries.size()); }
    /// The entry at `index` (callers stay within the count).
    const CEnumFontInfo *GetFontInfo(int index) const { return m_entries[std::size_t(index)].get(); }
    /// The first entry of the face `face`, ignoring case; null when none.
    const CEnumFontInfo *GetFontInfo(const QString &face) const;
    /// Whether every entry of `face` (compared exactly) has the symbol character set.
    bool IsFontOnlySymbolCharset(const QString &face) const;

    /// Looks for a face for the code pages of `codePages` (a Windows code-page bit set; 0
    /// takes the code page of `charSet`), one code page after the other from the lowest bit:
    /// the entries of that code page's character set are walked and one of the face `face`
    /// ends the search, `face` kept; without one the first entry seen of a wanted set gives
    /// its face. `charSet` and `codePage` become those of the face found. False when no entry
    /// has a wanted set (`charSet` may then hold the last set tried).
    bool FindFontByCodePages(std::uint32_t codePages, QString &face, std::uint8_t &charSet,
                             unsigned &codePage) const;

    /// The face of `font` (up to its terminator, at most 32 characters).
    static QString FaceGet(const zt::platform::LogFontW &font);
    /// Clears the face array of `font` and copies at most 31 characters of `face`.
    static void FaceSet(zt::platform::LogFontW &font, const QString &face);
    /// Case-insensitive comparison of at most 32 characters; 0 when equal.
    static int FaceCmp(const QString &a, const QString &b);
    /// Gives `font` a face and character set that show `text`: its own face when it has a
    /// character set for the text's code pages, else the first face that has one; unchanged
    /// when no installed face has one.
    static void CorrectLogfont(const QString &text, zt::platform::LogFontW &font);

private:
    /// The enumeration's callback: appends the entry of one reported font.
    void ZTEnumFontFamExProc(const SEnumeratedFont &font);
    /// Judges the face whose entries just ended for the symbol-only set.
    void closeFace();
    void CreateFontInfoArray(const std::vector<SEnumeratedFont> &fonts);

    std::vector<std::unique_ptr<CEnumFontInfo>> m_entries;
    std::set<QString> m_onlySymbol;
    bool m_faceOnlySymbol = false;
};

/// The enumerator's services for callers that keep faces in standard wide strings.
namespace nsFE {

/// The search of CFontEnumerator::FindFontByCodePages over the process-wide list: on success
/// the face found, on failure an empty face; true when the face is not empty.
bool FindFontByCodePages(std::uint32_t codePages, std::wstring &face, std::uint8_t &charSet,
                         unsigned &codePage);
void FaceGet(const zt::platform::LogFontW &font, std::wstring &face);
void FaceSet(zt::platform::LogFontW &font, const std::wstring &face);

} // namespace nsFE

} // namespace kvx
