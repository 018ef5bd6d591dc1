#pragma once
// CTCFileNameBuilder: the naming of the backups a project gets before a tracked change. The
// backups live in the folder "Backups" under the user's chart folder and carry the project's
// name: the file name of its stored path without folder and extension or, for a project never
// saved, the last path component of its title. A title holding "/" or ".." therefore never
// puts a backup outside that folder, and a title with no last component names no backup.
// The base class builds no file name; the backuper (TrackChangesBackuper.h) does.

#include <QtCore/QString>

namespace kvx {

class XChProject;

class CTCFileNameBuilder
{
public:
    /// The text id of the backup folder's name.
    static constexpr unsigned int kBackupFolderTextId = 12390;

    /// Holds `project` (not owned, not counted; may be null).
    explicit CTCFileNameBuilder(XChProject *project);
    CTCFileNameBuilder(const CTCFileNameBuilder &) = default;
    CTCFileNameBuilder &operator=(const CTCFileNameBuilder &) = default;
    virtual ~CTCFileNameBuilder();

    /// The backup folder (without a trailing "/"), made when missing: true. False when there
    /// is no chart folder (`folder` unchanged) or the backup folder cannot be made (`folder`
    /// is then the chart folder).
    virtual bool GetDirectory(QString &folder);
    /// Answers false: the base class builds no name.
    virtual bool BuildFileName(QString &path, QString *unused);

    /// The localised name of the backup folder.
    static QString GetTrackChangesFolderName();

protected:
    /// The name backups of this project carry; false without a project or a name.
    bool GetProjectName(QString &name);

    XChProject *m_project;
};

} // namespace kvx
