#include "ZentrelClient/App/ZTOptions.h"

#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/App/LabelFontRecord.h"
#include "ZentrelClient/App/ZTOptionsStore.h"

namespace kvx {
namespace {

QString optionsSection()
{
    return QString::fromLatin1(CZTOptions::kSection);
}

bool optionsCopyText(const QString &from, QString *to)
{
    if (!to)
        return false;
    *to = from;
    return true;
}

} // namespace

CZTOptions::CZTOptions()
    : m_pLabelFont(new CTextStyleProp)
{
}

CZTOptions::~CZTOptions() = default;

void CZTOptions::SetOptimizeLayoutMode(bool on)
{
    m_bOptimizeLayoutMode = on;
    SaveOptions();
}

void CZTOptions::SetLocalResources(bool on)
{
    m_bLocalResources = on;
    SaveOptions();
}

void CZTOptions::LoadOptions()
{
    CZTOptionsStore::Load(*this);
}

void CZTOptions::SaveOptions()
{
    if (IsSavingHeld())
        return;
    CZTOptionsStore::Save(*this);
    NotifyOtherInstances();
}

void CZTOptions::SetDefaultTemplate(const QString &name, int kind)
{
    zt::platform::writeProfileInt(optionsSection(), QStringLiteral("ChartPropType"), kind);
    zt::platform::writeProfileString(optionsSection(), QStringLiteral("TemplateName"), name);
    m_nChartPropType = kind;
    m_strTemplateName = name;
}

void CZTOptions::GetDefaultTemplate(QString &name, int &kind) const
{
    kind = zt::platform::getProfileInt(optionsSection(), QStringLiteral("ChartPropType"), 0);
    name = zt::platform::getProfileString(optionsSection(), QStringLiteral("TemplateName"));
}

void CZTOptions::SetTemplateName(const QString &name)
{
    if (name.isEmpty())
        return;
    m_strTemplateName = name;
    SaveOptions();
}

void CZTOptions::SetChartPropType(int kind)
{
    m_nChartPropType = kind;
    SaveOptions();
}

void CZTOptions::SetGoToSelectOnInsert(bool on)
{
    m_bGoToSelectOnInsert = on;
    SaveOptions();
}

void CZTOptions::SetLaunchAnotherProcess(bool on)
{
    m_bLaunchAnotherProcess = on;
    SaveOptions();
}

void CZTOptions::SetFieldDragDropInSelectMode(bool on)
{
    m_bFieldDragDropInSelectMode = on;
    SaveOptions();
}

void CZTOptions::SetFieldDragDropInFieldsMode(bool on)
{
    m_bFieldDragDropInFieldsMode = on;
    SaveOptions();
}

void CZTOptions::SetOpenLastProjectOnStart(bool on)
{
    m_bPreventOpenDocument = !on;
    SaveOptions();
}

void CZTOptions::SetRecentListCount(int count)
{
    m_nRecentListCount = count;
    s_nRecentFileMenuItemCount = count;
    SaveOptions();
}

void CZTOptions::SetArrowStyle(int style)
{
    if (style == m_nArrowStyle)
        return;
    m_nArrowStyle = style;
    SaveOptions();
}

void CZTOptions::SetUIStyle(int style)
{
    if (style != m_nUIStyle)
        m_nUIStyle = style;
    SaveOptions();
}

void CZTOptions::SetCreatePersonsAutomatically(bool on, bool save)
{
    m_bCreatePersonsAutomatically = on;
    if (save)
        SaveOptions();
}

void CZTOptions::SetOfficeAddin(int app, bool on)
{
    if (app >= 0 && app < kOfficeApps)
        m_officeAddins[std::size_t(app)] = on;
}

bool CZTOptions::GetOfficeAddin(int app) const
{
    return app >= 0 && app < kOfficeApps && m_officeAddins[std::size_t(app)];
}

std::uint32_t CZTOptions::GetArrowFillColor() const
{
    return m_bUseBoxColor ? kOpaqueBlack : m_nArrowFillColor;
}

std::uint32_t CZTOptions::GetArrowBorderColor() const
{
    return m_bUseBoxColor ? kOpaqueBlack : m_nArrowBorderColor;
}

bool CZTOptions::GetMailSenderName(QString *out) const
{
    return optionsCopyText(m_smtp.m_strSenderName, out);
}

bool CZTOptions::SetMailSenderName(const QString *value)
{
    return value && optionsCopyText(*value, &m_smtp.m_strSenderName);
}

bool CZTOptions::GetMailAddress(QString *out) const
{
    return optionsCopyText(m_smtp.m_strEmailAddress, out);
}

bool CZTOptions::SetMailAddress(const QString *value)
{
    return value && optionsCopyText(*value, &m_smtp.m_strEmailAddress);
}

bool CZTOptions::GetMailServer(QString *out) const
{
    return optionsCopyText(m_smtp.m_strServer, out);
}

bool CZTOptions::SetMailServer(const QString *value)
{
    return value && optionsCopyText(*value, &m_smtp.m_strServer);
}

bool CZTOptions::GetMailUserName(QString *out) const
{
    return optionsCopyText(m_smtp.m_strUserName, out);
}

bool CZTOptions::SetMailUserName(const QString *value)
{
    return value && optionsCopyText(*value, &m_smtp.m_strUserName);
}

bool CZTOptions::GetMailPassword(QString *out) const
{
    return optionsCopyText(m_smtp.m_strPassword, out);
}

bool CZTOptions::SetMailPassword(const QString *value)
{
    return value && optionsCopyText(*value, &m_smtp.m_strPassword);
}

} // namespace kvx
