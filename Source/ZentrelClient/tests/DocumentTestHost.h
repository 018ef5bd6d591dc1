#pragma once
// An application host for chart documents without a main window, as the main program's: it
// holds the command line and the start template the documents ask for (none unless set).

#include "Sharvel/App/ZentrelBaseApp.h"
#include "ZentrelClient/Document/DocumentHost.h"

#include <QtCore/QString>

namespace kvx::test {

class CChartFrameTestHost final : public CZentrelBaseApp, public IDocumentHost
{
public:
    CChartAppImpl *HostServices() override { return this; }
    XProject *GetPendingProject() const override { return nullptr; }
    int GetNewChartMode() const override { return 1; }
    const CParamParser *GetRunningCommandLine() const override { return line; }
    QMainWindow *HostMainWindow() const override { return nullptr; }
    void BringHostToFront() override {}
    void AddToRecentFileList(const QString &) override {}
    void SetExitCode(unsigned) override {}
    void OnDocumentsChanged() override {}
    QString GetStartTemplatePath() override { return startTemplate; }

    const CParamParser *line = nullptr;
    QString startTemplate;
};

} // namespace kvx::test
