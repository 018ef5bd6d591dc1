#include "Widgora/Texts/ReportPagesTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmReportPagesText {
namespace {

const zt::platform::StringTableRegistration reportPagesTexts(nmWidgoraText::kLibrary, {
    {kRangeRefused, "The top level must be above the bottom level."},
    {kSortByFields, "&Sort by fields:"},
    {kSortBy, "Sort by"},
    {kSortNarrative, "Select the sort order.  Fields not included in the report are available "
                     "for sorting and are shown in gray."},
    {kAscending, "&Ascending"},
    {kDescending, "&Descending"},
    {kCriteriaNarrative, "Set the criteria to include specified data."},
    {kRangeNarrative, "Select the range of boxes to be included in a dynamic report."},
    {kRangeTop, "Top"},
    {kRangeBottom, "Bottom"},
    {kTopOfChart, "&Top of Chart"},
    {kTopSelf, "&Self"},
    {kTopLevelUp, "Level &Up"},
    {kTopLevelDown, "Level &Down"},
    {kBottomOfChart, "&Bottom of Chart"},
    {kBottomSelf, "S&elf"},
    {kBottomLevelUp, "Level U&p"},
    {kBottomLevelDown, "Level D&own"},
    {kIncludePeers, "&Include Peers"},
    {kCountOutOfRange, "Please enter an integer between %1 and %2."},
});

} // namespace

QString reportPagesString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmWidgoraText::kLibrary), id);
}

} // namespace kvx::nmReportPagesText
