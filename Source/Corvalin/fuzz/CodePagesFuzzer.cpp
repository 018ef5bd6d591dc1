// Feeds arbitrary text (UTF-16LE, cut at its first zero) to the finder of the code pages that
// can encode a chart's text, which the drawing of charts and the writers of older files ask.
// Checks what they rely on: the runs cover the text exactly, one after another, none empty;
// every character of a run is held by every code page of its set; a run ends only where the
// next character shares no code page with it (a run that no code page holds, where the next
// one is held by some); the first set is the one answered; and the code page of a run is one
// of its set (the ANSI code page when the set holds it), 0 exactly for a run no code page holds.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Boundary/CodePages.h"
#include "Platform/CodePage/CharSets.h"

#include <QtCore/QStringView>

#include <cstdint>
#include <vector>

namespace {

qsizetype codePagesCharacterLength(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate()
               ? 2
               : 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<char16_t> units;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const char16_t unit = char16_t(data[at] | (data[at + 1] << 8));
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    units.push_back(0);
    const QStringView text(units.data(), qsizetype(units.size() - 1));

    std::vector<unsigned long> sets;
    std::vector<long> lengths;
    const unsigned long first = nsAW::GetCodePages(units.data(), &sets, &lengths);
    ZT_FUZZ_REQUIRE(!sets.empty() && sets.size() == lengths.size() && first == sets.front());
    qsizetype at = 0;
    for (std::size_t run = 0; run < sets.size(); ++run) {
        ZT_FUZZ_REQUIRE(lengths[run] > 0 || text.isEmpty());
        const qsizetype end = at + lengths[run];
        ZT_FUZZ_REQUIRE(end <= text.size());
        const std::uint32_t set = std::uint32_t(sets[run]);
        for (qsizetype c = at; c < end; c += codePagesCharacterLength(text, c)) {
            const std::uint32_t own =
                zt::platform::codePageSetOf(text.sliced(c, codePagesCharacterLength(text, c)));
            ZT_FUZZ_REQUIRE(set == 0 ? own == 0 : (own & set) == set);
        }
        if (end < text.size()) {
            const std::uint32_t next =
                zt::platform::codePageSetOf(text.sliced(end, codePagesCharacterLength(text, end)));
            ZT_FUZZ_REQUIRE(set == 0 ? next != 0 : (next & set) == 0);
        }
        at = end;
    }
    ZT_FUZZ_REQUIRE(at == text.size());

    std::vector<unsigned int> pages;
    std::vector<long> pageLengths;
    const unsigned int firstPage = nsAW::GetCodePage(units.data(), &pages, &pageLengths);
    ZT_FUZZ_REQUIRE(pageLengths == lengths && pages.size() == sets.size());
    ZT_FUZZ_REQUIRE(firstPage == pages.front());
    const unsigned ansi = zt::platform::ansiCodePageNumber();
    for (std::size_t run = 0; run < pages.size(); ++run) {
        const std::uint32_t set = std::uint32_t(sets[run]);
        if (set == 0) {
            ZT_FUZZ_REQUIRE(pages[run] == 0);
            continue;
        }
        ZT_FUZZ_REQUIRE((zt::platform::codePageBitOf(pages[run]) & set) != 0);
        if (set & zt::platform::codePageBitOf(ansi))
            ZT_FUZZ_REQUIRE(pages[run] == ansi);
    }
    return 0;
}
