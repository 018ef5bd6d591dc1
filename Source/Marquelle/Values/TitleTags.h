#pragma once
// The automatic fields a title text of a chart document carries, each written as its tag
// ("&[PageNumber]") with the model's automatic-text code: the reader tries them in this order
// and turns each back into its field; the writers keep these fields as their tags and write the
// value of any other field.

#include <array>
#include <cstddef>

namespace ZT4 {

struct TitleTag
{
    const char16_t *text;
    int code;
};

/// The tags in the order a reader tries them.
inline constexpr std::array<TitleTag, 10> titleTags = {{
    {u"&[PageNumber]", 0},
    {u"&[Today]", 2},
    {u"&[Created]", 3},
    {u"&[Modified]", 4},
    {u"&[E-Mail]", 10},
    {u"&[Author]", 9},
    {u"&[Path]", 7},
    {u"&[File]", 8},
    {u"&[Current Time]", 6},
    {u"&[Pages]", 1},
}};

/// The automatic-text codes of those tags, in the same order.
inline constexpr std::array<int, titleTags.size()> titleTagCodes = [] {
    std::array<int, titleTags.size()> codes{};
    for (std::size_t i = 0; i < titleTags.size(); ++i)
        codes[i] = titleTags[i].code;
    return codes;
}();

} // namespace ZT4
