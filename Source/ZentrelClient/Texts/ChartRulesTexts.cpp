#include "ZentrelClient/Texts/ChartRulesTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace crt = nmChartRulesText;

const zt::platform::StringTableRegistration chartRulesTextsRegistration(
    kClientStringTable,
    {
        {crt::kNamePattern, "ChartRules%d"},
        {crt::kGroupLeft, "Group Left"},
        {crt::kGroupRight, "Group Right"},
        {crt::kDemoteLeft, "Demote Left"},
        {crt::kDemoteRight, "Demote Right"},
        {crt::kActionRefused, "Actions cannot be combined with Assistant, Co-Manager and Advanced "
                              "styles."},
        {crt::kCaption, "Chart Rules"},
        {crt::kAdd, "&Add..."},
        {crt::kEdit, "&Edit..."},
        {crt::kCopy, "&Copy"},
        {crt::kDelete, "&Delete"},
        {crt::kStyle, "Chart &Style"},
        {crt::kAction, "Ac&tion"},
        {crt::kClear, "C&lear"},
        {crt::kUp, "Move Up"},
        {crt::kDown, "Move Down"},
        {crt::kAskDelete, "Are you sure you want to delete the selected rule? Any other "
                          "functionality that depends on the rule will also be affected."},
        {crt::kEmptyName, "Could not create chart rule with empty name. Please, enter a valid "
                          "name for the chart rule."},
        {crt::kNameTaken, "Chart Rule '%1' already exists. Please specify another name"},
        {crt::kStyleLabel, "Chart Style"},
        {crt::kActionLabel, "Action"},
        {crt::kNoStyle, "(none)"},
        {crt::kActionCaption, "Chart Rules Action"},
        {crt::kActionsLabel, "&Actions:"},
        {crt::kLevelsLabel, "&Levels:"},
        {crt::kActionNote, "Actions cannot be combined with Assistant, Co-Manager, or Advanced "
                           "styles."},
        {crt::kTipAdd, "Add new chart rule"},
        {crt::kTipEdit, "Modify selected chart rule"},
        {crt::kTipDelete, "Delete selected chart rule"},
        {crt::kTipUp, "Move selected chart rule up"},
        {crt::kTipDown, "Move selected chart rule down"},
        {crt::kTipClear, "Clear selected chart rule"},
        {crt::kTipStyle, "Format chart style for selected chart rule"},
        {crt::kTipAction, "Format chart style action for selected chart rule"},
        {crt::kTipCopy, "Copy selected chart rule"},
    });

} // namespace

QString chartRulesString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
