#include "Widgora/Texts/EditCopyTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmEditCopyText {
namespace {

const zt::platform::StringTableRegistration editCopyTexts(nmWidgoraText::kLibrary, {
    {kCopyName, "Copy(%d) of %s"},
    {kGroupName, "Group%d"},
    {kDirectoryName, "Directory%d"},
    {kReportName, "Report%d"},
    {kProfileName, "Profile%d"},
    {kTextEntry, "Text"},
    {kDeleteDirectory, "Are you sure you want to delete the selected directory?"},
    {kDeleteGroup, "Are you sure you want to delete the selected group? Any other functionality "
                   "that depends on the group will also be affected."},
    {kDeleteReport, "Are you sure you want to delete the selected report?"},
    {kDeleteProfile, "Are you sure you want to delete the selected profile?"},
});

} // namespace

QString editCopyString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmEditCopyText
