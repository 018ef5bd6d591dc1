#include "Corvalin/Boundary/CodePages.h"

#include "Platform/CodePage/CharSets.h"

#include <QtCore/QStringView>

namespace nsAW {

namespace {

struct CodePageRun
{
    std::uint32_t set;
    long length;
};

// The code units of the character at `at` (a surrogate pair counts as one character).
qsizetype characterLength(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text.at(at).isHighSurrogate() &&
                   text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

std::vector<CodePageRun> codePageRunsOf(QStringView text)
{
    std::vector<CodePageRun> runs;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = characterLength(text, at);
        std::uint32_t set = zt::platform::codePageSetOf(text.sliced(at, length));
        while (at + length < text.size()) {
            const qsizetype next = characterLength(text, at + length);
            const std::uint32_t nextSet =
                zt::platform::codePageSetOf(text.sliced(at + length, next));
            // A run of characters no code page holds, or of characters sharing code pages.
            const std::uint32_t shared = set & nextSet;
            if (set == 0 ? nextSet != 0 : shared == 0)
                break;
            set = set == 0 ? 0 : shared;
            length += next;
        }
        runs.push_back({set, long(length)});
        at += length;
    }
    return runs;
}

QStringView textOf(const char16_t *text)
{
    return text ? QStringView(text) : QStringView();
}

} // namespace

unsigned long GetCodePages(const char16_t *text, std::vector<unsigned long> *codePageSets,
                           std::vector<long> *runLengths)
{
    const QStringView view = textOf(text);
    std::vector<unsigned long> sets;
    std::vector<long> lengths;
    for (const CodePageRun &run : codePageRunsOf(view)) {
        sets.push_back(run.set);
        lengths.push_back(run.length);
    }
    if (sets.empty()) {
        sets.push_back(0);
        lengths.push_back(long(view.size()));
    }
    const unsigned long first = sets.front();
    if (codePageSets)
        *codePageSets = std::move(sets);
    if (runLengths)
        *runLengths = std::move(lengths);
    return first;
}

unsigned int GetCodePage(const char16_t *text, std::vector<unsigned int> *codePages,
                         std::vector<long> *runLengths)
{
    const QStringView view = textOf(text);
    const unsigned ansi = zt::platform::ansiCodePageNumber();
    const std::uint32_t ansiBit = zt::platform::codePageBitOf(ansi);
    std::vector<unsigned int> pages;
    std::vector<long> lengths;
    for (const CodePageRun &run : codePageRunsOf(view)) {
        unsigned page = 0;
        if (run.set & ansiBit) {
            page = ansi;
        } else {
            for (const zt::platform::CodePageBit &entry : zt::platform::codePageBits())
                if (run.set & entry.bit) {
                    page = entry.codePage;
                    break;
                }
        }
        pages.push_back(page);
        lengths.push_back(run.length);
    }
    if (pages.empty()) {
        pages.push_back(0);
        lengths.push_back(long(view.size()));
    }
    const unsigned first = pages.front();
    if (codePages)
        *codePages = std::move(pages);
    if (runLengths)
        *runLengths = std::move(lengths);
    return first;
}

unsigned int GetCodePage(unsigned char charSet, unsigned char *defaultCharSet)
{
    if (charSet > 1)
        return charSet == 2 ? 950 : zt::platform::codePageOfCharSet(charSet);
    if (defaultCharSet)
        *defaultCharSet = GetCharSet(0);
    return zt::platform::ansiCodePageNumber();
}

unsigned char GetCharSet(unsigned int codePage)
{
    return zt::platform::charSetOfCodePage(codePage == 0 ? zt::platform::ansiCodePageNumber()
                                                         : codePage);
}

} // namespace nsAW
