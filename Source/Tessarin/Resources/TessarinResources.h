#pragma once
// The chart library's texts and its module start. The texts are registered in the string
// table under the library's name when the library loads (in place of the satellite resource
// library); the language of the user interface is picked on first use through the
// localisation layer, and a language without a translation answers in English, as a missing
// satellite left the library with its own resources.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

/// Ids of the chart library's texts.
enum TessarinStringId : std::uint32_t {
    IDS_TS_THUMBNAIL_WINDOW = 3001,
    IDS_TS_CONTINUED = 3002,
    IDS_TS_LAST_PRINTED = 3003,
    IDS_TS_CREATION_DATE = 3004,
    IDS_TS_LAST_MODIFIED = 3005,
    IDS_TS_CURRENT_DATE = 3006,
    IDS_TS_IS = 3007,
    IDS_TS_OF = 3008,
    IDS_TS_CLICK_TO_FOLLOW_LINK = 3009,
    IDS_TS_INDEX = 3010,
    IDS_TS_COVER = 3011,
    IDS_TS_CONTENT = 3012,
    IDS_TS_RECTANGLE = 3013,
    IDS_TS_TEXT = 3014,
    IDS_TS_NAME = 3020,
    IDS_TS_DATE = 3021,
    IDS_TS_NUMBER = 3022,
    IDS_TS_MONEY = 3023,
    IDS_TS_PICTURE = 3025,
    IDS_TS_OCTAGON = 3026,
    IDS_TS_RHOMBUS = 3027,
    IDS_TS_ROUND_RECTANGLE = 3028,
    IDS_TS_TRIANGLE = 3029,
    IDS_TS_CIRCLE = 3030,
    IDS_TS_TRIANGLE_IN_RECTANGLE = 3031,
    IDS_TS_CIRCLE_IN_RECTANGLE = 3032,
    IDS_TS_CIRCLE_IN_TRIANGLE = 3033,
    IDS_TS_INVERTED_TRIANGLE_IN_RECTANGLE = 3034,
    IDS_TS_REFRESHED = 3038,
    IDS_TS_AUXLINE_BUILDING = 3039,
    IDS_TS_UNABLE_TO_OPEN_LINK = 3052,
    IDS_TS_START_POSITION_IS = 3056,
    IDS_TS_NUMBER_OF_CHARACTERS_IS = 3057,
    IDS_TS_ALSO_REPORTS_TO = 3059,
    // Field texts: schema names, formula functions and ranges.
    IDS_TS_SCHEMA_ZIP = 3015,
    IDS_TS_SCHEMA_ZIP4 = 3016,
    IDS_TS_SCHEMA_PHONE = 3017,
    IDS_TS_SCHEMA_SSN = 3018,
    IDS_TS_SCHEMA_TITLE = 3019,
    IDS_TS_SCHEMA_PERCENTAGE = 3024,
    IDS_TS_FN_EQUALS = 3035,
    IDS_TS_RANGE_SELF = 3036,
    IDS_TS_FN_UPPER = 3041,
    IDS_TS_FN_LOWER = 3042,
    IDS_TS_FN_TRIM = 3043,
    IDS_TS_FN_LEN = 3044,
    IDS_TS_FN_MONTH = 3045,
    IDS_TS_FN_YEAR = 3046,
    IDS_TS_FN_LEVEL = 3047,
    IDS_TS_FN_SUB_LEVELS = 3048,
    IDS_TS_FN_OCCURRENCES = 3049,
    IDS_TS_FN_ALLOCATION = 3050,
    IDS_TS_FN_DAY = 3051,
    IDS_TS_FN_LEFT = 3053,
    IDS_TS_FN_RIGHT = 3054,
    IDS_TS_FN_MID = 3055,
    IDS_TS_FN_MAP_FIELD_FOR = 3058,
    IDS_TS_RANGE_ALL_MGRS_EXCLUSIVE = 3279,
    IDS_TS_RANGE_ALL_MGRS_INCLUSIVE = 3280,
    IDS_TS_RANGE_BRANCH_AND_MGR = 3281,
    IDS_TS_RANGE_BRANCH_EXCL_MGR = 3282,
    IDS_TS_RANGE_CO_WORKERS = 3283,
    IDS_TS_RANGE_CURRENT_MGR = 3284,
    IDS_TS_RANGE_DIR_SUB_AND_MGR = 3285,
    IDS_TS_RANGE_DIR_SUBORDINATES = 3286,
    IDS_TS_RANGE_ENTIRE_CHART = 3287,
    IDS_TS_RANGE_LEVEL = 3288,
    IDS_TS_RANGE_TOP_OF_CHART = 3289,
    IDS_TS_FN_AVERAGE = 3290,
    IDS_TS_FN_COUNT = 3291,
    IDS_TS_FN_FRACTION_OF_TOTAL = 3292,
    IDS_TS_FN_MAXIMUM = 3293,
    IDS_TS_FN_MINIMUM = 3294,
    IDS_TS_FN_NONZERO_COUNT = 3295,
    IDS_TS_FN_PRODUCT = 3296,
    IDS_TS_FN_STANDARD_DEVIATION = 3297,
    IDS_TS_FN_TOTAL = 3298,
    IDS_TS_FN_VARIANCE = 3299,
    IDS_TS_FN_REPORTS_TO = 3300,
    // Report summaries and the generated report name.
    IDS_TS_SUM_TOTALS = 3301,
    IDS_TS_SUM_AVERAGE = 3302,
    IDS_TS_SUM_MINIMUM = 3303,
    IDS_TS_SUM_MAXIMUM = 3304,
    IDS_TS_REPORT_NAME = 3305,
};

/// The satellite's name pattern, formatted with the library's major version.
inline constexpr const char *kTessarinSatellitePattern = "ZT%dRes";
inline constexpr int kTessarinResourceVersion = 11;

/// The resource module the library's texts come from: the name they are registered under.
QString getTessarinResHinstance();

/// The satellite's name: "ZT11Res".
QString tessarinSatelliteName();

/// A text of the library in the user interface's language (English without a translation);
/// empty for an id the library does not have.
QString tessarinString(std::uint32_t id);

/// Loads the library's translation for a language ("de"; English needs none). False, with
/// the earlier language kept, when none is installed for it.
bool loadTessarinTranslations(const QString &langCode);

} // namespace kvx
