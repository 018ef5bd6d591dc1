#pragma once

// CLayoutChecks: the invariants every laid-out contour tree holds, whatever its styles: no two
// shown boxes overlap; every subordinate lies below its superior (by orientation); every shown
// connector ends on a box border or on another shown connector of its chain, and every shown
// box under a superior box is reached by one; a branch's child extents hold its box and its
// children's; and the same input gives the same output bit for bit (Fingerprint).

#include <string>
#include <vector>

namespace kvx::test {

class CContourTree;

class CLayoutChecks
{
public:
    /// The broken invariants, one line each (at most `limit`); empty when all hold.
    static std::vector<std::string> Check(const CContourTree &tree, size_t limit = 20);
    /// Every value the engine wrote, in record order. With ZT_LAYOUT_FINGERPRINTS set to a
    /// file, a hash of everything the engine wrote is appended to it too (builds compared).
    static std::vector<double> Fingerprint(const CContourTree &tree);
};

} // namespace kvx::test
