#include "ZentrelClient/View/ChartStyleItems.h"

namespace kvx {
namespace {

constexpr CChartStyleItems::SItem kItems[] = {
    {600, 0},   {601, 2},   {602, 1},   {603, 3},   {604, 5},   {605, 4},   {606, 6},
    {607, 7},   {608, 8},   {609, 9},   {610, 10},  {611, 11},  {612, 12},  {613, 13},
    {614, 14},  {615, 15},  {616, 16},  {617, 18},  {618, 17},  {619, 19},  {620, 23},
    {621, 24},  {622, 53},  {623, 21},  {624, 85},  {625, 117}, {626, 149}, {627, 181},
    {628, 213}, {629, 245}, {630, 20},  {631, 22},
};

} // namespace

std::span<const CChartStyleItems::SItem> CChartStyleItems::Items()
{
    return kItems;
}

bool CChartStyleItems::StyleOfCommand(unsigned commandId, std::int32_t &style)
{
    for (const SItem &item : kItems)
        if (item.commandId == commandId) {
            style = item.style;
            return true;
        }
    return false;
}

unsigned CChartStyleItems::CommandOfStyle(std::int32_t style)
{
    if (IsAdvanced(style))
        return kAdvancedCommand;
    for (const SItem &item : kItems)
        if (item.style == style)
            return item.commandId;
    return 0;
}

CChartStyleItems::ESection CChartStyleItems::SectionOf(unsigned commandId)
{
    if (commandId >= kAdvancedCommand)
        return ESection::Advanced;
    if (commandId == kLastStyleCommand)
        return ESection::CoManager;
    return commandId >= 622 ? ESection::Assistant : ESection::Chart;
}

} // namespace kvx
