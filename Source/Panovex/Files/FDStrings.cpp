#include "Panovex/Files/FDStrings.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <array>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration fdStringsTexts(
    "Panovex", {{12233, "Project"},
                {12234, "Chart"},
                {12235, "Sub-chart"},
                {12236, "Selection"},
                {12177, "Save &what:"},
                {12186, "&Encoding:"}});

} // namespace

QString CFDStrings::GetString(int index)
{
    static const std::array<QString, 8> strings = [] {
        std::array<QString, 8> loaded;
        const unsigned int ids[6] = {12233, 12234, 12235, 12236, 12177, 12186};
        for (int i = 0; i < 6; ++i)
            loaded[std::size_t(i)] = panovexString(ids[i]);
        loaded[6] = QStringLiteral("ANSI");
        loaded[7] = QStringLiteral("Unicode");
        return loaded;
    }();
    if (index < 0 || index >= int(strings.size()))
        return {};
    return strings[std::size_t(index)];
}

} // namespace kvx
