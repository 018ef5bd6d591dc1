#include "ZentrelClient/App/TaskDatabase.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace kvx {
namespace {

QAtomicInt taskDatabaseConnections;

const char *const kSqlDriver = "QSQLITE";

STaskRecord taskRecordOf(const QSqlQuery &query)
{
    STaskRecord record;
    record.id = std::int32_t(query.value(0).toLongLong());
    record.chartPath = query.value(1).toString();
    record.secondPath = query.value(2).toString();
    record.adapterName = query.value(3).toString();
    record.kind = std::int16_t(query.value(4).toInt());
    return record;
}

/// The statements of an SQL text: each ends with ";" at a line's end; "--" lines are notes.
QStringList taskDatabaseStatements(const QString &text)
{
    QStringList statements;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + u'\n';
        if (trimmed.endsWith(u';')) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

/// Runs `sql` with `values` bound in order; false (the error in `why`) when it fails.
bool taskDatabaseRun(QSqlDatabase db, const QString &sql, const QVariantList &values,
                     QString *why = nullptr)
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        if (why)
            *why = query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        if (why)
            *why = query.lastError().text();
        return false;
    }
    return true;
}

} // namespace

CTaskDatabase::CTaskDatabase()
    : m_strConnection(QStringLiteral("ZentrelTasks%1").arg(taskDatabaseConnections.fetchAndAddRelaxed(1)))
{}

CTaskDatabase::~CTaskDatabase()
{
    Close();
}

void CTaskDatabase::Close()
{
    if (QSqlDatabase::contains(m_strConnection)) {
        QSqlDatabase::database(m_strConnection, false).close();
        QSqlDatabase::removeDatabase(m_strConnection);
    }
    m_bOpen = false;
}

CTaskDatabase::EOpen CTaskDatabase::Open(const QString &path, const QString &schemaFile,
                                         QString *why)
{
    Close();
    m_strPath = path;
    if (!QFileInfo::exists(path)) {
        if (schemaFile.isEmpty()) {
            if (why)
                *why = QStringLiteral("no such file");
            return EOpen::NotMade;
        }
        const EOpen made = Make(path, schemaFile, why);
        if (made != EOpen::Opened)
            return made;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(kSqlDriver), m_strConnection);
        // The file is only read and written, never made here (a file that went meanwhile is
        // not made empty); a run that finds it busy waits a little for the other.
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            if (why)
                *why = db.lastError().text();
            Close();
            return EOpen::Damaged;
        }
    }
    if (!Check(why)) {
        Close();
        return EOpen::Damaged;
    }
    m_bOpen = true;
    return EOpen::Opened;
}

CTaskDatabase::EOpen CTaskDatabase::Make(const QString &path, const QString &schemaFile,
                                         QString *why)
{
    QFile schema(schemaFile);
    if (!schema.open(QIODevice::ReadOnly)) {
        if (why)
            *why = schema.errorString();
        return EOpen::NotMade;
    }
    const QStringList statements = taskDatabaseStatements(QString::fromUtf8(schema.readAll()));
    // Built in a file of this run's own beside the database.
    const QString building =
        path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    bool made = true;
    const QString connection = m_strConnection + QStringLiteral("Make");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(kSqlDriver), connection);
        db.setDatabaseName(building);
        made = db.open();
        if (!made && why)
            *why = db.lastError().text();
        if (made)
            made = db.transaction();
        for (const QString &statement : statements) {
            if (!made)
                break;
            made = taskDatabaseRun(db, statement, {}, why);
        }
        if (made)
            made = db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Put in place in one step, never over a file: a database another run made meanwhile is
    // the one opened.
    if (made && ::link(QFile::encodeName(building).constData(),
                       QFile::encodeName(path).constData()) != 0 &&
        !(errno == EEXIST && QFileInfo::exists(path))) {
        made = false;
        if (why)
            *why = QStringLiteral("cannot put %1 in place").arg(building);
    }
    QFile::remove(building);
    return made ? EOpen::Opened : EOpen::NotMade;
}

bool CTaskDatabase::Check(QString *why) const
{
    const QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
        query.value(0).toString() != QLatin1String("ok")) {
        if (why)
            *why = query.lastError().isValid() ? query.lastError().text()
                                               : QStringLiteral("the file is damaged");
        return false;
    }
    for (const char *table : {"ShortcutsRecord", "TaskParameters"}) {
        QSqlQuery has(db);
        if (!has.prepare(QStringLiteral(
                "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?")))
            return false;
        has.addBindValue(QString::fromLatin1(table));
        if (!has.exec() || !has.next() || has.value(0).toInt() != 1) {
            if (why)
                *why = QStringLiteral("it has no table %1").arg(QString::fromLatin1(table));
            return false;
        }
    }
    return true;
}

