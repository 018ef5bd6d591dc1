#include "ZentrelClient/Texts/StagingAreaTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx::nmStagingAreaText {
namespace {

const zt::platform::StringTableRegistration stagingAreaTextsRegistration(
    kClientStringTable, {{kStagingAreaStep, "Staging Area"}});

} // namespace

QString stagingAreaString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx::nmStagingAreaText
