// CKeptOutline: the maker tree a final engine pass answered, kept for the next run's final pass.

#include "Tessarin/Layout/KeptOutline.h"

#include "Tessarin/Layout/OutlineEngine.h"

#include <utility>

namespace kvx::nsLayout {

CKeptOutline::~CKeptOutline()
{
    Drop();
}

void CKeptOutline::Keep(CLayoutMaker *root, std::uint32_t stylesEpoch, std::uint64_t treeChanges)
{
    if (root != m_root)
        Drop();
    m_root = root;
    m_laidOutIn = 0;
    m_stylesEpoch = stylesEpoch;
    m_treeChanges = treeChanges;
}

CLayoutMaker *CKeptOutline::Take(std::uint32_t stylesEpoch, std::uint64_t treeChanges)
{
    DropUnlessFor(stylesEpoch, treeChanges);
    return std::exchange(m_root, nullptr);
}

void CKeptOutline::DropUnlessFor(std::uint32_t stylesEpoch, std::uint64_t treeChanges)
{
    if (m_root &&
        (stylesEpoch != m_stylesEpoch || treeChanges != m_treeChanges || stylesEpoch == 0))
        Drop();
}

void CKeptOutline::Drop()
{
    // The makers' destructors are not run (see CLayoutArena): no contour is read.
    DestroyMakerTree(std::exchange(m_root, nullptr));
}

} // namespace kvx::nsLayout
