// Feeds arbitrary bytes as the user's stored-task database file to the database layer
// (CTaskDatabase). Checks what its callers rely on: opening never makes or changes a file it
// cannot use (the bytes stay as they were), and a database that opens answers each task its
// lists hold by the same record through its id; the parameters of every task read as text,
// bytes and number without harm.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "ZentrelClient/App/TaskDatabase.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>

namespace {

void taskDatabaseFuzzApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "TaskDatabaseFuzzer";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives as long as the process
}

QByteArray taskDatabaseFuzzBytes(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    taskDatabaseFuzzApplication();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tasks.mdb"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return 0;
    }
    {
        kvx::CTaskDatabase database;
        QString why;
        const kvx::CTaskDatabase::EOpen opened = database.Open(path, QString(), &why);
        if (opened != kvx::CTaskDatabase::EOpen::Opened) {
            ZT_FUZZ_REQUIRE(!why.isEmpty());
            ZT_FUZZ_REQUIRE(taskDatabaseFuzzBytes(path) == bytes);
        } else {
            for (int kind : {0, 2, 8, 11, 20}) {
                for (const kvx::STaskRecord &task : database.ListShortcuts(kind)) {
                    ZT_FUZZ_REQUIRE(task.kind == kind);
                    const std::optional<kvx::STaskRecord> again = database.GetShortcut(task.id);
                    ZT_FUZZ_REQUIRE(again.has_value());
                    ZT_FUZZ_REQUIRE(again->chartPath == task.chartPath);
                    ZT_FUZZ_REQUIRE(again->secondPath == task.secondPath);
                    for (int number : {1098, 1099, 1234}) {
                        (void)database.ReadText(task.id, number);
                        (void)database.ReadBytes(task.id, number);
                        (void)database.ReadNumber(task.id, number);
                    }
                }
            }
        }
    }
    QFile::remove(path);
    return 0;
}
