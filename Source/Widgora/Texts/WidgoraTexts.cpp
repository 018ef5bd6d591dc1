#include "Widgora/Texts/WidgoraTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmWidgoraText {
namespace {

const zt::platform::StringTableRegistration widgoraTexts(kLibrary, {
    {kUnnamedField, "UnnamedField"},
});

} // namespace

QString widgoraString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kLibrary), id);
}

} // namespace kvx::nmWidgoraText
