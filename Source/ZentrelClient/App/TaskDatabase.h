#pragma once
// CTaskDatabase: the stored-task database, a SQLite file (through QtSql) of the tasks the
// scheduler and the command line run ("-s n") and their parameters by task and number, as
// text or bytes. A missing file is made from the empty database's SQL text the program ships
// (share/zentrel/Zentrel10.sql), written beside the file and moved into place in one step,
// never over a file that exists; a file that is not such a database is reported and left as
// it is. Every statement binds its values.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kvx {

/// A stored task: its id, the chart (or import source) and second paths, the adapter's name
/// and its kind (an import 0, a publish target 1 to 99, an export of chart data 11).
struct STaskRecord
{
    std::int32_t id = 0;
    QString chartPath;
    QString secondPath;
    QString adapterName;
    std::int16_t kind = 0;
};

class CTaskDatabase
{
public:
    enum class EOpen {
        Opened,
        Damaged,  ///< the file is no task database (or cannot be read); left as it is
        NotMade,  ///< the file was missing and could not be made
    };

    CTaskDatabase();
    ~CTaskDatabase();
    CTaskDatabase(const CTaskDatabase &) = delete;
    CTaskDatabase &operator=(const CTaskDatabase &) = delete;

    /// Opens the database `path`; when it does not exist and `schemaFile` is given, makes it
    /// from that SQL text first. `why` says what failed.
    EOpen Open(const QString &path, const QString &schemaFile = {}, QString *why = nullptr);
    bool IsOpen() const { return m_bOpen; }
    const QString &Path() const { return m_strPath; }

    /// The task `id`; none when there is no such task or the read fails.
    std::optional<STaskRecord> GetShortcut(std::int32_t id) const;
    /// The tasks of `kind`, by id.
    std::vector<STaskRecord> ListShortcuts(int kind) const;
    /// Adds or replaces a task (by its id); false when the write fails.
    bool PutShortcut(const STaskRecord &record);

    /// Task parameter `number` of task `task`: as text; as bytes; as a number (the text read
    /// as a decimal, 0 when it is none). None when the task has no such parameter.
    std::optional<QString> ReadText(std::int32_t task, int number) const;
    std::optional<QByteArray> ReadBytes(std::int32_t task, int number) const;
    std::optional<std::int32_t> ReadNumber(std::int32_t task, int number) const;
    /// Writes a parameter as text or as bytes.
    bool WriteText(std::int32_t task, int number, const QString &value);
    bool WriteBytes(std::int32_t task, int number, const QByteArray &value);

    /// Takes the tasks and parameters of `older` over (those it has replace ours), in one
    /// transaction; false when it fails (then nothing was taken).
    bool TakeOver(const CTaskDatabase &older);

private:
    EOpen Make(const QString &path, const QString &schemaFile, QString *why);
    bool Check(QString *why) const;
    void Close();

    QString m_strConnection;
    QString m_strPath;
    bool m_bOpen = false;
};

} // namespace kvx
