#pragma once
// Report::PredefinedReportCache: the predefined reports of the user's "Reports" folder (the
// chart folder's, GetReportsFolder): every "*.ztxr" file directly in it whose document has a
// report element with a non-empty name, kept by that name (compared exactly) with the
// document as the XML parser writes it back. Of two files of one name the one listed later
// wins. A file that is not XML, is above 4 MB, nests deeper than 64 elements, or is no plain
// file is skipped; no definition reaches the network or another file. The folder is read
// when the cache is made and at each Update; nothing watches it.

#include "Panovex/Reports/IPredefinedReportCache.h"

#include <map>

namespace Report {

class PredefinedReportCache : public IPredefinedReportCache
{
public:
    /// The cache of the user's reports folder.
    PredefinedReportCache();
    /// The cache of `folder` (the program's own start-up uses the user's folder).
    explicit PredefinedReportCache(const QString &folder);

    bool IsReportExist(const QString &name) const override;
    QString GetDataByName(const QString &name) const override;
    void EnumerateAvailableReports(IReportEnumerator *enumerator) const override;
    void Update() override;

    /// The folder read.
    const QString &Folder() const { return m_folder; }
    /// Reads the file at `path`: the report's name into `name` and the document's text into
    /// `text`, each left untouched when it cannot be had.
    static void Read(const QString &path, QString &name, QString &text);
    /// The same for a file's bytes.
    static void ReadBytes(const QByteArray &bytes, QString &name, QString &text);

protected:
    void RescanReports();

private:
    QString m_folder;
    std::map<QString, QString> m_reports;
};

} // namespace Report
