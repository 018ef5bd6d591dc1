#include "Panovex/WindowUtils/ColorNames.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <array>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration colorNameTexts("Panovex", {{12345, "black"},
                                                                       {12346, "brown"},
                                                                       {12347, "dark olive green"},
                                                                       {12348, "dark green"},
                                                                       {12349, "dark teal"},
                                                                       {12350, "dark blue"},
                                                                       {12351, "indigo"},
                                                                       {12352, "dark grey"},
                                                                       {12353, "dark red"},
                                                                       {12354, "orange"},
                                                                       {12355, "dark yellow"},
                                                                       {12356, "green"},
                                                                       {12357, "teal"},
                                                                       {12358, "blue"},
                                                                       {12359, "blue-grey"},
                                                                       {12360, "grey-40"},
                                                                       {12361, "red"},
                                                                       {12362, "light orange"},
                                                                       {12363, "lime"},
                                                                       {12364, "sea green"},
                                                                       {12365, "aqua"},
                                                                       {12366, "light blue"},
                                                                       {12367, "violet"},
                                                                       {12368, "grey-50"},
                                                                       {12369, "pink"},
                                                                       {12370, "gold"},
                                                                       {12371, "yellow"},
                                                                       {12372, "bright green"},
                                                                       {12373, "turquoise"},
                                                                       {12374, "skyblue"},
                                                                       {12375, "plum"},
                                                                       {12376, "light grey"},
                                                                       {12377, "rose"},
                                                                       {12378, "tan"},
                                                                       {12379, "light yellow"},
                                                                       {12380, "pale green"},
                                                                       {12381, "pale turquoise"},
                                                                       {12382, "pale blue"},
                                                                       {12383, "lavender"},
                                                                       {12384, "white"}});

constexpr std::array<NamedColor, 40> colorNameTable{{
    {"black", 12345, 0, 0, 0},
    {"brown", 12346, 165, 42, 0},
    {"darkolivegreen", 12347, 0, 64, 64},
    {"darkgreen", 12348, 0, 85, 0},
    {"darkteal", 12349, 0, 0, 94},
    {"darkblue", 12350, 0, 0, 139},
    {"indigo", 12351, 75, 0, 130},
    {"darkgrey", 12352, 40, 40, 40},
    {"darkred", 12353, 139, 0, 0},
    {"orange", 12354, 255, 104, 32},
    {"darkyellow", 12355, 139, 139, 0},
    {"green", 12356, 0, 147, 0},
    {"teal", 12357, 56, 142, 142},
    {"blue", 12358, 0, 0, 255},
    {"blue-grey", 12359, 123, 123, 192},
    {"grey-40", 12360, 102, 102, 102},
    {"red", 12361, 255, 0, 0},
    {"lightorange", 12362, 255, 173, 91},
    {"lime", 12363, 50, 205, 50},
    {"seagreen", 12364, 60, 179, 113},
    {"aqua", 12365, 127, 255, 212},
    {"lightblue", 12366, 125, 158, 192},
    {"violet", 12367, 128, 0, 128},
    {"grey-50", 12368, 127, 127, 127},
    {"pink", 12369, 255, 192, 203},
    {"gold", 12370, 255, 215, 0},
    {"yellow", 12371, 255, 255, 0},
    {"brightgreen", 12372, 0, 255, 0},
    {"turquoise", 12373, 64, 224, 208},
    {"skyblue", 12374, 192, 255, 255},
    {"plum", 12375, 72, 0, 72},
    {"lightgrey", 12376, 192, 192, 192},
    {"rose", 12377, 255, 228, 225},
    {"tan", 12378, 210, 180, 140},
    {"lightyellow", 12379, 255, 255, 224},
    {"palegreen", 12380, 152, 251, 152},
    {"paleturquoise", 12381, 175, 238, 238},
    {"paleblue", 12382, 104, 131, 139},
    {"lavender", 12383, 230, 230, 250},
    {"white", 12384, 255, 255, 255},
}};

/// A colour text as the table compares it: without blanks, in lower case.
QString colorNameFolded(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text)
        if (c != u' ')
            folded.append(c.toLower());
    return folded;
}

} // namespace

std::span<const NamedColor> namedColors()
{
    return colorNameTable;
}

bool ColorToString(const QColor &color, QString &text, bool localised)
{
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    for (const NamedColor &entry : colorNameTable) {
        if (entry.red != red || entry.green != green || entry.blue != blue)
            continue;
        if (localised && entry.nameId != -1)
            text = panovexString(std::uint32_t(entry.nameId));
        else
            text = QString::fromLatin1(entry.key);
        return true;
    }
    text = QString::asprintf("%02X%02X%02X", red, green, blue);
    return false;
}

bool StringToColor(QString text, QColor &color, bool hexadecimal)
{
    text = colorNameFolded(text);
    for (const NamedColor &entry : colorNameTable) {
        const bool byName = entry.nameId != -1 &&
                            text == colorNameFolded(panovexString(std::uint32_t(entry.nameId)));
        if (text == QLatin1String(entry.key) || byName) {
            color = QColor(entry.red, entry.green, entry.blue);
            return true;
        }
    }
    if (!hexadecimal || text.size() != 6)
        return false;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    for (QChar c : text) // toUInt would also take a sign
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f'))
            ok = false;
    if (!ok)
        return false;
    color = QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    return true;
}

} // namespace kvx
