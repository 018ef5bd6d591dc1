#include "Corvalin/ChartLegacy/LegacyLineTargets.h"

#include <algorithm>
#include <initializer_list>

namespace ZTX {

namespace {

bool lineTargetIn(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool lineTargetBetween(int code, int first, int last)
{
    return code >= first && code <= last;
}

/// The layouts whose whole-branch style reaches the second and then the first line of link 0.
bool lineTargetTwoOfFirst(int code)
{
    return lineTargetIn(code, {6, 7, 9, 19, 24, 26, 28, 32, 33});
}

} // namespace

std::vector<CLegacyLineTargets::CLine> CLegacyLineTargets::Lines(int code, int link, int rowSize,
                                                                 int links, int firstLinkAnswer)
{
    std::vector<CLine> lines;
    if (link == 0)
        wholeBranch(code, links, lines);
    else
        oneLink(code, link, rowSize, links, firstLinkAnswer, lines);
    return lines;
}

void CLegacyLineTargets::wholeBranch(int code, int links, std::vector<CLine> &out)
{
    int n = links;
    auto style = [&out, &n](int link, int role) {
        if (link >= 0 && link < n)
            out.push_back({link, role});
    };
    if (code == 8)
        n = std::min(n, 4);
    else if (code == 15)
        n = std::min(n, 2);
    else if (lineTargetIn(code, {3, 25})) {
        style(0, 2);
        style(1, 2);
    } else if (lineTargetIn(code, {2, 5, 12, 16, 18, 22, 23, 29})) {
        style(0, 2);
    } else if (lineTargetTwoOfFirst(code) || (lineTargetIn(code, {0, 1, 34}) && n < 2)) {
        style(0, 2);
        style(0, 1);
    }
    for (int at = n - 1; at >= 0; --at)
        style(at, 3);
    out.push_back({owner, 0});
}

void CLegacyLineTargets::oneLink(int code, int p, int h, int links, int firstLinkAnswer,
                                 std::vector<CLine> &out)
{
    const int n = links;
    auto style = [&out, n](int link, int role) {
        if (link >= 0 && link < n)
            out.push_back({link, role});
    };
    // Layout 34 counts the pair its first link heads as one more.
    auto onePairMore = [firstLinkAnswer](int at) { return at >= 0 && firstLinkAnswer == 1 ? at + 1 : at; };
    int i = 0;
    bool skip = false;

    // Step 1: line 1.
    if (lineTargetIn(code, {7, 9})) {
        i = p;
        skip = p > 1;
    } else if (lineTargetIn(code, {6, 19, 28, 33})) {
        skip = true;
    } else if (code == 34) {
        i = onePairMore(p - 1);
    } else if (lineTargetBetween(code, 0, 5) ||
               lineTargetIn(code, {8, 12, 15, 16, 18, 22, 23, 25, 29})) {
        i = p - 1;
    } else {
        i = p;
    }
    if (!skip)
        style(i, 1);

    // Step 2: line 2.
    if (lineTargetIn(code, {0, 1, 8, 15})) {
        i = p - h - 1;
        skip = !(i >= 0 && i < n);
    } else if (lineTargetIn(code, {2, 5, 12, 16, 18, 22, 23, 29})) {
        i = p - h;
        skip = !(i > 0 && i < n);
    } else if (lineTargetIn(code, {3, 25})) {
        i = 2 * (p - h);
        if (i > 0 && i < n)
            style(i, 2);
        i = i + 1;
        skip = !(i > 1 && i < n);
    } else if (code == 34) {
        i = onePairMore(p - h - 1);
        skip = !(i >= 0 && i < n);
    } else if (lineTargetIn(code, {4, 6, 7, 9, 19, 24, 26, 28, 32, 33})) {
        skip = true;
    }
    if (!skip)
        style(i, 2);

    // Step 3: line 3.
    if (code == 15) {
        i = p - 2 * h;
        if (i > 1 && i < n)
            style(i, 3);
        i = i + 1;
        skip = !(i > 1 && i < n);
    } else if (code == 34) {
        i = onePairMore(p - 2 * h - 1);
        style(i, 4);
        i = onePairMore(p - 3 * h - 1);
        style(i, 5);
        skip = true;
    } else if (lineTargetBetween(code, 0, 9) || lineTargetBetween(code, 23, 26) ||
               lineTargetIn(code, {16, 18, 19, 28, 29, 32, 33})) {
        skip = true;
    }
    if (!skip)
        style(i, 3);
}

} // namespace ZTX
