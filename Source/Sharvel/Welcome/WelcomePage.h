#pragma once
// CWelcomePage: builds the welcome page from a template of ours (UTF-8, Qt's rich-text
// subset). The template language: "%WelcomeDir%" and the link placeholders ("%Support%",
// "%Tour%", ...) give the welcome folder and the web addresses of their links; a block
// between "<EXAMPLE>" and "</EXAMPLE>" is repeated for the sample charts, two to a row when it
// holds "%Filepath1%"; a block between "<RECENT_LIST>" and "</RECENT_LIST>" is repeated for
// the recent charts; "images/" and "videos/" become file addresses under the welcome folder.
// In a block, "%Filepath%" and "%Filepathname%" give the chart's path and "%FileTitle%" its
// title, script-escaped, and "%FileTitleName%" the title escaped for display. Every inserted
// text is HTML-escaped, so no name of a file or folder becomes markup.

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace kvx {

class IRecentDocServer;

namespace Utils {
class CBufferReader;
}

class CWelcomePage
{
public:
    /// A sample or recent chart: its path and the title shown.
    using Entry = std::pair<QString, QString>;

    CWelcomePage(QString welcomeFolder, QString examplesFolder, IRecentDocServer *recent);

    /// The page of the template `name` in the welcome folder. False, with `error` set and an
    /// empty page, when the template cannot be read; a template that yields nothing gives
    /// the fallback page.
    bool Build(const QString &name, QString &page, QString &error) const;

    /// The sample charts of the examples folder: the chart files whose fifth summary text
    /// holds "example10".
    std::vector<Entry> Examples() const;
    /// The recent charts of the server, unused slots left out.
    std::vector<Entry> RecentCharts() const;

private:
    int scanStretch(Utils::CBufferReader &reader, QString &stretch) const;
    QString placeholderAt(Utils::CBufferReader &reader, bool &matched) const;
    QString expandExamples(const QString &body) const;
    QString expandRecent(const QString &body) const;

    QString m_welcomeFolder;
    QString m_examplesFolder;
    IRecentDocServer *m_recent;
};

} // namespace kvx
