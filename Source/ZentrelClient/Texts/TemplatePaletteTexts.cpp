#include "ZentrelClient/Texts/TemplatePaletteTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmTemplatePaletteText;

const zt::platform::StringTableRegistration templatePaletteTextsRegistration(
    kClientStringTable,
    {
        {kDeleteQuestion, "Are you sure you want to delete selected templates?"},
        {kApplyStep, "Apply template"},
        {kBoxPage, "Box"},
        {kBranchPage, "Branch"},
        {kDesignPage, "Design"},
        {kBrowseTitle, "Apply Design Template"},
        {kInvalidType, "Invalid Template Type"},
        {kCannotCopy, "Can't copy template file"},
        {kSettingsCaption, "View Template Settings"},
        {kSettingsApplyDesign, "&Apply Design "},
        {kSettingsClearPrevious, "&Clear Previous Template "},
        {kToolBar, "Templates toolbar"},
        {kOutsideFolder, "\"%1\" is not in the templates folder and was not deleted."},
        {kContextMenu, "Template Context"},
        {kMenuSubChart, "Apply To S&ub-chart"},
        {kMenuChart, "Apply To Entire &Chart"},
        {kMenuSelection, "Apply To &Selection"},
    });

} // namespace

QString templatePaletteString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
