#include "ZentrelClient/Texts/DirectoryEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmDirectoryEditText;

const zt::platform::StringTableRegistration directoryEditTextsRegistration(
    kClientStringTable,
    {
        {kPlacePersonStep, "Place person"},
        {kNewDirectoryStep, "New Directory"},
        {kModifyDirectoryStep, "Modify Directory"},
    });

} // namespace

QString directoryEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
