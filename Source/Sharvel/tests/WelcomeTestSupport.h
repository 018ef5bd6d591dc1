#pragma once
// What the welcome page's tests share: a recording command sink, recent-document server and
// link launcher, template folders of the test's own, and sample charts written by the engine
// with their fifth summary text set through the project's command.

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include <cstdio>
#include "Corvalin/Styles/ProjectStyle.h"
#include "DocTestSupport.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Welcome/AppMiscCallback.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Services/ILinkLauncher.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <utility>
#include <vector>

namespace kvx::test {

class CRecordingSink final : public IAppMiscCallback
{
public:
    void OnAppCommand(int command, const wchar_t *argument) override
    {
        commands.emplace_back(command, QString::fromWCharArray(argument));
    }
    void SetModalState(bool on) override { modal.push_back(on); }
    std::vector<std::pair<int, QString>> commands;
    std::vector<bool> modal;
};

class CRecordingRecentServer final : public IRecentDocServer
{
public:
    int GetRecentDocCount() const override { return int(paths.size()); }
    QString GetRecentDocPath(int index) const override
    {
        return index >= 0 && index < int(paths.size()) ? paths[std::size_t(index)] : QString();
    }
    void OpenRecentDoc(int index) override { opened.push_back(index); }
    QStringList paths;
    std::vector<int> opened;
};

class CWelcomeLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url.toString());
        return true;
    }
    QStringList opened;
};

/// A welcome folder and an examples folder of the test.
struct CWelcomeFolders
{
    QString root = zt::test::makeTempFolder(QStringLiteral("welcome"));
    QString welcome = root + QStringLiteral("/en/Welcome");
    QString charts = root + QStringLiteral("/Charts");

    CWelcomeFolders()
    {
        QDir().mkpath(welcome);
        QDir().mkpath(charts);
    }
    void put(const QString &name, const QByteArray &text) const
    {
        zt::test::writeFile(welcome + QLatin1Char('/') + name, text);
    }
};

/// A chart of a generated organisation saved by the engine at `path`, its fifth summary text
/// `text5` set by the project's command.
inline bool saveSampleChart(CDocTestApp &app, const QString &path, const QString &text5)
{
    CTestChartDocument document(app);
    if (!document.Generate(4))
        return false;
    CProject *project = document.Project();
    XPropAuto<CProjectStyleProp> texts(CProjectStyle::mText5);
    texts.m_text5.SetText(text5);
    if (project->ExecuteCommand(XCommand(static_cast<XChProject *>(project), &texts)) != 0)
        return false;
    return XSaveProjectFile(static_cast<XChProject *>(project), path.toStdWString().c_str(),
                            ftCurrentChart, false) == 0;
}

} // namespace kvx::test
