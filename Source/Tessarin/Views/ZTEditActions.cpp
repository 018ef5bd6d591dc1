#include "Tessarin/Views/ZTEditActions.h"

#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Views/ZTEditSession.h"

#include <iterator>
#include <span>
#include <vector>

namespace kvx {
namespace {

struct SZTEditActionRow
{
    EZTEditAction action;
    std::uint32_t nameId;
    const char *name;
    EZTEditKeeping keeping;
};

// In the order of EZTEditAction.
constexpr SZTEditActionRow editActionRows[] = {
    {EZTEditAction::Collapse, 452, "Collapse", EZTEditKeeping::UndoStep},
    {EZTEditAction::Uncollapse, 487, "Uncollapse", EZTEditKeeping::UndoStep},
    {EZTEditAction::ShowBox, 540, "Set box visible", EZTEditKeeping::UndoStep},
    {EZTEditAction::BranchStyle, 9300, "Change branch style", EZTEditKeeping::UndoStep},
    {EZTEditAction::ChangeText, 546, "Change text", EZTEditKeeping::UndoStep},
    {EZTEditAction::FitText, 435, "Change object placement", EZTEditKeeping::UndoStep},
    {EZTEditAction::OptimizeLayout, 444, "Optimize Branch Style", EZTEditKeeping::UndoStep},
    {EZTEditAction::PrintDate, 9301, "Print date", EZTEditKeeping::OutsideHistory},
    {EZTEditAction::TabWidth, 9302, "Chart tabs width", EZTEditKeeping::OutsideHistory},
    {EZTEditAction::FileProtection, 9303, "File protection", EZTEditKeeping::OutsideHistory},
    {EZTEditAction::PendingSelection, 9304, "Predefined selection", EZTEditKeeping::AsItWas},
    {EZTEditAction::LayoutPlace, 9305, "Chart position", EZTEditKeeping::AsItWas},
    {EZTEditAction::PageSetup, 9306, "Page Setup", EZTEditKeeping::UndoStep},
    {EZTEditAction::ShowLevel, 439, "Show level", EZTEditKeeping::UndoStep},
    {EZTEditAction::OpeningMarks, 9952, "Prepare opened chart", EZTEditKeeping::AsItWas},
    {EZTEditAction::ClipboardChart, 41400, "Clipboard chart", EZTEditKeeping::OutsideHistory},
    {EZTEditAction::FindReplace, 12996, "Replace", EZTEditKeeping::UndoStep},
    {EZTEditAction::SortSubordinates, 46000, "Sort boxes", EZTEditKeeping::UndoStep},
    {EZTEditAction::FieldLooks, 445, "Define Fields", EZTEditKeeping::UndoStep},
    {EZTEditAction::PredefinedReports, 54000, "Update reports", EZTEditKeeping::OutsideHistory},
    {EZTEditAction::StagingArea, 50000, "Staging Area", EZTEditKeeping::UndoStep},
    {EZTEditAction::ChangeGroups, 543, "Change groups", EZTEditKeeping::UndoStep},
    {EZTEditAction::EditGroup, 542, "Edit group", EZTEditKeeping::UndoStep},
    {EZTEditAction::EditDirectory, 63010, "Edit directory", EZTEditKeeping::UndoStep},
    {EZTEditAction::EditProfile, 63011, "Edit profile", EZTEditKeeping::UndoStep},
    {EZTEditAction::SelectReport, 62502, "Select report", EZTEditKeeping::UndoStep},
    {EZTEditAction::ChangeReports, 69010, "Change reports", EZTEditKeeping::UndoStep},
    {EZTEditAction::EditSummary, 69011, "Edit summary", EZTEditKeeping::UndoStep},
    {EZTEditAction::CommandLineSettings, 80400, "Command line settings", EZTEditKeeping::AsItWas},
};

constexpr bool editActionRowsInOrder()
{
    for (std::size_t at = 0; at < std::size(editActionRows); ++at)
        if (static_cast<std::size_t>(editActionRows[at].action) != at)
            return false;
    return true;
}
static_assert(editActionRowsInOrder(), "a row per action, in the order of EZTEditAction");

/// Registers the names at load time, as every library registers its texts.
struct SZTEditActionStrings
{
    SZTEditActionStrings()
    {
        std::vector<zt::platform::StringEntry> entries;
        for (const SZTEditActionRow &row : editActionRows)
            entries.push_back({row.nameId, row.name});
        zt::platform::registerStrings(QString::fromLatin1(CZTEditActions::kStringTable),
                                      std::span<const zt::platform::StringEntry>(entries));
    }
};
const SZTEditActionStrings editActionStrings;

const SZTEditActionRow *editActionRow(EZTEditAction action)
{
    const auto at = static_cast<std::size_t>(action);
    return at < std::size(editActionRows) ? &editActionRows[at] : nullptr;
}

} // namespace

QString CZTEditActions::Name(EZTEditAction action)
{
    const SZTEditActionRow *row = editActionRow(action);
    return row ? zt::platform::loadString(QString::fromLatin1(kStringTable), row->nameId)
               : QString();
}

EZTEditKeeping CZTEditActions::Keeping(EZTEditAction action)
{
    const SZTEditActionRow *row = editActionRow(action);
    return row ? row->keeping : EZTEditKeeping::UndoStep;
}

std::uint32_t CZTEditActions::NameId(EZTEditAction action)
{
    const SZTEditActionRow *row = editActionRow(action);
    return row ? row->nameId : 0;
}

} // namespace kvx
