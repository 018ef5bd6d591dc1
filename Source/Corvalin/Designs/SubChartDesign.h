#pragma once

// CSubChartDesign: a chart's sub-chart design (design map -41): list -1 for the sub-charts
// themselves and lists 0 to 6 for their titles of each type. A chart set up new fills them
// with the starting looks; a chart read from a file keeps what the file holds.

#include "Corvalin/Designs/FilledDesignMap.h"

namespace kvx {

class CSubChartDesign final : public CFilledDesignMap
{
public:
    /// The last title type with a list of its own.
    static constexpr int lastTitleList = 6;

    explicit CSubChartDesign(CDataUnknown *holder);


private:
    bool fill() override;
};

} // namespace kvx
