#pragma once

// ZTX::EChildSubChart: the sub-chart has child sub-charts, which the version 4.1 layout
// cannot hold. Solved with the answer -1 it deletes the child sub-charts round by round and
// then the boxes they showed that stood for no other box; with any other answer it deletes
// the child sub-charts and then solves the level limit for that answer.
//
// A round that leaves every child sub-chart in place (the project refused the deletion) ends
// the solving as a failure instead of asking again forever.

#include "Corvalin/ChartDownLevel/BoxLevelLimit.h"

namespace ZTX {

class EChildSubChart final : public EBoxLevelLimit
{
public:
    static constexpr int kind = 141;

    explicit EChildSubChart(kvx::XProject *project);

    bool Solve(int answer, std::span<const double> values) override;

private:
    ~EChildSubChart() override;
    /// Deletes the child sub-charts until there are none; with `collectBoxes` the boxes of
    /// each that are not linked boxes are kept for deletion. False when a round removed none.
    bool deleteChildren(bool collectBoxes);
};

} // namespace ZTX
