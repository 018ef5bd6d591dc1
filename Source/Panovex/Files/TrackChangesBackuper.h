#pragma once
// CTrackChangesBackuper: keeps a copy of a project in its present state before a tracked
// change. The copy goes to the backup folder as <name>_<yyyymmdd>.ztx for the first one of a
// day and <name>_<yyyymmdd>_<n>.ztx after it, n one more than the largest counter found
// (counters of eight or more characters are not counters); the unnumbered name is used again
// once its file is gone. Anything of that name, a folder too, counts as taken. Without a
// backup folder the user chooses the place in a save dialog.

#include "Panovex/Files/TCFileNameBuilder.h"

namespace kvx {

class CTrackChangesBackuper : public CTCFileNameBuilder
{
public:
    static constexpr unsigned int kSaveAsTitleTextId = 61441;
    static constexpr unsigned int kChartFilterTextId = 12464;

    explicit CTrackChangesBackuper(XChProject *project);
    ~CTrackChangesBackuper() override;

    /// The path of the next backup (see above), or the place the user chose; false when no
    /// name can be built.
    bool BuildFileName(QString &path, QString *unused) override;
    /// Saves the project under the name built: true when it was built and the save succeeded.
    bool Backup();

protected:
    /// The current local date and time as an automation date (days since 30 December 1899).
    virtual double CurrentDate() const;

private:
    /// The current local date as eight digits, year, month and day.
    QString GetDateStamp() const;
    /// A save dialog preset with the proposed name in `path`; true when the user confirmed,
    /// `path` then holding the choice.
    bool GetCustomDirectory(QString &path);
};

} // namespace kvx
