#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Welcome/WelcomeStrings.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::welcome {
namespace {

const zt::platform::StringTableRegistration welcomeStringTable(
    kSharvelModuleName, {
                            {kCaptionString, "Welcome"},
                            {kNoRecentString, "No recent charts."},
                            {kSamplesTitleString, "Sample Charts"},
                        });

} // namespace
} // namespace kvx::welcome
