#pragma once

// CFileHierarchy: the hierarchy a chart file names. Where its information record keeps the
// last author's two keys, a file keeps the 64-bit key of the hierarchy its project worked in,
// and beside them the author block (the first 24 bytes of the author record). Reading the
// file, or copying its project, makes the hierarchy of that key the current one again and
// hands it the block (Hierarchy/HierarchyRestore.h); the project's file information reports
// the current hierarchy's key and the block it keeps, so that a save writes them again.

#include "Corvalin/Hierarchy/AuthorBlock.h"

#include <cstdint>

namespace kvx {

class CHierarchy;
class CProject;
struct CAuthorRecord;

class CFileHierarchy final
{
public:
    /// How a restore found the hierarchy of a key.
    enum class ERestore {
        Restored,    ///< current, with the block
        NoHierarchy, ///< the key names no hierarchy of the project (or no key was given)
        NotCurrent,  ///< the hierarchy could not be made current: the block was not kept
    };

    explicit CFileHierarchy(CProject &project)
        : m_project(project)
    {}

    /// Makes the hierarchy of `key` current (when it is not) and hands it `block`.
    ERestore Restore(std::int64_t key, const CAuthorBlock &block);
    /// The key of the project's current hierarchy; XObject::noKey without one.
    std::int64_t CurrentKey() const;
    /// The block the current hierarchy keeps from a file or a copy; null without a current
    /// hierarchy or when it keeps none (the empty block).
    const CAuthorBlock *CurrentBlock() const;

    /// The block of an author record: its two values and two dates.
    static CAuthorBlock BlockOf(const CAuthorRecord &record);
    /// Puts `block` into the first part of `record`.
    static void PutBlock(const CAuthorBlock &block, CAuthorRecord &record);

private:
    CHierarchy *current() const;

    CProject &m_project;
};

} // namespace kvx
