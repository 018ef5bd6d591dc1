#pragma once

// CKeptOutline: the maker tree a chart's final engine pass answered, kept with the chart for
// the next run's final pass (MakeOutlineAgain) while the contours' tree and choices stay as
// they were. It holds the tree with the two stamps its caller gave (the epoch of the
// contours' choices and the tree's change count): a later run takes the tree back only with
// the same two, and the tree is destroyed otherwise, or with the keeper. Nothing of a contour
// is read while the tree waits, so contours deleted in between cost nothing until the stamps
// are compared.

#include <cstdint>

namespace kvx::nsLayout {

class CLayoutMaker;

class CKeptOutline
{
public:
    CKeptOutline() = default;
    ~CKeptOutline();
    CKeptOutline(const CKeptOutline &) = delete;
    CKeptOutline &operator=(const CKeptOutline &) = delete;

    /// Keeps `root` (taken over) for a run of the same two stamps; a tree kept before is
    /// destroyed.
    void Keep(CLayoutMaker *root, std::uint32_t stylesEpoch, std::uint64_t treeChanges);
    /// The tree kept for these two stamps (handed over), or null: a tree kept for others is
    /// destroyed.
    [[nodiscard]] CLayoutMaker *Take(std::uint32_t stylesEpoch, std::uint64_t treeChanges);
    /// Destroys the tree kept unless it was kept for these two stamps: its memory then goes
    /// back to the arenas' cache before the run makes a tree (see CLayoutArena).
    void DropUnlessFor(std::uint32_t stylesEpoch, std::uint64_t treeChanges);
    /// Destroys the tree kept, if any.
    void Drop();
    bool Holds() const { return m_root != nullptr; }
    /// The layout run whose final pass laid the tree kept out (0: not known), noted by the
    /// keeper after Keep; forgotten with the tree.
    void NoteLaidOutIn(std::uint32_t run) { m_laidOutIn = m_root ? run : 0; }
    std::uint32_t LaidOutIn() const { return m_root ? m_laidOutIn : 0; }

private:
    CLayoutMaker *m_root = nullptr;
    std::uint32_t m_stylesEpoch = 0;
    std::uint64_t m_treeChanges = 0;
    std::uint32_t m_laidOutIn = 0;
};

} // namespace kvx::nsLayout
