#include "ZentrelClient/Texts/SpellTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmSpellText;

const zt::platform::StringTableRegistration spellTextsRegistration(
    kClientStringTable,
    {
        {kComplete, "Spell check is complete."},
        {kReplaceStep, "Replace text on spelling"},
        {kDialogCaption, "Spelling"},
        {kTextObjects, "Spell Check text &objects"},
        {kCheckWhat, "Check what"},
        {kEntireChart, "Entire &chart"},
        {kActiveSubChart, "Active &sub-chart"},
        {kSelection, "Sel&ection"},
        {kNotAvailable, "The spelling checker is not available yet: nothing was checked and "
                        "the chart is unchanged."},
        {kFieldsLabel, "&Fields to check:"},
        {kSelectFieldsCaption, "Select Fields"},
        {kAvailableFields, "Available &Fields:"},
        {kFieldsToCompare, "Fields to &Compare:"},
        {kAdd, "&Add >"},
        {kRemove, "< &Remove"},
        {kAddAll, "A&dd All >>"},
        {kRemoveAll, "<< Remo&ve All"},
        {kMoveUp, "Move &Up"},
        {kMoveDown, "Move Dow&n"},
    });

} // namespace

QString spellString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
