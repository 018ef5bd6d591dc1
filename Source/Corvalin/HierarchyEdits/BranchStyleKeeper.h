#pragma once

// CBranchStyleKeeper: held around a tracked change of an assistant. It remembers the branch
// style of the assistant's group; when the change leaves the assistant (not deleted) below a
// box whose style is no assistant style, the assistant goes into the assistant group of its
// owner, made with the remembered style when the owner has none.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CPosition;

class CBranchStyleKeeper
{
public:
    explicit CBranchStyleKeeper(CPosition *box);
    ~CBranchStyleKeeper();
    CBranchStyleKeeper(const CBranchStyleKeeper &) = delete;
    CBranchStyleKeeper &operator=(const CBranchStyleKeeper &) = delete;

    /// The style remembered; -1 when the box was no assistant below a box.
    std::int32_t Remembered() const { return m_style; }

private:
    XPtr<CPosition> m_box;
    std::int32_t m_style = -1;
};

} // namespace kvx
