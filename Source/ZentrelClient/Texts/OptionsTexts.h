#pragma once
// The texts of the options, the mail settings and the options sheet, in the main program's
// table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmOptionsText {
inline constexpr std::uint32_t kArrowStyle = 220;       ///< "Arrow Style" (" %d" follows)
inline constexpr std::uint32_t kOptionsCaption = 237;   ///< the sheet's caption
inline constexpr std::uint32_t kTestSubject = 727;      ///< the test message's subject
inline constexpr std::uint32_t kTestBody = 729;         ///< the test message's body
inline constexpr std::uint32_t kArrowFontTitle = 733;   ///< the label font sheet's title
inline constexpr std::uint32_t kClassicTemplate = 1002; ///< "Classic"
inline constexpr std::uint32_t kLabelTypeFirst = 61300; ///< four label types, 61300 to 61303

inline constexpr std::uint32_t kPasswordInKeyring = 9200;
inline constexpr std::uint32_t kPasswordSealed = 9201;
inline constexpr std::uint32_t kPasswordUnreadable = 9202;
inline constexpr std::uint32_t kPasswordNotKept = 9203;
inline constexpr std::uint32_t kSmtpDataDamaged = 9204;
inline constexpr std::uint32_t kTestNotSent = 9205;
inline constexpr std::uint32_t kNoPasswordKept = 9207;
// The pages and their controls.
inline constexpr std::uint32_t kPreferencesPage = 9210;
inline constexpr std::uint32_t kNewProjectsPage = 9211;
inline constexpr std::uint32_t kSmtpPage = 9212;
inline constexpr std::uint32_t kStartGroup = 9213;
inline constexpr std::uint32_t kFormatGroup = 9214;
inline constexpr std::uint32_t kOpenLastProject = 9215;
inline constexpr std::uint32_t kOptimizeLayout = 9216;
inline constexpr std::uint32_t kRecentList = 9217;
inline constexpr std::uint32_t kEntries = 9218;
inline constexpr std::uint32_t kColorScheme = 9219;
inline constexpr std::uint32_t kUserName = 9220;
inline constexpr std::uint32_t kOfficeGroup = 9221;
inline constexpr std::uint32_t kOfficeWord = 9222; ///< 9222 to 9225: Word, Excel, PowerPoint, Visio
inline constexpr std::uint32_t kOrgChartTakeOver = 9226;
inline constexpr std::uint32_t kFixedWidths = 9227;
inline constexpr std::uint32_t kOfficeNote = 9228;
inline constexpr std::uint32_t kPropertiesGroup = 9230;
inline constexpr std::uint32_t kKindDefault = 9231;
inline constexpr std::uint32_t kKindCurrent = 9232;
inline constexpr std::uint32_t kKindTemplate = 9233;
inline constexpr std::uint32_t kSelectTemplate = 9234;
inline constexpr std::uint32_t kArrowsGroup = 9235;
inline constexpr std::uint32_t kUseBoxColors = 9236;
inline constexpr std::uint32_t kFillColor = 9237;
inline constexpr std::uint32_t kBorderColor = 9238;
inline constexpr std::uint32_t kShowLabel = 9239;
inline constexpr std::uint32_t kFontButton = 9240;
inline constexpr std::uint32_t kPositionLeft = 9241;
inline constexpr std::uint32_t kPositionRight = 9242;
inline constexpr std::uint32_t kAdvancedButton = 9243;
inline constexpr std::uint32_t kLabelBase = 9244;
inline constexpr std::uint32_t kLabelIncrement = 9245;
inline constexpr std::uint32_t kUserGroup = 9250;
inline constexpr std::uint32_t kServerGroup = 9251;
inline constexpr std::uint32_t kLogonGroup = 9252;
inline constexpr std::uint32_t kSenderName = 9253;
inline constexpr std::uint32_t kEmailAddress = 9254;
inline constexpr std::uint32_t kServer = 9255;
inline constexpr std::uint32_t kPort = 9256;
inline constexpr std::uint32_t kMaxRecipients = 9257;
inline constexpr std::uint32_t kLogonUser = 9258;
inline constexpr std::uint32_t kPassword = 9259;
inline constexpr std::uint32_t kRememberPassword = 9260;
inline constexpr std::uint32_t kTestSettings = 9261;
} // namespace nmOptionsText

/// A text of the options in the loaded language.
QString optionsString(std::uint32_t id);

} // namespace kvx
