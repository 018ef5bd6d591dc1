#include "OfficeHelpers/Sheetrin/XlPaste.h"

#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "Tessarin/Services/ExShellExecute.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <atomic>

namespace kvx {

namespace {
std::atomic<ILinkLauncher *> g_workbookLauncher{nullptr};
} // namespace

ILinkLauncher *SetWorkbookLauncher(ILinkLauncher *launcher)
{
    return g_workbookLauncher.exchange(launcher);
}

QString PrivateWorkbookPath()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/exports");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    return folder + QStringLiteral("/Export-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-")) +
           QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".xlsx");
}

bool g_fnDoXlPaste(bool newWorkbook, const QString &path,
                   const std::list<CAdvExportExcelInfo> *columns, bool keepOpen, bool isNT,
                   const QString &text, bool visible)
{
    (void)newWorkbook, (void)keepOpen, (void)isNT, (void)visible;
    const std::list<CAdvExportExcelInfo> none;
    const QString target = path.isEmpty() ? PrivateWorkbookPath() : path;
    if (!CTableWorkbook::Write(target, text, columns ? *columns : none))
        return false;
    if (!path.isEmpty())
        return true;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (ExShellExecute(QUrl::fromLocalFile(target).toString(), 1, 0, QString(), 0, nullptr,
                       g_workbookLauncher.load()) != 0)
        return true;
    // No program took the workbook: the private file is nobody's, so it does not stay behind.
    QFile::remove(target);
    return false;
}

} // namespace kvx
