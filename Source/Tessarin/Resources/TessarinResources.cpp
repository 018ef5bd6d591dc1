#include "Tessarin/Resources/TessarinResources.h"

#include "Platform/StringTable/StringTable.h"

#include <atomic>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration tessarinStrings(
    "Tessarin", {
                    {IDS_TS_THUMBNAIL_WINDOW, "Thumbnail Window"},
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
                    {IDS_TS_CLICK_TO_FOLLOW_LINK, "Click to follow link"},
                    {IDS_TS_UNABLE_TO_OPEN_LINK, "Unable to open link."},
                    {IDS_TS_START_POSITION_IS, ": Start Position is "},
                    {IDS_TS_NUMBER_OF_CHARACTERS_IS, " Number of Characters is "},
                    {IDS_TS_ALSO_REPORTS_TO, "Also reports to:"},
                    {IDS_TS_SCHEMA_ZIP, "ZIP"},
                    {IDS_TS_SCHEMA_ZIP4, "ZIP4"},
                    {IDS_TS_SCHEMA_PHONE, "Phone"},
                    {IDS_TS_SCHEMA_SSN, "SSN"},
                    {IDS_TS_SCHEMA_TITLE, "Title"},
                    {IDS_TS_SCHEMA_PERCENTAGE, "Percentage"},
                    {IDS_TS_FN_EQUALS, "Equals"},
                    {IDS_TS_RANGE_SELF, "Self"},
                    {IDS_TS_FN_UPPER, "Upper"},
                    {IDS_TS_FN_LOWER, "Lower"},
                    {IDS_TS_FN_TRIM, "Trim"},
                    {IDS_TS_FN_LEN, "Len"},
                    {IDS_TS_FN_MONTH, "Month"},
                    {IDS_TS_FN_YEAR, "Year"},
                    {IDS_TS_FN_LEVEL, "Level"},
                    {IDS_TS_FN_SUB_LEVELS, "Sub-levels"},
                    {IDS_TS_FN_OCCURRENCES, "Occurrences"},
                    {IDS_TS_FN_ALLOCATION, "Allocation"},
                    {IDS_TS_FN_DAY, "Day"},
                    {IDS_TS_FN_LEFT, "Left"},
                    {IDS_TS_FN_RIGHT, "Right"},
                    {IDS_TS_FN_MID, "Mid"},
                    {IDS_TS_FN_MAP_FIELD_FOR, "Map Field for"},
                    {IDS_TS_RANGE_ALL_MGRS_EXCLUSIVE, "All Mgrs Exclusive"},
                    {IDS_TS_RANGE_ALL_MGRS_INCLUSIVE, "All Mgrs Inclusive"},
                    {IDS_TS_RANGE_BRANCH_AND_MGR, "Branch and Mgr"},
                    {IDS_TS_RANGE_BRANCH_EXCL_MGR, "Branch Excl. Mgr"},
                    {IDS_TS_RANGE_CO_WORKERS, "Co-workers"},
                    {IDS_TS_RANGE_CURRENT_MGR, "Current Mgr"},
                    {IDS_TS_RANGE_DIR_SUB_AND_MGR, "Dir Sub and Mgr"},
                    {IDS_TS_RANGE_DIR_SUBORDINATES, "Dir Subordinates"},
                    {IDS_TS_RANGE_ENTIRE_CHART, "Entire Chart"},
                    {IDS_TS_RANGE_LEVEL, "Level"},
                    {IDS_TS_RANGE_TOP_OF_CHART, "Top of Chart"},
                    {IDS_TS_FN_AVERAGE, "Average"},
                    {IDS_TS_FN_COUNT, "Count"},
                    {IDS_TS_FN_FRACTION_OF_TOTAL, "Fraction of Total"},
                    {IDS_TS_FN_MAXIMUM, "Maximum"},
                    {IDS_TS_FN_MINIMUM, "Minimum"},
                    {IDS_TS_FN_NONZERO_COUNT, "Non-zero Count"},
                    {IDS_TS_FN_PRODUCT, "Product"},
                    {IDS_TS_FN_STANDARD_DEVIATION, "Standard Deviation"},
                    {IDS_TS_FN_TOTAL, "Total"},
                    {IDS_TS_FN_VARIANCE, "Variance"},
                    {IDS_TS_FN_REPORTS_TO, "ReportsTo"},
                    {IDS_TS_SUM_TOTALS, "Totals"},
                    {IDS_TS_SUM_AVERAGE, "Average"},
                    {IDS_TS_SUM_MINIMUM, "Minimum"},
                    {IDS_TS_SUM_MAXIMUM, "Maximum"},
                    {IDS_TS_REPORT_NAME, "Report%d"},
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
