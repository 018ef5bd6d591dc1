#include "ZentrelClient/Texts/OptionsTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmOptionsText;

const zt::platform::StringTableRegistration optionsTextsRegistration(
    kClientStringTable,
    {
        {kArrowStyle, "Arrow Style"},
        {kOptionsCaption, "Options"},
        {kTestSubject, "Zentrel Test Message"},
        {kTestBody, "This e-mail message was sent automatically from Zentrel while testing the "
                    "SMTP settings."},
        {kArrowFontTitle, "Sub-chart Arrow Font Properties"},
        {kClassicTemplate, "Classic"},
        {kLabelTypeFirst, "Sub-chart Name"},
        {kLabelTypeFirst + 1, "Sub-chart #"},
        {kLabelTypeFirst + 2, "Sub-chart Name | Sub-chart #"},
        {kLabelTypeFirst + 3, "Sub-chart # | Sub-chart Name "},
        {kPasswordInKeyring, "The mail password is kept in the desktop's keyring."},
        {kPasswordSealed,
         "No keyring answered: the mail password is kept sealed under your key in %1."},
        {kPasswordUnreadable, "The mail password could not be read, so it is empty: %1"},
        {kPasswordNotKept, "The mail password could not be kept anywhere and was not saved: %1"},
        {kSmtpDataDamaged,
         "The stored mail settings are damaged: what could be read was kept, the rest has its "
         "defaults."},
        {kTestNotSent,
         "The test message could not be sent: the mail-sending program %1 could not be "
         "started."},
        {kNoPasswordKept, "No mail password is kept."},
        {kPreferencesPage, "Preferences"},
        {kNewProjectsPage, "New Projects"},
        {kSmtpPage, "SMTP"},
        {kStartGroup, "Start"},
        {kFormatGroup, "Format"},
        {kOpenLastProject, "&On application start, open the last project saved"},
        {kOptimizeLayout, "Optimize Layout for &New Sub-charts"},
        {kRecentList, "&Recently used file list:"},
        {kEntries, "entries"},
        {kColorScheme, "&Color scheme:"},
        {kUserName, "U&ser name:"},
        {kOfficeGroup, "Microsoft Office Options"},
        {kOfficeWord, "Enable Zentrel toolbar in &Word"},
        {kOfficeWord + 1, "Enable Zentrel toolbar in &Excel"},
        {kOfficeWord + 2, "Enable Zentrel toolbar in &PowerPoint"},
        {kOfficeWord + 3, "Enable Zentrel toolbar in &Visio"},
        {kOrgChartTakeOver, "Use Zentrel to edit embedded charts created with &MS OrgChart"},
        {kFixedWidths, "&Use fixed line widths for embedded objects"},
        {kOfficeNote,
         "You may need to exit and relaunch MS Office applications for changes to take effect."},
        {kPropertiesGroup, "Properties"},
        {kKindDefault, "&Default"},
        {kKindCurrent, "Take from &Current Chart"},
        {kKindTemplate, "Apply &Template"},
        {kSelectTemplate, "&Select Template:"},
        {kArrowsGroup, "Sub-Chart Arrows"},
        {kUseBoxColors, "&Use Box Colors"},
        {kFillColor, "&Fill Color:"},
        {kBorderColor, "&Border Color:"},
        {kShowLabel, "&Show Label"},
        {kFontButton, "F&ont..."},
        {kPositionLeft, "Position &Left"},
        {kPositionRight, "Position &Right"},
        {kAdvancedButton, "&Advanced..."},
        {kLabelBase, "First &number:"},
        {kLabelIncrement, "&Step:"},
        {kUserGroup, "User Information"},
        {kServerGroup, "Server Information"},
        {kLogonGroup, "Logon Information"},
        {kSenderName, "&Name:"},
        {kEmailAddress, "&E-mail address:"},
        {kServer, "&Outgoing mail server (SMTP):"},
        {kPort, "Outgoing server &port (SMTP):"},
        {kMaxRecipients, "&Maximum Number Recipients:"},
        {kLogonUser, "&User Name:"},
        {kPassword, "&Password:"},
        {kRememberPassword, "&Remember Password"},
        {kTestSettings, "&Test Settings..."},
    });

} // namespace

QString optionsString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
