#pragma once
// CAppDataFiles: the application's files outside the charts: the stored-task database in the
// user's application-data folder (made on first use from the empty one the program ships,
// the most recent earlier release's tasks taken over once), the predefined fields file kept
// as new as the installed one, and the program's template and chart folders.

#include <QtCore/QString>

#include <memory>

namespace kvx {

class CTaskDatabase;
class CZTDocManager;

class CAppDataFiles
{
public:
    /// The current format's database and the name earlier releases gave theirs.
    static constexpr const char *kTaskDatabaseName = "Zentrel10.mdb";
    static constexpr const char *kOldTaskDatabaseName = "Zentrel.mdb";
    /// The empty database's SQL text in the program's data folder.
    static constexpr const char *kTaskDatabaseSchema = "Zentrel10.sql";
    static constexpr const char *kPredefinedFields = "predefinedfields.xml";

    CAppDataFiles();
    ~CAppDataFiles();

    /// The task database, opened on first use; null (after its message) when it cannot be
    /// had: the shipped empty database missing (591), the folder or the file not made, the
    /// file damaged (left as it is). A later call tries again.
    CTaskDatabase *GetTaskDatabase();
    /// Releases the task database (the application's exit).
    void ReleaseTaskDatabase();
    /// The path of the user's task database; empty without an application-data folder.
    static QString TaskDatabasePath();

    /// Copies the installed predefined fields over the user's copy when that is missing or
    /// older than the installed file (by its last write or its creation).
    static void EnsurePredefinedFields();
    /// Registers the program's file types (the template type among them) with the user's
    /// desktop through the document manager; a registration that is as it was writes nothing.
    /// False when a file could not be written.
    static bool RegisterTemplateFileType(CZTDocManager *documents);
    /// The program's "Templates" and "Charts" folders (each with a trailing "/") when both
    /// exist; else false and both empty.
    static bool GetProgramTemplateFolders(QString &templates, QString &charts);

private:
    void TakeOverEarlierRelease();

    std::unique_ptr<CTaskDatabase> m_pTaskDatabase;
};

} // namespace kvx
