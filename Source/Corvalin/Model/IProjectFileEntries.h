#pragma once

// The project's own load and save operations (XProject::OpenFile, ReadFrom, SaveTo,
// SaveToFile, ApplyDownloadSettings) reach the serializer registry, the file byte sources and
// the image manager's download settings through this interface: those live above the
// project. The engine's boundary installs its implementation while the library loads; until
// one is installed the operations answer 10 (a failure) and change nothing.

class QString;
class XReadBytes;
class XSaveBytes;

namespace kvx {

class XChProject;
class XProject;
class XSaveChoice;

class IProjectFileEntries
{
public:
    /// Reads `project` (already emptied, inside the caller's batch) from `source` with the
    /// reader that `fileType` and `extension` (null or with its dot) reach; answers the
    /// project's recorded result (106 when no reader took the data).
    virtual int ReadSource(XChProject *project, XReadBytes *source, int fileType,
                           const wchar_t *extension) = 0;
    /// The project's ReadFrom (`source` not null): reads the bytes of `source` into a new
    /// project of the same host first, and only when that read succeeds empties `project` and
    /// reads them into it. A failed read leaves `project` and its undo history as they were:
    /// the failure is the outcome of one empty step (inside a caller's step it stays pending
    /// and decides that step). Answers the result.
    virtual int ReadKeeping(XChProject *project, XReadBytes *source, int fileType,
                            const wchar_t *extension) = 0;
    /// Opens the file `path` (not empty) as a byte source and hands it to the project's
    /// ReadFrom (with `keepOnFailure`; without it, to ReadIntoNewProject) with the path's
    /// extension. When the file cannot be opened or read: a success becomes 104, the source's
    /// error word becomes the thread's last system error and the result is recorded on the
    /// project (not forced). Answers the result.
    virtual int ReadFile(XChProject *project, const QString &path, int fileType,
                         bool keepOnFailure) = 0;
    /// XSaveProject.
    virtual int Save(XSaveChoice *choice, XSaveBytes *sink, bool discardHistory, int fileType,
                     int saveFlags, const wchar_t *extension) = 0;
    /// XSaveProjectFile.
    virtual int SaveFile(XSaveChoice *choice, const wchar_t *path, int fileType,
                         bool discardHistory) = 0;
    /// The project's download settings to its own image manager.
    virtual void ApplyDownloadSettings(XProject *project) = 0;

protected:
    ~IProjectFileEntries() = default;
};

/// Installs the entries (null removes them; not owned, they must outlive their use); answers
/// the ones installed before.
IProjectFileEntries *InstallProjectFileEntries(IProjectFileEntries *entries);
/// The installed entries, or null.
IProjectFileEntries *ProjectFileEntries();

} // namespace kvx
