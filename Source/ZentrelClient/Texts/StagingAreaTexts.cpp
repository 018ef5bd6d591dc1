#include "ZentrelClient/Texts/StagingAreaTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx::nmStagingAreaText {
namespace {

const zt::platform::StringTableRegistration stagingAreaTextsRegistration(
    kClientStringTable, {{kStagingAreaStep, "Staging Area"}});

} // namespace

std::uint32_t stagingAreaStepId()
{
    return kStagingAreaStep;
}

QString stagingAreaString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx::nmStagingAreaText
