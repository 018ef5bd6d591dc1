#include "Panovex/Profile/ProfileTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using namespace nmProfileText;

const zt::platform::StringTableRegistration profileTextsRegistration(
    "Panovex",
    {
        {kCreateProfile, "Click here to create a Profile"},
        {kNoProfiles, "No profiles defined"},
        {kNotMoney, "\"%1\" is not a sum of money: %2 keeps its value."},
        {kNotAmount, "\"%1\" is not a number: %2 keeps its value."},
        {kNotDate, "\"%1\" is not a date: %2 keeps its value."},
        {kNotWritten, "%1 could not be changed: the chart may not be changed here."},
        {kNoBox, "Select a box to see its fields."},
        {kNoChart, "Open a chart to see the fields of its boxes."},
        {kNewProfileStep, "New Profile"},
        {kNewProfileName, "Profile"},
        {kOtherKind, "This profile cannot be shown in the grid."},
        {kReadOnlyChart, "The chart may not be changed: its fields are shown read-only."},
        {kWritten, "%1 changed."},
        {kNotCreated, "No profile could be made for this chart."},
        {kLinkRefused, "\"%1\" was not opened: only web, mail and document links open from "
                       "the profile."},
        {kNotPrinted, "The profile was not printed."},
        {kMenuEditCell, "E&dit Current Cell"},
        {kMenuGoToUrl, "&Go to URL"},
        {kMenuCopy, "&Copy"},
        {kMenuPrint, "&Print..."},
        {kMenuSend, "Send To E&xcel"},
        {kNotSent, "The profile was not sent to a spreadsheet: no workbook could be written "
                   "and opened."},
        {kButtonPrevious, "Previous"},
        {kButtonNext, "Next"},
        {kButtonEdit, "Edit Current Cell"},
        {kButtonCopy, "Copy Profile"},
        {kButtonPrint, "Print Profile"},
        {kButtonSend, "Send Profile to Excel"},
        {kMenuManage, "&Manage Profile..."},
        {kMenuEditProfile, "&Edit Current Profile..."},
        {kButtonManage, "Manage Profiles"},
        {kButtonEditProfile, "Edit Current Profile"},
        {kMenuPreview, "Print Pre&view"},
        {kButtonPreview, "Print Preview"},
        {kMenuEditLink, "Edit &Hyperlink..."},
        {kButtonEditLink, "Edit Link"},
    });

} // namespace

QString profileString(std::uint32_t id)
{
    return panovexString(id);
}

} // namespace kvx
