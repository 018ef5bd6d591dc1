#pragma once
// CWelcomeHtmlView: the welcome page in a text browser. It builds the page from its template
// (CWelcomePage) in the program's language folder and shows it; it never follows a link
// itself: an "app:" link becomes a numbered command for its command sink (an "app:cmdlink"
// link opens its address in the default web browser), and after such a link the page is
// built again on the next turn of the event loop. Link targets never reach the status bar.

#include <QtWidgets/QTextBrowser>

namespace kvx {

class IAppMiscCallback;
class ILinkLauncher;
class IRecentDocServer;

class CWelcomeHtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CWelcomeHtmlView(QWidget *parent = nullptr);
    ~CWelcomeHtmlView() override;

    void SetTemplateName(const QString &name) { m_templateName = name; }
    const QString &TemplateName() const { return m_templateName; }
    void SetCommandSink(IAppMiscCallback *sink) { m_sink = sink; }
    /// The recent charts; when none is set, the main window's.
    void SetRecentDocServer(IRecentDocServer *server) { m_recent = server; }
    /// Tests put a recording launcher here; null: the desktop's.
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }
    /// The folders of the templates and of the sample charts; by default the installed
    /// share/zentrel/<language>/Welcome and share/zentrel/samples (the sample charts the
    /// build makes and the package ships).
    void SetFolders(const QString &welcomeFolder, const QString &examplesFolder);
    QString WelcomeFolder() const;
    QString ExamplesFolder() const;

    /// Builds the page and shows it; false when the template could not be read (the user is
    /// told and the page is empty).
    bool Rebuild();
    /// The page last built.
    const QString &PageHtml() const { return m_page; }
    /// How many times the page was built.
    int BuildCount() const { return m_builds; }

    /// What a link does: the command (0 for a link of no command) and its argument.
    static int CommandOfLink(const QString &link, QString &argument);
    /// The link as written in the page, from the address the browser gives.
    static QString LinkText(const QUrl &url);

private:
    void onAnchorClicked(const QUrl &url);
    IRecentDocServer *recentServer() const;

    IAppMiscCallback *m_sink = nullptr;
    IRecentDocServer *m_recent = nullptr;
    ILinkLauncher *m_launcher = nullptr;
    QString m_templateName;
    QString m_welcomeFolder;
    QString m_examplesFolder;
    QString m_page;
    bool m_rebuildPending = false;
    int m_builds = 0;
};

} // namespace kvx
