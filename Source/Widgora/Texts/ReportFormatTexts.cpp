#include "Widgora/Texts/ReportFormatTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmReportFormatText {
namespace {

const zt::platform::StringTableRegistration
    reportFormatTexts(nmWidgoraText::kLibrary,
                      {
                          {kNarrative, "Select report fonts and alignment."},
                          {kHeader, "Header"},
                          {kGroupingSection, "Grouping and Summary"},
                          {kCountColumn, "Count column"},
                          {kTotalCountRow, "Total count row"},
                          {kColumns, "Columns"},
                          {kFormat, "&Format..."},
                          {kGridProperties, "Grid Properties"},
                          {kShowGrid, "Show &Grid"},
                          {kOddFill, "&Odd row fill color:"},
                          {kEvenFill, "&Even row fill color:"},
                          {kNoBackground, "No background"},
                          {kFormatTip, "Format the selected part\nFormat the selected part"},
                          {kTreeTip, "The parts of the report\nThe parts of the report"},
                      });

} // namespace

QString reportFormatString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmWidgoraText::kLibrary), id);
}

} // namespace kvx::nmReportFormatText
