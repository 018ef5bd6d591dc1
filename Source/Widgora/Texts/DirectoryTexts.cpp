#include "Widgora/Texts/DirectoryTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmDirectoryText {
namespace {

const zt::platform::StringTableRegistration directoryTexts(nmWidgoraText::kLibrary, {
    {kTextLabel, "Text"},
    {kSelectedMode0, "Select and format the fields to be included in your directory."},
    {kSelectedMode1, "Select and format the fields to be included in your search results."},
    {kSelectedMode2, "Select and format the fields to be included in your tree panel."},
    {kSelectedMode3, "Select and format the fields to be included in your Staging Area panel."},
    {kTitleMode1, "Search Settings"},
    {kTitleMode2, "Tree Settings"},
    {kTitleMode3, "Staging Area Settings"},
    {kFieldsColumn, "Fields"},
    {kLabelHeader, "Label"},
    {kFieldHeader, "Field"},
    {kNameMissing, "Please enter a directory name."},
    {kNameTaken, "A directory name \"%s\" already exists, please enter a unique directory name."},
    {kTitleMode0, "Directory Settings"},
    {kName, "Directory &name:"},
    {kAdd, "&Add >>"},
    {kRemove, "<< &Remove"},
    {kAddAll, "Add A&ll >>"},
    {kRemoveAll, "<< Re&move All"},
    {kMoveUp, "Move &Up"},
    {kMoveDown, "Move &Down"},
    {kFormat, "&Format..."},
    {kShowGrid, "S&how Grid"},
    {kEvenRows, "&Even rows:"},
    {kOddRows, "&Odd rows:"},
    {kRowColors, "Row colors"},
    {kShownFields, "&Shown fields:"},
    {kMenuFormat, "&Format..."},
    {kMenuOriginalLabel, "&Use Original Label"},
});

} // namespace

QString directoryString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmDirectoryText
