#pragma once
// The texts of the chart rules dialog and of its group action dialog, in the main program's
// table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmChartRulesText {
inline constexpr std::uint32_t kNamePattern = 93;       ///< "ChartRules%d": a new rule's name
inline constexpr std::uint32_t kGroupLeft = 638;        ///< the group actions, in their order
inline constexpr std::uint32_t kGroupRight = 639;
inline constexpr std::uint32_t kDemoteLeft = 640;
inline constexpr std::uint32_t kDemoteRight = 641;
inline constexpr std::uint32_t kActionRefused = 662;    ///< an action with a style it cannot take
inline constexpr std::uint32_t kCaption = 82050;        ///< "Chart Rules"
inline constexpr std::uint32_t kAdd = 82051;
inline constexpr std::uint32_t kEdit = 82052;
inline constexpr std::uint32_t kCopy = 82053;
inline constexpr std::uint32_t kDelete = 82054;
inline constexpr std::uint32_t kStyle = 82055;
inline constexpr std::uint32_t kAction = 82056;
inline constexpr std::uint32_t kClear = 82057;
inline constexpr std::uint32_t kUp = 82058;
inline constexpr std::uint32_t kDown = 82059;
inline constexpr std::uint32_t kAskDelete = 82060;
inline constexpr std::uint32_t kEmptyName = 82061;
inline constexpr std::uint32_t kNameTaken = 82062;     ///< "%1": another rule's name
inline constexpr std::uint32_t kStyleLabel = 82063;     ///< "Chart Style"
inline constexpr std::uint32_t kActionLabel = 82064;    ///< "Action"
inline constexpr std::uint32_t kNoStyle = 82065;        ///< what a rule without style shows
inline constexpr std::uint32_t kActionCaption = 82066;  ///< "Chart Rules Action"
inline constexpr std::uint32_t kActionsLabel = 82067;
inline constexpr std::uint32_t kLevelsLabel = 82068;
inline constexpr std::uint32_t kActionNote = 82069;
inline constexpr std::uint32_t kTipAdd = 82070;         ///< the tool tips of the buttons
inline constexpr std::uint32_t kTipEdit = 82071;
inline constexpr std::uint32_t kTipDelete = 82072;
inline constexpr std::uint32_t kTipUp = 82073;
inline constexpr std::uint32_t kTipDown = 82074;
inline constexpr std::uint32_t kTipClear = 82075;
inline constexpr std::uint32_t kTipStyle = 82076;
inline constexpr std::uint32_t kTipAction = 82077;
inline constexpr std::uint32_t kTipCopy = 82078;
} // namespace nmChartRulesText

QString chartRulesString(std::uint32_t id);

} // namespace kvx
