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
    IDS_TS_CONTINUED = 3002,
    IDS_TS_LAST_PRINTED = 3003,
    IDS_TS_CREATION_DATE = 3004,
    IDS_TS_LAST_MODIFIED = 3005,
    IDS_TS_CURRENT_DATE = 3006,
    IDS_TS_IS = 3007,
    IDS_TS_OF = 3008,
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
    IDS_TS_START_POSITION_IS = 3056,
    IDS_TS_NUMBER_OF_CHARACTERS_IS = 3057,
    IDS_TS_ALSO_REPORTS_TO = 3059,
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
