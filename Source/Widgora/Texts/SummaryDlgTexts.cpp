#include "Widgora/Texts/SummaryDlgTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmSummaryDlgText {
namespace {

const zt::platform::StringTableRegistration summaryDlgTexts(nmWidgoraText::kLibrary, {
    {kNewSummaryName, "Summary"},
    {kLabelHeader, "Label"},
    {kFieldHeader, "Field"},
    {kFieldsColumn, "Fields"},
    {kTextRow, "Text"},
    {kCaption, "Summary Settings"},
    {kNote, "Select the fields to be included in the Summary Panel. Only formulas with a range "
            "set to \xE2\x80\x9C" "Entire Chart\xE2\x80\x9D can be included in the Summary Panel."},
    {kAvailable, "A&vailable Fields:"},
    {kAdd, "&Add >>"},
    {kRemove, "<< &Remove"},
    {kAddAll, "Add A&ll >>"},
    {kRemoveAll, "<< R&emove All"},
    {kSelected, "&Selected Fields:"},
    {kMoveUp, "Move &Up"},
    {kMoveDown, "Move &Down"},
    {kFieldProperties, "Field Properties"},
    {kFillColor, "F&ill Color:"},
    {kMergeCells, "&Merge Cells"},
    {kShowGrid, "S&how Grid"},
    {kMenuOriginalLabel, "&Use Original Label"},
    {kFormat, "&Format..."},
    {kMenuFormat, "&Format..."},
});

} // namespace

QString summaryDlgString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmSummaryDlgText
