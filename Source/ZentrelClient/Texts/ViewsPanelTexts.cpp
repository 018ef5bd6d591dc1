#include "ZentrelClient/Texts/ViewsPanelTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmViewsPanelText;

const zt::platform::StringTableRegistration viewsPanelTextsRegistration(
    kClientStringTable,
    {
        {kDefaultStatus, "Double-click a View to apply it to Chart"},
        {kNewViewDescription, "New Custom View template"},
        {kSelectSingleView, "Select a single view to edit"},
        {kDeleteViewQuestion, "Are you sure you want to delete the selected view?"},
        {kCouldNotDelete, "%1 could not be deleted.\nReason: %2"},
        {kCouldNotCopy, "%1 could not be copied.\nReason: %2"},
        {kInvalidTemplateType, "Invalid Template Type"},
        {kCannotCopyTemplate, "Can't copy template file"},
        {kBrowseTitle, "Apply Design Template"},
        {kOriginalLayout, "Original Layout"},
        {kOriginalLayoutTip, "Restores the original chart layout"},
        {kNameTaken, "A View with that name already exists!"},
        {kSaveFailed, "Failed to save the new View template file!"},
        {kInvalidName, "Invalid file name."},
        {kRenameFailed, "%1 could not be renamed.\nReason: %2"},
        {kNewViewName, "New View"},
        {kNewViewNameNumbered, "New View (%1)"},
        {kCopyOf, "Copy of %1"},
        {kCopyNumberedOf, "Copy (%1) of %2"},
        {kNotAView, "\"%1\" is not a chart template: it cannot be applied as a view."},
        {kFirstCommandText + 0, "Browse additional views to apply to your chart\nBrowse..."},
        {kFirstCommandText + 1, "Apply design settings or remove previous template settings "
                                "from your chart before applying a view\nView Template "
                                "Settings..."},
        {kFirstCommandText + 2, "Create a custom view for your organization\nAdd New View"},
        {kFirstCommandText + 3, "Edit a custom View\nEdit Selected View"},
        {kFirstCommandText + 4, "Delete a View from the panel\nDelete Selected View"},
        {kFirstCommandText + 5, "Copy a View, modify and save as a custom View\nCopy "
                                "Selected View"},
        {kFirstCommandText + 6, "Customize your Views to meet your needs\nManage Views "
                                "List..."},
    });

} // namespace

QString viewsPanelString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
