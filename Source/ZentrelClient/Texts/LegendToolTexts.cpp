#include "ZentrelClient/Texts/LegendToolTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx::nmLegendToolText {
namespace {

const zt::platform::StringTableRegistration legendToolTexts(
    kClientStringTable,
    {
        {kLegendToolTitle, "Legend controller"},
        {kDeleteKeyStep, "Delete legend item"},
        {kDeleteKeyQuestion, "Do you want to permanently delete this key?"},
        {kInsertLegendStep, "Insert legend object"},
        {kLegendMenuTitle, "Legen controller context"},
        {kRowsMenuTitle, "MRBChild Controller Context"},
        {kLegendPropertiesStep, "Legend Properties"},
        {kChangeKeyStep, "Change legend properties"},
    });

} // namespace

QString legendToolString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kClientStringTable), id);
}

} // namespace kvx::nmLegendToolText
