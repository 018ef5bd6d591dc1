#pragma once
// The library's resources: its texts, pictures, icons and cursors, each found by id through
// getPanovexResHinstance, the module they are kept under ("Panovex"). Texts are registered
// in the string table under that name by the files that show them; the user interface's
// language is picked on first use through the localisation layer (Panovex_<lang>.qm), and a
// language without a translation answers in English without a word, as a missing satellite
// left the library with its own resources. Pictures, icons and cursors are Qt resources of the
// module (":/res/Panovex/<type>/<name>") read through the image library's loader.

#include <QtCore/QString>

#include <cstdint>

class QCursor;
class QIcon;
class QImage;

namespace zt {
class ResName;
}

namespace kvx {

/// The satellite's name pattern, formatted with the library's major version.
inline constexpr const char *kPanovexSatellitePattern = "ZT%dRes";
inline constexpr int kPanovexResourceVersion = 11;

/// Resource types of the module's pictures.
inline constexpr const char *kPanovexBitmapType = "BITMAP";
inline constexpr const char *kPanovexIconType = "ICON";
inline constexpr const char *kPanovexCursorType = "CURSOR";

/// The module every resource of the library is loaded from.
QString getPanovexResHinstance();

/// The satellite's name: "ZT11Res".
QString panovexSatelliteName();

/// A text of the library in the user interface's language (English without a translation);
/// empty for an id the library does not have.
QString panovexString(std::uint32_t id);

/// Loads the library's translation for a language ("de"; English needs none). False, with
/// the earlier language kept, when none is installed for it.
bool loadPanovexTranslations(const QString &langCode);

/// The module's picture `name` of `type` into `picture`; false, `picture` untouched, when
/// the module has no such picture or it does not decode.
bool loadPanovexPicture(const zt::ResName &name, const zt::ResName &type, QImage &picture);

/// The module's icon `name`; a null icon when there is none.
QIcon loadPanovexIcon(const zt::ResName &name);

/// The module's cursor `name` with its hot spot at (`hotX`, `hotY`); false, `cursor`
/// untouched, when there is none.
bool loadPanovexCursor(const zt::ResName &name, int hotX, int hotY, QCursor &cursor);

} // namespace kvx
