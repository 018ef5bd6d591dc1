#include "Tessarin/TessarinResources.h"

#include "Platform/StringTable/StringTable.h"

#include <atomic>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration tessarinStrings(
    "Tessarin", {
                    {IDS_TS_CONTINUED, "Continued"},
                    {IDS_TS_LAST_PRINTED, "Last Printed "},
                    {IDS_TS_CREATION_DATE, "Creation Date "},
                    {IDS_TS_LAST_MODIFIED, "Last Modified  "},
                    {IDS_TS_CURRENT_DATE, "Current Date "},
                    {IDS_TS_IS, "is"},
                    {IDS_TS_OF, "of"},
                    {IDS_TS_INDEX, "Index"},
                    {IDS_TS_COVER, "Cover"},
                    {IDS_TS_CONTENT, "Content"},
                    {IDS_TS_RECTANGLE, "Rectangle"},
                    {IDS_TS_TEXT, "Text"},
                    {IDS_TS_NAME, "Name"},
                    {IDS_TS_DATE, "Date"},
                    {IDS_TS_NUMBER, "Number"},
                    {IDS_TS_MONEY, "Money"},
                    {IDS_TS_PICTURE, "Picture"},
                    {IDS_TS_OCTAGON, "Octagon"},
                    {IDS_TS_RHOMBUS, "Rhombus"},
                    {IDS_TS_ROUND_RECTANGLE, "Round Rectangle"},
                    {IDS_TS_TRIANGLE, "Triangle"},
                    {IDS_TS_CIRCLE, "Circle"},
                    {IDS_TS_TRIANGLE_IN_RECTANGLE, "Triangle in Rectangle"},
                    {IDS_TS_CIRCLE_IN_RECTANGLE, "Circle in Rectangle"},
                    {IDS_TS_CIRCLE_IN_TRIANGLE, "Circle in Triangle"},
                    {IDS_TS_INVERTED_TRIANGLE_IN_RECTANGLE, "Inverted Triangle in Rectangle"},
                    {IDS_TS_REFRESHED, "Refreshed "},
                    {IDS_TS_AUXLINE_BUILDING, "Auxline building..."},
                    {IDS_TS_START_POSITION_IS, ": Start Position is "},
                    {IDS_TS_NUMBER_OF_CHARACTERS_IS, " Number of Characters is "},
                    {IDS_TS_ALSO_REPORTS_TO, "Also reports to:"},
                });

std::atomic<bool> tessarinLanguageChosen{false};

} // namespace

QString getTessarinResHinstance()
{
    return QStringLiteral("Tessarin");
}

QString tessarinSatelliteName()
{
    return QString::asprintf(kTessarinSatellitePattern, kTessarinResourceVersion);
}

QString tessarinString(std::uint32_t id)
{
    // The satellite was picked when the library loaded; the language is picked on first use.
    if (!tessarinLanguageChosen.exchange(true))
        zt::platform::loadTranslationsForCurrentLanguage(getTessarinResHinstance());
    return zt::platform::loadString(getTessarinResHinstance(), id);
}

bool loadTessarinTranslations(const QString &langCode)
{
    tessarinLanguageChosen = true;
    return zt::platform::loadTranslations(getTessarinResHinstance(), langCode);
}

} // namespace kvx