std::optional<STaskRecord> CTaskDatabase::GetShortcut(std::int32_t id) const
{
    if (!m_bOpen)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT Id, ChartPath, SecondPath, AdapterName, Kind FROM "
                                 "ShortcutsRecord WHERE Id = ?"));
    query.addBindValue(qlonglong(id));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return taskRecordOf(query);
}

std::vector<STaskRecord> CTaskDatabase::ListShortcuts(int kind) const
{
    std::vector<STaskRecord> records;
    if (!m_bOpen)
        return records;
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT Id, ChartPath, SecondPath, AdapterName, Kind FROM "
                                 "ShortcutsRecord WHERE Kind = ? ORDER BY Id"));
    query.addBindValue(kind);
    if (!query.exec())
        return records;
    while (query.next())
        records.push_back(taskRecordOf(query));
    return records;
}

bool CTaskDatabase::PutShortcut(const STaskRecord &record)
{
    return m_bOpen &&
           taskDatabaseRun(QSqlDatabase::database(m_strConnection, false),
                           QStringLiteral("INSERT OR REPLACE INTO ShortcutsRecord (Id, ChartPath, "
                                          "SecondPath, AdapterName, Kind) VALUES (?, ?, ?, ?, ?)"),
                           {qlonglong(record.id), record.chartPath, record.secondPath,
                            record.adapterName, int(record.kind)});
}

std::optional<QString> CTaskDatabase::ReadText(std::int32_t task, int number) const
{
    if (!m_bOpen)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral(
        "SELECT TextValue FROM TaskParameters WHERE TaskId = ? AND Number = ?"));
    query.addBindValue(qlonglong(task));
    query.addBindValue(number);
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toString();
}

std::optional<QByteArray> CTaskDatabase::ReadBytes(std::int32_t task, int number) const
{
    if (!m_bOpen)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral(
        "SELECT BytesValue FROM TaskParameters WHERE TaskId = ? AND Number = ?"));
    query.addBindValue(qlonglong(task));
    query.addBindValue(number);
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toByteArray();
}

std::optional<std::int32_t> CTaskDatabase::ReadNumber(std::int32_t task, int number) const
{
    const std::optional<QString> text = ReadText(task, number);
    if (!text)
        return std::nullopt;
    // As a C reader of decimals: leading blanks and a sign, the digits up to the first other
    // character; 0 without a digit.
    const QString trimmed = text->trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const qlonglong value = trimmed.left(end).toLongLong(&ok);
    return ok ? std::int32_t(std::clamp<qlonglong>(value, INT32_MIN, INT32_MAX)) : 0;
}

bool CTaskDatabase::WriteText(std::int32_t task, int number, const QString &value)
{
    return m_bOpen &&
           taskDatabaseRun(QSqlDatabase::database(m_strConnection, false),
                           QStringLiteral("INSERT OR REPLACE INTO TaskParameters (TaskId, Number, "
                                          "TextValue, BytesValue) VALUES (?, ?, ?, NULL)"),
                           {qlonglong(task), number, value});
}

bool CTaskDatabase::WriteBytes(std::int32_t task, int number, const QByteArray &value)
{
    return m_bOpen &&
           taskDatabaseRun(QSqlDatabase::database(m_strConnection, false),
                           QStringLiteral("INSERT OR REPLACE INTO TaskParameters (TaskId, Number, "
                                          "TextValue, BytesValue) VALUES (?, ?, NULL, ?)"),
                           {qlonglong(task), number, value});
}

bool CTaskDatabase::TakeOver(const CTaskDatabase &older)
{
    if (!m_bOpen || !older.m_bOpen)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    if (!db.transaction())
        return false;
    bool ok = true;
    {
        QSqlQuery tasks(QSqlDatabase::database(older.m_strConnection, false));
        ok = tasks.exec(QStringLiteral(
            "SELECT Id, ChartPath, SecondPath, AdapterName, Kind FROM ShortcutsRecord"));
        while (ok && tasks.next())
            ok = PutShortcut(taskRecordOf(tasks));
        QSqlQuery parameters(QSqlDatabase::database(older.m_strConnection, false));
        ok = ok && parameters.exec(QStringLiteral(
                       "SELECT TaskId, Number, TextValue, BytesValue FROM TaskParameters"));
        while (ok && parameters.next()) {
            ok = taskDatabaseRun(
                db,
                QStringLiteral("INSERT OR REPLACE INTO TaskParameters (TaskId, Number, "
                               "TextValue, BytesValue) VALUES (?, ?, ?, ?)"),
                {parameters.value(0), parameters.value(1), parameters.value(2),
                 parameters.value(3)});
        }
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

} // namespace kvx
