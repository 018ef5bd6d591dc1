#pragma once
// CWelcomeExamplesDlg: the sample charts dialog, "WelcomeExamples.html" in a welcome page
// view in the area of its frame, its links going straight to the application's command sink,
// and a Close button.

#include "Panovex/Dialogs/ZTDialog.h"

namespace kvx {

class CWelcomeHtmlView;
class IAppMiscCallback;

class CWelcomeExamplesDlg : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 6698;
    static constexpr int kFrameId = 6744;
    static constexpr int kViewId = 6745;
    static constexpr int kHelpId = 410;

    CWelcomeExamplesDlg(QWidget *parent, IAppMiscCallback *sink);
    ~CWelcomeExamplesDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// The view; made when the dialog starts.
    CWelcomeHtmlView *View() const { return m_view; }
    /// Tests show their own folders; by default the installed ones.
    void SetFolders(const QString &welcomeFolder, const QString &examplesFolder);

protected:
    void OnInitDialog() override;

private:
    CWelcomeHtmlView *m_view = nullptr;
    IAppMiscCallback *m_sink;
    QString m_welcomeFolder;
    QString m_examplesFolder;
};

} // namespace kvx
