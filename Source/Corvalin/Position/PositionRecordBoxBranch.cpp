// The box's answer to the record walks (Hierarchy/RecordBoxBranch.h).

#include "Corvalin/Hierarchy/RecordBoxBranch.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <cstdint>
#include <typeinfo>

namespace kvx {

namespace position_record_box_branch {
/// The own-sub-chart bit of the flag word a box of another class answers.
constexpr std::uint32_t ownSubChartFlag = 0x1;
static_assert(CPosition::pfOwnSubChart == ownSubChartFlag);
} // namespace position_record_box_branch

bool record_box_branch::ContinuesOnOwnSubChart(XChRecordBox &box)
{
    if (typeid(box) == typeid(CPosition))
        return (static_cast<CPosition &>(box).Flags() & CPosition::pfOwnSubChart) != 0;
    return (box.GetFlags(false) & position_record_box_branch::ownSubChartFlag) != 0;
}

} // namespace kvx
