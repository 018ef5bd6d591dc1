#pragma once
// CRecentFileList: the program's list of recently used chart files, most recent first, at most
// kMaxEntries. It lives in the application profile (section "Recent File List", entries
// "File1" to "File10") and is written there at every change, so a run that ends abruptly
// still leaves the list as it was last seen. A file named again moves to the top; names are
// compared as the file system would (case-sensitive here).

#include "Sharvel/Frame/RecentDocServer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace kvx {

class CRecentFileList : public IRecentDocServer
{
public:
    static constexpr const char *kSection = "Recent File List";
    static constexpr const char *kEntryFormat = "File%d";
    static constexpr int kMaxEntries = 10;

    /// `open` opens a listed file (the application's open); may be empty.
    explicit CRecentFileList(std::function<void(const QString &)> open = {});

    /// Reads the list from the profile again (what was there before is dropped).
    void ReadList();
    /// Puts `path` at the top and writes the list; an empty path changes nothing.
    void Add(const QString &path);
    /// Takes `path` off the list and writes the list; false when it is empty or not listed.
    bool Remove(const QString &path);
    const QStringList &Files() const { return m_files; }
    /// How many entries the menus and pages show (the options' count; 0 or less shows none).
    void SetShownCount(int count) { m_nShown = count; }

    // ---- IRecentDocServer ----
    /// The entries shown: the list, cut to the shown count.
    int GetRecentDocCount() const override
    {
        return qBound(0, m_nShown, static_cast<int>(m_files.size()));
    }
    QString GetRecentDocPath(int index) const override;
    void OpenRecentDoc(int index) override;

private:
    void WriteList() const;

    QStringList m_files;
    std::function<void(const QString &)> m_open;
    int m_nShown = kMaxEntries;
};

} // namespace kvx
