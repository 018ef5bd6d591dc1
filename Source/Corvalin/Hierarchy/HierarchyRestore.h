#pragma once

// CHierarchyRestore: what becomes of the hierarchy a chart file names once the file is read.
// The hierarchy becomes the project's current one, as the user's choice of a hierarchy does
// (one recorded step, MakeCurrent), unless it is current already; and only a current
// hierarchy keeps the author block of the file (a block handed to one that is not current is
// dropped). The block lives with the hierarchy in memory: it is no part of the stored form
// and no change of the document.

#include "Corvalin/Hierarchy/AuthorBlock.h"

namespace kvx {

class CHierarchy;
class XVariant;

class CHierarchyRestore final
{
public:
    /// How the restore found and left the hierarchy.
    enum class ERestore {
        MadeCurrent,    ///< it was not current and is now
        AlreadyCurrent, ///< nothing to do
        NotCurrent,     ///< it could not be made current (it belongs to no project)
    };

    explicit CHierarchyRestore(CHierarchy &hierarchy)
        : m_hierarchy(hierarchy)
    {}

    /// Makes the hierarchy current at a copy of `place` (null: no place) when it is not.
    ERestore Run(const XVariant *place);
    /// Keeps `block` in the hierarchy when it is current; false (nothing kept) otherwise.
    bool HandAuthorBlock(const CAuthorBlock &block);

private:
    CHierarchy &m_hierarchy;
};

} // namespace kvx
