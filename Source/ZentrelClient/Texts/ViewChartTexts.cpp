#include "ZentrelClient/Texts/ViewChartTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmViewChartText;

const zt::platform::StringTableRegistration viewChartTextsRegistration(
    kClientStringTable,
    {
        {kProtectMenu, "&Protect Project"},
        {kUnprotectMenu, "Unp&rotect Project..."},
        {kNameExists, "This Chart Name already exists."},
        {kOnlyChart, "A project must contain at least one chart. To\ndelete the selected chart, "
                     "you must first add\nanother chart to your Zentrel project."},
        {kBadName, "Cannot rename chart - bad name."},
        {kClearsTracking,
         "Performing this action will clear the change list and turn off track changes. "},
        {kWrongPassword, "The password is incorrect."},
        {kDeleteQuestion, "Delete the chart \"%1\" and everything on it?"},
        {kRenameCaption, "Rename Chart"},
        {kNameLabel, "Chart name:"},
        {kProtectCaption, "Protect Project"},
        {kUnprotectCaption, "Unprotect Project"},
        {kPasswordLabel, "Password:"},
        {kConfirmLabel, "Confirm password:"},
        {kPasswordsDiffer, "The two passwords differ. Type the same password twice."},
        {kEmptyPassword, "Type a password."},
    });

} // namespace

QString viewChartString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
