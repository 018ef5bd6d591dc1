#pragma once

// ZTX::CLegacyLineTargets: which lines of a branch an older box's line style record styles.
// The record names either the whole branch (link 0: every line the branch's layout draws) or
// one link (1 and up); which lines a layout draws depends on its legacy layout code, the
// number of links below the branch's owner and, for the layouts in rows, the boxes per row
// (the box header's row size). A line is a link's line of one role (0 to 5: the link's own
// connection and the segments its layout draws for it) or the owner's line of role 0.

#include <cstdint>
#include <vector>

namespace ZTX {

class CLegacyLineTargets
{
public:
    /// The owner's own line rather than a link's.
    static constexpr int owner = -1;

    struct CLine
    {
        int link = owner; ///< the link's index, or `owner`
        int role = 0;
        bool operator==(const CLine &other) const
        {
            return link == other.link && role == other.role;
        }
    };

    /// The lines styled, in order, for layout `code`, link `link` (0: the whole branch),
    /// `rowSize` boxes per row and `links` links; `firstLinkAnswer` is what the owner's link
    /// query answers for link 0 (1: the first link heads a pair). Only links below `links`.
    static std::vector<CLine> Lines(int code, int link, int rowSize, int links,
                                    int firstLinkAnswer);

private:
    static void wholeBranch(int code, int links, std::vector<CLine> &out);
    static void oneLink(int code, int p, int h, int links, int firstLinkAnswer,
                        std::vector<CLine> &out);
};

} // namespace ZTX
