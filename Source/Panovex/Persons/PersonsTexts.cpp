#include "Panovex/Persons/PersonsTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using namespace nmPersonsText;

const zt::platform::StringTableRegistration personsTextsRegistration(
    "Panovex",
    {
        {kCaption, "Directory"},
        {kModeDynamic, "Dynamic"},
        {kModeSelectionOnly, "Selection only"},
        {kModeOrphans, "All Orphans"},
        {kModeEntireChart, "Entire chart"},
        {kModeAllRecords, "All Records"},
        {kModeDynamicLimited, "Dynamic (Limit to sub-chart)"},
        {kCreateDirectory, "Click here to create a Directory"},
        {kMultipleSelections, "That command cannot be used on multiple selections."},
        {kUnableToOpenLink, "Unable to open link"},
        {kNoDirectories, "No directories defined"},
        {kSortColumnName, "%1 (Column %2)"},
        {kFindByPhotoCaption, "Find by Photo"},
        {kNotMoney, "\"%1\" is not a sum of money: %2 keeps its value."},
        {kNotAmount, "\"%1\" is not a number: %2 keeps its value."},
        {kNotDate, "\"%1\" is not a date: %2 keeps its value."},
        {kNotWritten, "%1 could not be changed: the chart may not be changed here."},
        {kLinkRefused, "\"%1\" was not opened: only web, mail and document links open from "
                       "the directory."},
        {kButtonPrint, "Print Directory"},
        {kButtonCopy, "Copy Directory"},
        {kButtonNew, "New Person"},
        {kButtonDelete, "Delete Person(s)"},
        {kButtonSort, "Sort..."},
        {kMenuNavigate, "Navi&gate"},
        {kMenuSort, "&Sort..."},
        {kMenuEditCell, "&Edit Current Cell"},
        {kMenuGoToUrl, "Go To &URL"},
        {kMenuSelectAll, "Select &All"},
        {kMenuNewPerson, "&New Person"},
        {kMenuDeletePerson, "&Delete Person"},
        {kMenuCopy, "&Copy"},
        {kMenuDeleteOrphans, "Delete All Orphans"},
        {kMenuEditDirectory, "Ed&it Current Directory..."},
        {kMenuManageDirectories, "&Manage Directories..."},
        {kButtonManageDirectories, "Manage Directories"},
        {kMenuLimitToSub, "Limit to sub-chart"},
        {kDisplayModeMenu, "Display Mode"},
        {kPhotoPrompt, "Select a photo to find:"},
        {kPhotoEntireChart, "Entire c&hart"},
        {kPhotoActiveSubChart, "Active su&b-chart"},
        {kPhotoSelection, "&Selection"},
        {kPhotoClose, "&Close"},
        {kPhotoSearchWhere, "Search where"},
        {kNotPlaced, "The person was not placed: drop an unassigned person onto a vacant box."},
        {kButtonSend, "Send Directory to Excel"},
        {kNotSent, "The directory was not sent to a spreadsheet."},
        {kMenuPrint, "&Print..."},
        {kMenuPrintPreview, "Print Pre&view"},
        {kButtonPrintPreview, "Print Preview"},
        {kMenuSend, "Send To E&xcel"},
        {kMenuEditLink, "Edit &Hyperlink..."},
        {kButtonEditDirectory, "Edit Current Directory"},
        {kPhotoCurrentHierarchy, "Current &hierarchy"},
    });

} // namespace

QString personsString(std::uint32_t id)
{
    return panovexString(id);
}

} // namespace kvx
