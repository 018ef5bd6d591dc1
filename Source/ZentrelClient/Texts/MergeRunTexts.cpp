#include "ZentrelClient/Texts/MergeRunTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration mergeRunTextsRegistration(
    kClientStringTable, {{nmMergeRunText::kMergeStep, "Merge Charts"}});

} // namespace

QString nmMergeRunText::mergeRunString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
