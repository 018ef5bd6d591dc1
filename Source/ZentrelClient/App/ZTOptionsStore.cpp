#include "ZentrelClient/App/ZTOptionsStore.h"

#include "Platform/Registry/AppProfile.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/App/LabelFontRecord.h"
#include "ZentrelClient/App/OfficeAddins.h"
#include "ZentrelClient/App/SmtpProp.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/Texts/OptionsTexts.h"

#include <QtCore/QLoggingCategory>

#include <cmath>
#include <cstring>

namespace kvx {
namespace {

Q_LOGGING_CATEGORY(lcOptions, "zentrel.options")

constexpr int kUIStyles = 6;
constexpr int kArrowStyles = 5;
constexpr int kLabelTypes = 4;
constexpr int kChartPropTypes = 3;

QString storeSection()
{
    return QString::fromLatin1(CZTOptions::kSection);
}

int storeReadInt(const char *name, int defaultValue)
{
    return zt::platform::getProfileInt(storeSection(), QString::fromLatin1(name), defaultValue);
}

/// A number in [0, count), else the default.
int storeReadIndex(const char *name, int defaultValue, int count)
{
    const int value = storeReadInt(name, defaultValue);
    return value >= 0 && value < count ? value : defaultValue;
}

bool storeReadBool(const char *name, bool defaultValue)
{
    return storeReadInt(name, defaultValue ? 1 : 0) != 0;
}

void storeWriteInt(const char *name, int value)
{
    zt::platform::writeProfileInt(storeSection(), QString::fromLatin1(name), value);
}

void storeWriteBool(const char *name, bool value)
{
    storeWriteInt(name, value ? 1 : 0);
}

double storeReadPeriod()
{
    QByteArray bytes;
    if (!zt::platform::getProfileBinary(storeSection(), QStringLiteral("RefreshObsolescensePeriod"),
                                        bytes) ||
        bytes.size() != 8)
        return 0.0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(std::uint8_t(bytes[i])) << (8 * i);
    double days = 0.0;
    std::memcpy(&days, &bits, sizeof days);
    if (!std::isfinite(days) || std::fabs(days) > CZTOptions::kMaxPeriodDays)
        return 0.0;
    return days;
}

void storeWritePeriod(double days)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &days, sizeof bits);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(bits >> (8 * i));
    zt::platform::writeProfileBinary(storeSection(), QStringLiteral("RefreshObsolescensePeriod"),
                                     bytes);
}

} // namespace

void CZTOptionsStore::Load(CZTOptions &o)
{
    o.m_loadNotes.clear();
    o.m_bCreatePersonsAutomatically = true;
    o.m_bPreventOpenDocument = storeReadBool("PreventOpenDocument", true);
    o.m_bOptimizeLayoutMode = storeReadBool("OptimizeLayoutMode", true);
    o.m_bPeersAndAbove = storeReadBool("PeersAndAbove", false);
    o.m_bFieldDragDropInSelectMode = storeReadBool("FieldDragDropInSelectMode", false);
    o.m_bFieldDragDropInFieldsMode = storeReadBool("FieldDragDropInFieldsMode", true);
    o.m_nChartPropType = storeReadIndex("ChartPropType", 0, kChartPropTypes);
    o.m_strTemplateName =
        zt::platform::getProfileString(storeSection(), QStringLiteral("TemplateName"));

    o.m_nRecentListCount = storeReadInt("RecentListCount", 4);
    if (o.m_nRecentListCount >= 10)
        o.m_nRecentListCount = CZTOptions::kMaxRecentListCount;
    o.m_nUIStyle = storeReadIndex("ZTUIStyle", 0, kUIStyles);
    CZTOptions::s_nRecentFileMenuItemCount = o.m_nRecentListCount;

    o.m_bGoToSelectOnInsert = storeReadBool("GoToSelectOnInsert", true);
    o.m_bLaunchAnotherProcess = storeReadBool("LaunchAnotherProcess", false);
    o.m_bZoomWheel = storeReadBool("ZoomWheel", true);
    o.m_bSMTPLastState = storeReadBool("SMTPLastState", false);
    CZTViewZoomCommands::SetZoomWheel(o.m_bZoomWheel);
    o.m_dRefreshPeriod = storeReadPeriod();

    COfficeAddins::ApplyOfficeIntegrationDefaults();
    COfficeAddins::ReadOfficeAddinSettings(o);
    o.m_bCntrlMSOrgChart = storeReadBool("CntrlMSOrgChart", true);
    o.m_bFixedWidths = storeReadBool("FixedWidths", false);

    o.m_nArrowStyle = storeReadIndex("ArrowStyle", 0, kArrowStyles);
    o.m_bUseBoxColor = storeReadBool("UseBoxColor", true);
    o.m_nArrowBorderColor =
        std::uint32_t(storeReadInt("ArrowBorderColor", std::int32_t(CZTOptions::kOpaqueBlack)));
    o.m_nArrowFillColor =
        std::uint32_t(storeReadInt("ArrowFillColor", std::int32_t(CZTOptions::kOpaqueBlack)));

    LoadSmtp(o);

    o.m_bAddLabel = storeReadBool("AddLabel", false);
    o.m_bPosRight = storeReadBool("PosRight", false);
    o.m_nLabelType = storeReadIndex("LabelType", 0, kLabelTypes);
    o.m_nLabelBase = storeReadInt("LabelBase", 1);
    o.m_nLabelIncrement = storeReadInt("LabelIncrement", 1);
    LoadLabelFont(o);
}

