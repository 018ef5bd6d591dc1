#pragma once
// A desktop link opener for tests: it opens nothing and records every address it was asked to
// open, as the address reads (a local file as its file: address); and the cells of a workbook
// such an opener was handed, as Python's workbook reader reads them.

#include "Tessarin/Services/ILinkLauncher.h"

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <vector>

namespace kvx::test {

class CRecordingLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url.toString());
        return true;
    }
    /// The local file of the first address opened; empty without one.
    QString firstFile() const { return opened.empty() ? QString() : QUrl(opened.front()).toLocalFile(); }

    std::vector<QString> opened;
};

/// Every cell text of the workbook's first sheet, row by row and tab-separated, as Python's
/// workbook reader (openpyxl) reads it.
inline QString workbookCells(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                 "for row in ws.iter_rows(values_only=True):\n"
                                 "    print('\\t'.join('' if v is None else str(v) for v in row))\n"),
                  path});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace kvx::test
