#include "Corvalin/Chart/ChartBoxCount.h"

#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"

#include <cstdint>

namespace kvxutils {

namespace {

struct BoxCountTally
{
    bool skipHidden = false;
    long count = 0;
};

constexpr std::uint32_t boxCountLinkedFlag = 0x4;
constexpr std::uint32_t boxCountHiddenFlag = 0x10;

void tallyBox(kvx::XChBox *box, void *data)
{
    auto *tally = static_cast<BoxCountTally *>(data);
    if (!box)
        return;
    const std::uint32_t flags = box->GetFlags(false);
    if (flags & boxCountLinkedFlag)
        return;
    if (tally->skipHidden && (flags & boxCountHiddenFlag))
        return;
    ++tally->count;
}

} // namespace

long GetChartBoxCount(kvx::XChart *chart, bool skipHidden)
{
    if (!chart)
        return 0;
    BoxCountTally tally{skipHidden, 0};
    // The walk itself goes on below every box: hidden ones are left out here only.
    chart->ForEachBox(&tallyBox, &tally, true, false);
    return tally.count;
}

} // namespace kvxutils
