#pragma once

// kvxutils::GetChartBoxCount: the number of boxes a chart shows, for its properties, reports
// and refresh.

namespace kvx {
class XChart;
}

namespace kvxutils {

/// The boxes of kinds 2 to 4 of `chart` (null: 0), linked boxes (flag 0x4) not counted; with
/// `skipHidden` hidden boxes (flag 0x10) not counted either, though the boxes below them are.
long GetChartBoxCount(kvx::XChart *chart, bool skipHidden);

} // namespace kvxutils
