#pragma once

// ZTX::EBoxLevelLimit: the sub-chart's boxes go deeper than the 50 levels the version 4.1
// layout holds. Solving deletes every box deeper than the limit the answer gives (-1: 50) and
// succeeds exactly when the sub-chart is then at most 50 levels deep, whatever limit was
// given. Levels are those of kvx::PositionLevel: the root and groups stand outside them.

#include "Corvalin/Boundary/SaveError.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace ZTX {

class EBoxLevelLimit : public CSaveError
{
public:
    static constexpr int kind = 143;

    EBoxLevelLimit(kvx::XProject *project, int errorKind);

    bool Solve(int answer, std::span<const double> values) override;

    /// The boxes the last Solve collected; empty once they are deleted.
    std::size_t CollectedBoxes() const { return m_boxes.size(); }
    int LevelLimit() const { return m_levelLimit; }

protected:
    ~EBoxLevelLimit() override;
    /// Deletes the boxes of the project's sub-chart deeper than `limit`; whether the
    /// sub-chart then fits the layout.
    bool solveLevels(int limit);

    std::vector<kvx::XPtr<kvx::XObj>> m_boxes;
    int m_levelLimit = 0;
};

} // namespace ZTX
