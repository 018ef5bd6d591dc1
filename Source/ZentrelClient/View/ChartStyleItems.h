#pragma once
// The items of the chart-style gallery: each gallery command stands for one branch style
// (EBranchStyle) in the gallery's order, under four section titles; the last item stands for
// the advanced styles (family 22), chosen in a dialog of their own.

#include "Panovex/Resources/CommandIds.h"

#include <cstdint>
#include <span>

namespace kvx {

class CChartStyleItems
{
public:
    struct SItem
    {
        unsigned commandId;
        std::int32_t style;
    };
    /// The sections of the gallery, in its order.
    enum class ESection { Chart, Assistant, CoManager, Advanced };

    static constexpr unsigned kFirstCommand = nmCommand::kChartStyleTree;
    static constexpr unsigned kLastStyleCommand = nmCommand::kChartStyleCoManagers;
    static constexpr unsigned kAdvancedCommand = nmCommand::kChartStyleAdvanced;
    static constexpr std::int32_t kAssistantFamily = 21;
    static constexpr std::int32_t kAdvancedFamily = 22;

    /// Every item, the advanced one last.
    static std::span<const SItem> Items();
    /// The branch style of a gallery command; false (and `style` untouched) for another id.
    static bool StyleOfCommand(unsigned commandId, std::int32_t &style);
    /// The gallery command of a style; 0 when no item stands for it (an advanced style gives
    /// the advanced item).
    static unsigned CommandOfStyle(std::int32_t style);
    static ESection SectionOf(unsigned commandId);
    static constexpr std::int32_t FamilyOf(std::int32_t style) { return style & 0x1F; }
    static constexpr bool IsAssistant(std::int32_t style)
    {
        return FamilyOf(style) == kAssistantFamily;
    }
    static constexpr bool IsAdvanced(std::int32_t style)
    {
        return style >= 0 && FamilyOf(style) == kAdvancedFamily;
    }
};

} // namespace kvx
