#pragma once

// CSubChartDesign: a chart's sub-chart design (design map -41): list -1 for the sub-charts
// themselves and lists 0 to 6 for their titles of each type. A chart set up new fills them
// with the starting looks; a chart read from a file keeps what the file holds.

#include "Corvalin/Designs/DesignMap.h"

namespace kvx {

class CSubChartDesign final : public CDesignMap
{
public:
    /// The last title type with a list of its own.
    static constexpr int lastTitleList = 6;

    explicit CSubChartDesign(CDataUnknown *holder);

    /// The base's attach, then the fill unless the project is being read.
    bool Attach() override;

private:
    bool fill();
};

} // namespace kvx
