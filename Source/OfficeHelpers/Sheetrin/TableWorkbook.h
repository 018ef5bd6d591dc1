#pragma once
// CTableWorkbook: a table export's text (tab-separated cells, CR LF rows) written as a
// spreadsheet workbook of one sheet: text columns as text, date columns as dates in the user's
// short date form, other cells as numbers when they read as one, the header row as text, and
// each column as wide as its longest cell. The workbook is written beside its target and put
// in its place only when whole, so a failed write never replaces a good file.

#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"

#include <QtCore/QString>

#include <list>

namespace kvx {

class CTableWorkbook
{
public:
    /// Writes `text` as a workbook at `path`; false, with `error` (when given) telling why,
    /// when it cannot be written (the file that was there is kept).
    static bool Write(const QString &path, const QString &text,
                      const std::list<CAdvExportExcelInfo> &columns, QString *error = nullptr);
    /// `text` read as a number (the C form, or with the user's decimal separator); false when
    /// it is not one whole or not a finite one (a cell holds no infinity and no NaN).
    static bool ReadNumber(const QString &text, double &out);
    /// The same with the user's decimal separator given (read once for a whole table).
    static bool ReadNumber(QStringView text, const QString &decimal, double &out);
    /// The user's decimal separator.
    static QString DecimalSeparator();
    /// The user's short date pattern (Qt's tokens) and the spreadsheet's format for it.
    static QString ShortDatePattern();
    static QString ShortDateFormat();
};

} // namespace kvx
