#include "ZentrelClient/Texts/EditingStrings.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration
    editingStringsRegistration(kClientStringTable,
                               {
                                   {nmEditingText::kCreateCount, "Create: %d"},
                                   {nmEditingText::kShowLevelStep, "Show level"},
                                   {nmEditingText::kTrackRect, "%.2f, %.2f   (%.2f x %.2f)"},
                                   {nmEditingText::kTrackLine, "(%.2f, %.2f) - (%.2f, %.2f)"},
                               });

} // namespace

QString editingString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