void CZTOptionsStore::Save(CZTOptions &o)
{
    storeWriteBool("PreventOpenDocument", o.m_bPreventOpenDocument);
    storeWriteBool("OptimizeLayoutMode", o.m_bOptimizeLayoutMode);
    storeWriteBool("CreatePersonsAutomatically", o.m_bCreatePersonsAutomatically);
    storeWriteBool("PeersAndAbove", o.m_bPeersAndAbove);
    storeWriteBool("FieldDragDropInSelectMode", o.m_bFieldDragDropInSelectMode);
    storeWriteBool("FieldDragDropInFieldsMode", o.m_bFieldDragDropInFieldsMode);
    o.SetDefaultTemplate(o.m_strTemplateName, o.m_nChartPropType);

    storeWriteInt("RecentListCount", o.m_nRecentListCount);
    storeWriteInt("ZTUIStyle", o.m_nUIStyle);
    storeWriteBool("LocalResources", o.m_bLocalResources);
    storeWriteBool("GoToSelectOnInsert", o.m_bGoToSelectOnInsert);
    storeWriteBool("LaunchAnotherProcess", o.m_bLaunchAnotherProcess);

    storeWritePeriod(o.m_dRefreshPeriod);
    storeWriteBool("ZoomWheel", o.m_bZoomWheel);
    storeWriteBool("SMTPLastState", o.m_bSMTPLastState);

    storeWriteBool("CntrlMSOrgChart", o.m_bCntrlMSOrgChart);
    storeWriteBool("FixedWidths", o.m_bFixedWidths);
    storeWriteInt("ArrowStyle", o.m_nArrowStyle);
    storeWriteBool("UseBoxColor", o.m_bUseBoxColor);
    storeWriteInt("ArrowBorderColor", std::int32_t(o.m_nArrowBorderColor));
    storeWriteInt("ArrowFillColor", std::int32_t(o.m_nArrowFillColor));

    SaveSmtp(o);

    storeWriteBool("AddLabel", o.m_bAddLabel);
    storeWriteBool("PosRight", o.m_bPosRight);
    storeWriteInt("LabelType", o.m_nLabelType);
    storeWriteInt("LabelBase", o.m_nLabelBase);
    storeWriteInt("LabelIncrement", o.m_nLabelIncrement);
    if (o.m_pLabelFont)
        zt::platform::writeProfileBinary(storeSection(), QStringLiteral("LabelFont"),
                                         nmLabelFont::WriteRecord(*o.m_pLabelFont));
}

void CZTOptionsStore::LoadSmtp(CZTOptions &o)
{
    const QString text = zt::platform::getProfileString(storeSection(), QStringLiteral("SmtpData"));
    if (!text.isEmpty()) {
        const QByteArray record = SmtpCodecBytes(text.toLatin1());
        o.m_smtp.SetRecord(record);
        if (!o.m_smtp.LastRecordComplete()) {
            const QString note = optionsString(nmOptionsText::kSmtpDataDamaged);
            o.m_loadNotes.append(note);
            qCWarning(lcOptions).noquote() << note;
        }
    }
    if (!o.m_passwords.Load(o.m_smtp))
        o.m_loadNotes.append(o.m_passwords.Note());
}

void CZTOptionsStore::SaveSmtp(CZTOptions &o)
{
    // The record goes to the profile without the password, which is kept apart.
    CSmtpProp stored = o.m_smtp;
    stored.m_strPassword.clear();
    const QByteArray text = SmtpCodecText(stored.Record());
    if (!text.isEmpty())
        zt::platform::writeProfileString(storeSection(), QStringLiteral("SmtpData"),
                                         QString::fromLatin1(text));
    o.m_passwords.Save(o.m_smtp);
}

void CZTOptionsStore::LoadLabelFont(CZTOptions &o)
{
    QByteArray record;
    o.m_pLabelFont = XPtr<CTextStyleProp>(new CTextStyleProp);
    if (zt::platform::getProfileBinary(storeSection(), QStringLiteral("LabelFont"), record) &&
        !record.isEmpty())
        nmLabelFont::ReadRecord(record, *o.m_pLabelFont);
    else
        nmLabelFont::SetDefaults(*o.m_pLabelFont);
}

} // namespace kvx
