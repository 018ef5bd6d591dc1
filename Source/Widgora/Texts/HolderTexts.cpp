#include "Widgora/Texts/HolderTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmHolderText {
namespace {

const zt::platform::StringTableRegistration holderTexts(nmWidgoraText::kLibrary, {
    {kEnterGroupName, "Please enter a group name."},
    {kGroupNameTaken, "Group \"%s\" already exists. Please enter a unique group name."},
    {kEnterDirectoryName, "Please enter a directory name."},
    {kDirectoryNameTaken,
     "A directory name \"%s\" already exists, please enter a unique directory name."},
    {kEnterReportName,
     "Could not create report with empty name. Please, enter a valid name for the report"},
    {kReportNameTaken, "A report name \"%s\" already exists, please enter a unique report name."},
    {kNoDirectoryFields, "No fields for directory are available."},
    {kUnmappedReportFields,
     "Zentrel fields that are not mapped to project fields will be deleted from the report"},
});

} // namespace

QString holderString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

QString holderString(std::uint32_t id, const QString &name)
{
    return holderString(id).replace(QLatin1String("%s"), name);
}

} // namespace kvx::nmHolderText
