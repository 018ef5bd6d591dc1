#pragma once
// ZT4::EDeepHierarchy: the boxes of the sub-chart a document would show nest deeper than a
// document can carry (CHierarchyWriter::MaxDepth); written, the document could not be read
// back. It cannot be solved and refuses the save, before anything is written.

#include "Corvalin/Boundary/SaveError.h"

namespace ZT4 {

class EDeepHierarchy final : public ZTX::CSaveError
{
public:
    static constexpr int kind = 147;

    EDeepHierarchy(kvx::XProject *project, int depth)
        : ZTX::CSaveError(project, kind)
        , m_depth(depth)
    {}

    /// How deep the boxes nest.
    int Depth() const { return m_depth; }

private:
    ~EDeepHierarchy() override = default;

    int m_depth;
};

} // namespace ZT4
