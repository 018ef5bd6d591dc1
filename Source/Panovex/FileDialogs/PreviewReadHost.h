#pragma once
// CPreviewReadHost: the host a preview's worker opens chart and template files with. It
// answers the readers' stop question (IsReaderAborted) from the read's own cancel token and
// passes every other question to the application, so that a preview's read stops when the
// user moves on without touching the abort request other readers of the application watch.
// The host lives on the worker for one read; the projects it opens are released before it.

#include "Panovex/FileDialogs/PreviewToken.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

class CPreviewReadHost final : public XChartApp, public XBacking
{
public:
    /// `app` may be null: a host without the application's services that still stops.
    CPreviewReadHost(XChartApp *app, PreviewTokenPtr token);

    bool IsCancelled() const { return m_token && m_token->IsCancelled(); }

    // ---- XIFHolder ----
    XLocaleInfo *getLocaleInfo() override;
    XRichText *getRichText() override;
    XBacking *getBacking() override { return this; }
    XNotify *getNotify() override;
    XChartApp *getApp() override { return this; }
    XUserInfo *getUserInfo() override;
    void getCmdLinePswd(QByteArray &out) override;
    bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType type) override;

    // ---- XBacking: the application's answers, the stop question from the token ----
    int GetHostKind() const override;
    std::uint64_t GetHostId() const override;
    bool GetTemplatesPath(int templateType, QString &out) const override;
    std::uint32_t GetTemplatesBkColor() const override;
    bool IsAutoDeletePerson() const override;
    bool IsAutoCreatePerson() const override;
    void SetAutoCreatePerson(bool create) override;
    bool IsReaderAborted() const override { return IsCancelled(); }
    void ConvertReports(XProject *project, XVariant &value) override;
    void ConvertReports(XProject *project, XVariant &value,
                        expression::IFieldMap *fieldMap) override;
    void ConvertBoxLayout(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                          bool toVersion6) override;
    /// The application's picture, unless the read was cancelled (nothing drawn then).
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override;
    void GetParamList(int kind, std::vector<std::pair<int, int>> &out) const override;

    // ---- XChartApp: the application's answers ----
    IReportsManager *GetReportsManager() override;
    XProjectCompletion *GetProjectCompletion() override;
    void *getMainWnd() override;
    bool GetAppAutoCreatePerson() override;
    Report::IPredefinedReportCache *GetReportCacheHolder() override;
    IReportsManager *getIReportsManager() override;
    bool GetLinkHelperIface(ILinkOpenerHelper **out) override;
    bool UpdatePIDsByRunningParams(XProject *project) const override;
    bool GetRunningParams(const CmdLineParams **out) const override;
    zt::platform::NamedMutex *GetTemplateReadingMutex() override;
    bool IsAbort() const override { return IsCancelled(); }
    void ShowHelp(int helpId) override;
    QString GetDefaultTemplate(int &kind) override;
    QString GetTemplateFromWizard() const override;
    int GetSaveSettingsFlags() override;
    QString ReadPublishOptionFromRegistry(const QString &name) override;

private:
    XBacking *appBacking() const;

    XChartApp *m_app;
    PreviewTokenPtr m_token;
};

} // namespace kvx
