#pragma once
// CSampleDataFile: the sample data of the start page's "import a sample" link, two files in
// the user's charts folder (the sheet and the CSV form). The sheet opens in the program the
// desktop has for it; when none takes it, the CSV file does; when none takes that either, the
// CSV text opens in the desktop's program for plain text (a copy named ".txt" in the
// temporary folder). Every file goes to the desktop through the application's links
// (CAppLinks), never to a program by its path. A folder with neither file says so.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CSampleDataFile
{
public:
    enum EOpened : int {
        eNoFolder,   ///< the charts folder cannot be found: nothing happens
        eMissing,    ///< neither file is in the folder: the user is told
        eSheet,      ///< the sheet was opened
        eCsv,        ///< the CSV file was opened
        eText,       ///< the CSV text was opened as plain text
        eNotOpened,  ///< nothing took any of them: the user is told
    };

    /// Opens the sample data of `folder` (the user's charts folder when empty); messages
    /// have `parent`.
    static EOpened Open(const QString &folder, QWidget *parent);
    /// The paths of the two files in `folder`.
    static QString SheetPath(const QString &folder);
    static QString CsvPath(const QString &folder);
};

} // namespace kvx
