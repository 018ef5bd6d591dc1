#include "Widgora/Texts/FtpTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmFtpText {
namespace {

const zt::platform::StringTableRegistration ftpTexts(nmWidgoraText::kLibrary, {
    {kSimpleFtp, "Simple FTP"},
    {kExplicitSsl, "Explicit SSL"},
    {kImplicitSsl, "Implicit SSL"},
    {kDeleteQuestion, "Are you sure, you want to delete this item"},
    {kSessionProfile, "Session Profile"},
    {kEnterName, "Please enter a profile name."},
    {kOverwriteQuestion, "Profile with this name already exist, overwrite it?"},
    {kFtpProfileCaption, "FTPProfile"},
    {kFullInformation, "Please enter full information"},
    {kSelectFile, "Please select a file. You can use \"Browse\" button"},
    {kNameColumn, "Name"},
    {kSizeColumn, "Size"},
    {kDateColumn, "Date"},
    {kFtpList, "FTP List"},
    {kException, "Exception"},
    {kCaption, "FTP Properties"},
    {kProfileName, "Profile Na&me:"},
    {kHostName, "H&ost Name:"},
    {kUserId, "&User ID:"},
    {kPassword, "Pass&word:"},
    {kConnection, "&Connection:"},
    {kPort, "&Port:"},
    {kNew, "&New"},
    {kDelete, "&Delete"},
    {kBrowse, "&Browse..."},
    {kAnonymous, "Anonymous &Login"},
    {kSavePassword, "Sa&ve Password"},
    {kAutoSave, "Auto Save &Config"},
    {kApply, "&Apply"},
    {kSelect, "&Select"},
    {kFileUnreadable, "The profile file %1 could not be read: %2"},
    {kFileDamaged, "The profile file %1 is damaged; only the profiles before the damage are "
                   "shown."},
    {kFileUnwritable, "The profile file %1 could not be written: %2"},
    {kNoDataFolder, "There is no application-data folder to keep the profiles in."},
    {kPasswordNotKept, "The password of profile \"%1\" could not be kept safely, so it is not "
                       "saved: %2"},
    {kUpTip, "Up One Level"},
    {kConnectFailed, "Cannot connect to %1."},
});

} // namespace

QString ftpString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmFtpText
