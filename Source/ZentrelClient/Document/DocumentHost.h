#pragma once
// IDocumentHost: what the chart documents and their template ask of the application that
// holds them: the application services, the project a new document takes over, the mode of a
// new chart, the command line while it runs, the main window, the recent-file list, the exit
// code, and the notice that the documents changed. The application object implements it.

#include <QtCore/QString>

class QMainWindow;

namespace kvx {

class CParamParser;
class CChartAppImpl;
class XProject;

class IDocumentHost
{
public:
    /// The application services the projects are made with.
    virtual CChartAppImpl *HostServices() = 0;
    /// The project the next new document takes over; null for none.
    virtual XProject *GetPendingProject() const = 0;
    /// How the next new chart is made (1 an empty chart).
    virtual int GetNewChartMode() const = 0;
    /// The command line while it runs; null otherwise.
    virtual const CParamParser *GetRunningCommandLine() const = 0;
    /// The main window the documents' frames live in; null without one.
    virtual QMainWindow *HostMainWindow() const = 0;
    /// The splash banner goes and the main window comes to the front (before a message).
    virtual void BringHostToFront() = 0;
    virtual void AddToRecentFileList(const QString &path) = 0;
    /// The process's exit code becomes `code`.
    virtual void SetExitCode(unsigned code) = 0;
    /// The open documents or their frames changed.
    virtual void OnDocumentsChanged() = 0;
    /// The template a new blank chart starts from (by the options' "ChartPropType"); empty
    /// for none.
    virtual QString GetStartTemplatePath() { return {}; }
    /// The options' "ChartPropType": 1 the current chart's template, 2 the named one, else 0.
    virtual int GetStartTemplateKind() const { return 0; }

protected:
    ~IDocumentHost() = default;
};

} // namespace kvx
