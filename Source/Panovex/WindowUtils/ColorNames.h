#pragma once
// Colours to and from names, as colour fields, options and exported text show them: a table
// of 40 named colours, each with a key (lower case, no blanks) and a name shown to the user
// (a text of the library's resources, ids kFirstColorNameId to kLastColorNameId).

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <span>

namespace kvx {

inline constexpr std::uint32_t kFirstColorNameId = 12345;
inline constexpr std::uint32_t kLastColorNameId = 12384;

/// One named colour: its key, the id of its shown name (-1: none) and its red, green, blue.
struct NamedColor
{
    const char *key;
    int nameId;
    int red;
    int green;
    int blue;
};

/// The table in its order (the first entry of a colour gives its name).
std::span<const NamedColor> namedColors();

/// The colour's key, or its shown name when `localised`; true. A colour not in the table
/// gives six upper-case hexadecimal digits, red first ("010203"), and false.
bool ColorToString(const QColor &color, QString &text, bool localised);

/// The colour named by `text` (blanks and case do not count), by key or by shown name; with
/// `hexadecimal`, also six hexadecimal digits, red first. False, `color` untouched, otherwise.
bool StringToColor(QString text, QColor &color, bool hexadecimal);

} // namespace kvx
