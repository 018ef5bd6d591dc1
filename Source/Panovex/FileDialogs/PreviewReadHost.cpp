#include "Panovex/FileDialogs/PreviewReadHost.h"

#include <utility>

namespace kvx {

CPreviewReadHost::CPreviewReadHost(XChartApp *app, PreviewTokenPtr token)
    : m_app(app)
    , m_token(std::move(token))
{}

XBacking *CPreviewReadHost::appBacking() const
{
    return m_app ? m_app->getBacking() : nullptr;
}

XLocaleInfo *CPreviewReadHost::getLocaleInfo()
{
    return m_app ? m_app->getLocaleInfo() : nullptr;
}

XRichText *CPreviewReadHost::getRichText()
{
    return m_app ? m_app->getRichText() : nullptr;
}

XNotify *CPreviewReadHost::getNotify()
{
    return m_app ? m_app->getNotify() : nullptr;
}

XUserInfo *CPreviewReadHost::getUserInfo()
{
    return m_app ? m_app->getUserInfo() : nullptr;
}

void CPreviewReadHost::getCmdLinePswd(QByteArray &out)
{
    if (m_app)
        m_app->getCmdLinePswd(out);
    else
        out.clear();
}

bool CPreviewReadHost::runPswdDialog(IDecryptor *, EPswdDialogType)
{
    // A preview never asks for a password: a protected file simply shows nothing.
    return false;
}

int CPreviewReadHost::GetHostKind() const
{
    XBacking *backing = appBacking();
    return backing ? backing->GetHostKind() : 2;
}

std::uint64_t CPreviewReadHost::GetHostId() const
{
    XBacking *backing = appBacking();
    return backing ? backing->GetHostId() : XBacking::GetHostId();
}

bool CPreviewReadHost::GetTemplatesPath(int templateType, QString &out) const
{
    XBacking *backing = appBacking();
    return backing && backing->GetTemplatesPath(templateType, out);
}

std::uint32_t CPreviewReadHost::GetTemplatesBkColor() const
{
    XBacking *backing = appBacking();
    return backing ? backing->GetTemplatesBkColor() : XBacking::GetTemplatesBkColor();
}

bool CPreviewReadHost::IsAutoDeletePerson() const
{
    XBacking *backing = appBacking();
    return backing && backing->IsAutoDeletePerson();
}

bool CPreviewReadHost::IsAutoCreatePerson() const
{
    XBacking *backing = appBacking();
    return !backing || backing->IsAutoCreatePerson();
}

void CPreviewReadHost::SetAutoCreatePerson(bool create)
{
    if (XBacking *backing = appBacking())
        backing->SetAutoCreatePerson(create);
}

void CPreviewReadHost::ConvertReports(XProject *project, XVariant &value)
{
    if (XBacking *backing = appBacking())
        backing->ConvertReports(project, value);
}

void CPreviewReadHost::ConvertReports(XProject *project, XVariant &value,
                                      expression::IFieldMap *fieldMap)
{
    if (XBacking *backing = appBacking())
        backing->ConvertReports(project, value, fieldMap);
}

void CPreviewReadHost::ConvertBoxLayout(kvxls::ILSBoxLayout *layout5,
                                        kvxl6::ILSBoxLayout *layout6, bool toVersion6)
{
    if (XBacking *backing = appBacking())
        backing->ConvertBoxLayout(layout5, layout6, toVersion6);
}

int CPreviewReadHost::GetPreview(void *buffer, long &length, int &width, int &height,
                                 XObj *subject) const
{
    XBacking *backing = appBacking();
    if (!backing || IsCancelled())
        return 0;
    return backing->GetPreview(buffer, length, width, height, subject);
}

void CPreviewReadHost::GetParamList(int kind, std::vector<std::pair<int, int>> &out) const
{
    if (XBacking *backing = appBacking())
        backing->GetParamList(kind, out);
}

IReportsManager *CPreviewReadHost::GetReportsManager()
{
    return m_app ? m_app->GetReportsManager() : nullptr;
}

XProjectCompletion *CPreviewReadHost::GetProjectCompletion()
{
    return m_app ? m_app->GetProjectCompletion() : nullptr;
}

void *CPreviewReadHost::getMainWnd()
{
    return m_app ? m_app->getMainWnd() : nullptr;
}

bool CPreviewReadHost::GetAppAutoCreatePerson()
{
    return !m_app || m_app->GetAppAutoCreatePerson();
}

Report::IPredefinedReportCache *CPreviewReadHost::GetReportCacheHolder()
{
    return m_app ? m_app->GetReportCacheHolder() : nullptr;
}

IReportsManager *CPreviewReadHost::getIReportsManager()
{
    return m_app ? m_app->getIReportsManager() : nullptr;
}

bool CPreviewReadHost::GetLinkHelperIface(ILinkOpenerHelper **out)
{
    return m_app ? m_app->GetLinkHelperIface(out) : XChartApp::GetLinkHelperIface(out);
}

bool CPreviewReadHost::UpdatePIDsByRunningParams(XProject *project) const
{
    return m_app && m_app->UpdatePIDsByRunningParams(project);
}

bool CPreviewReadHost::GetRunningParams(const CmdLineParams **out) const
{
    return m_app ? m_app->GetRunningParams(out) : XChartApp::GetRunningParams(out);
}

zt::platform::NamedMutex *CPreviewReadHost::GetTemplateReadingMutex()
{
    return m_app ? m_app->GetTemplateReadingMutex() : nullptr;
}

void CPreviewReadHost::ShowHelp(int helpId)
{
    if (m_app)
        m_app->ShowHelp(helpId);
}

QString CPreviewReadHost::GetDefaultTemplate(int &kind)
{
    return m_app ? m_app->GetDefaultTemplate(kind) : XChartApp::GetDefaultTemplate(kind);
}

QString CPreviewReadHost::GetTemplateFromWizard() const
{
    return m_app ? m_app->GetTemplateFromWizard() : QString();
}

int CPreviewReadHost::GetSaveSettingsFlags()
{
    return m_app ? m_app->GetSaveSettingsFlags() : -1;
}

QString CPreviewReadHost::ReadPublishOptionFromRegistry(const QString &name)
{
    return m_app ? m_app->ReadPublishOptionFromRegistry(name) : QString();
}

} // namespace kvx
