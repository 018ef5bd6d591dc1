#include "TessarinEdit/XCodePg.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Platform/CodePage/CharSets.h"

#include <vector>

namespace kvx {

CXCodePg::CXCodePg(bool initialiseCOM)
    : m_initialiseCOM(initialiseCOM)
{
}

CXCodePg::~CXCodePg() = default;

unsigned CXCodePg::getCodePage(const std::u16string &text) const
{
    if (text.empty())
        return 0;
    std::vector<unsigned long> sets;
    nsAW::GetCodePages(text.c_str(), &sets, nullptr);
    // Every run must share one code page for the text to be held whole.
    unsigned long covering = ~0ul;
    for (unsigned long set : sets)
        covering &= set;
    if (sets.empty() || covering == 0)
        return 0;
    const unsigned ansi = zt::platform::ansiCodePageNumber();
    if (covering & zt::platform::codePageBitOf(ansi))
        return ansi;
    for (const zt::platform::CodePageBit &entry : zt::platform::codePageBits())
        if (covering & entry.bit)
            return entry.codePage;
    return 0;
}

unsigned g_fnGetCodePage(const char16_t *text, bool initialiseCOM)
{
    const CXCodePg finder(initialiseCOM);
    return finder.getCodePage(text ? std::u16string(text) : std::u16string());
}

} // namespace kvx
