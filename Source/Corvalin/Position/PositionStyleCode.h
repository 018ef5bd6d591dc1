#pragma once

// The style codes a box keeps for its assistants and its subordinates. The low five bits name
// the style; a multi-row style also carries half the number of boxes per row from bit 16 up.

#include <cstdint>

namespace kvx {

struct PositionStyleCode
{
    static constexpr std::int32_t styleMask = 0x1f;
    static constexpr std::int32_t coManagerStyle = 20;
    static constexpr std::int32_t assistantStyle = 21;
    static constexpr std::int32_t multiRowStyle = 22;
    /// What a non-assistant value of the assistant style becomes.
    static constexpr std::int32_t defaultAssistantStyle = 53;
    static constexpr int maxRowSize = 16;
    /// The smallest row a multi-row branch is laid out with: a stored row size of 0 would leave
    /// every row empty and the numbering without an end.
    static constexpr int minRowSize = 2;

    static constexpr bool IsAssistant(std::int32_t code)
    {
        return (code & styleMask) == assistantStyle;
    }
    static constexpr bool IsCoManager(std::int32_t code)
    {
        return (code & styleMask) == coManagerStyle;
    }
    static constexpr bool IsMultiRow(std::int32_t code)
    {
        const std::int32_t bits = code & 0xff16;
        return (code & styleMask) == multiRowStyle && (bits == 0x216 || bits == 0x316);
    }
    /// The boxes per row of a multi-row style, even, from 2 to 16.
    static constexpr int RowSize(std::int32_t code)
    {
        int size = static_cast<int>((static_cast<std::uint32_t>(code) >> 15) & ~1u);
        if (size > maxRowSize)
            size = maxRowSize;
        return size < minRowSize ? minRowSize : size;
    }
    /// `code` rewritten for rows of `size` boxes.
    static constexpr std::int32_t WithRowSize(std::int32_t code, int size)
    {
        return (code & 0xff16) | ((size / 2) << 16) | (code & 0x60);
    }
    /// Styles whose change lays out more than the box itself.
    static constexpr bool RelaysWide(std::int32_t code)
    {
        return (code >= 14 && code <= 19) || code == 117 || code == 245;
    }
};

} // namespace kvx
