#include "Marquelle/Values/CharSets.h"

#include <array>
#include <utility>

namespace ZT4 {

namespace {

struct CharsetRow
{
    std::int32_t charSet;
    const char *name;
    unsigned codePage;
};

constexpr std::array<CharsetRow, 19> charsetRows = {{
    {0, "ansi", 1252},        {1, "default", 0},       {2, "symbol", 0},
    {77, "mac", 0},           {128, "shiftjis", 932},  {129, "hangeul", 949},
    {130, "johab", 0},        {134, "gb2312", 936},    {136, "chinesebig5", 950},
    {161, "greek", 1253},     {162, "turkish", 1254},  {163, "vietnamese", 0},
    {177, "hebrew", 1255},    {178, "arabic", 1256},   {186, "baltic", 1257},
    {204, "russian", 1251},   {222, "thai", 874},      {238, "easteurope", 1250},
    {255, "oem", 0},
}};

const CharsetRow *charsetRowOf(std::int32_t charSet)
{
    for (const CharsetRow &row : charsetRows) {
        if (row.charSet == charSet)
            return &row;
    }
    return nullptr;
}

} // namespace

unsigned CharsetToCodePage(std::int32_t charSet)
{
    const CharsetRow *row = charsetRowOf(charSet);
    return row ? row->codePage : 0;
}

QString CharsetName(std::int32_t charSet)
{
    const CharsetRow *row = charsetRowOf(charSet);
    return QString::fromLatin1(row ? row->name : "ansi");
}

std::int32_t CharsetFromName(const QString &name)
{
    if (name == QLatin1String("hangul"))
        return 129;
    for (const CharsetRow &row : charsetRows) {
        if (name == QLatin1String(row.name))
            return row.charSet;
    }
    return 0;
}

} // namespace ZT4
