#pragma once

// ZTX::CReadCompletion: what a chart-file read does once its passes are through. A file that
// carried no embedded copy was built from its older records alone: the chart's box-level
// designs are taken from the boxes of the sub-chart that was filled (a stop request of the
// host cancels that, and the read with it), and the project then counts as read from a
// down-level chart file. At the end of the document group, in the last pass, the hierarchy
// the file information record names by its key is restored as the current one and given the
// file's author block (Project/FileHierarchy.h), whichever way the content was read.

#include "Corvalin/Hierarchy/AuthorBlock.h"

#include <cstdint>

namespace kvx {
class CProject;
class CSubChart;
} // namespace kvx

namespace ZTX {

class CReadCompletion final
{
public:
    enum class EEnd {
        Completed,
        Stopped, ///< the box designs were cancelled by the host or could not be set
    };
    enum class EHierarchy {
        Restored,    ///< current, with the block
        NoHierarchy, ///< the key names no hierarchy of the project (or no key was given)
        NotCurrent,  ///< the hierarchy could not be made current: the block was not kept
    };

    explicit CReadCompletion(kvx::CProject &project)
        : m_project(project)
    {}

    /// The end of a read without an embedded copy: the box designs of `subChart`, then the
    /// down-level file type. Null: no group asked for a sub-chart to fill, so there are no
    /// boxes to take designs from and none is made for them. Stopped leaves the file type.
    EEnd CompleteDownLevel(kvx::CSubChart *subChart);
    /// Restores the hierarchy of `key` (the file's two author keys joined) with `block`.
    EHierarchy RestoreHierarchy(std::int64_t key, const kvx::CAuthorBlock &block);

    /// The 64-bit key the file information record gives as its low and high halves.
    static std::int64_t HierarchyKey(std::int32_t low, std::int32_t high);
    /// The author block of a file information record: `bytes` holds its 24 bytes.
    static kvx::CAuthorBlock AuthorBlockFrom(const char *bytes);

private:
    kvx::CProject &m_project;
};

} // namespace ZTX
