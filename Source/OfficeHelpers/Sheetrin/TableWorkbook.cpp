#include "OfficeHelpers/Sheetrin/TableWorkbook.h"

#include "Platform/Locale/Locale.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

namespace kvx {

namespace {

constexpr int tableWorkbookTextKind = 1;
constexpr int tableWorkbookDateKind = 6;
constexpr int tableWorkbookMostColumns = 16384;
constexpr double tableWorkbookWidestColumn = 80;

/// Days from the spreadsheet's first day (its day 0 is 30 December 1899, as ours).
double tableWorkbookSerial(const QDate &date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

QString tableWorkbookError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

bool CTableWorkbook::ReadNumber(const QString &text, double &out)
{
    return ReadNumber(text, DecimalSeparator(), out);
}

bool CTableWorkbook::ReadNumber(QStringView text, const QString &decimal, double &out)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() != text.size())
        return false;
    // A cell holds finite numbers only: "inf" and "nan", which the C form reads, stay text.
    bool ok = false;
    out = trimmed.toDouble(&ok);
    if (ok)
        return std::isfinite(out);
    if (decimal.isEmpty() || decimal == QStringLiteral(".") || trimmed.contains(QLatin1Char('.')))
        return false;
    QString dotted = trimmed.toString();
    dotted.replace(decimal, QStringLiteral("."));
    out = dotted.toDouble(&ok);
    return ok && std::isfinite(out);
}

QString CTableWorkbook::DecimalSeparator()
{
    QString decimal;
    zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, zt::platform::LOCALE_SDECIMAL,
                                decimal);
    return decimal;
}

QString CTableWorkbook::ShortDatePattern()
{
    QString pattern;
    zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, zt::platform::LOCALE_SSHORTDATE,
                                pattern);
    return pattern.isEmpty() ? QStringLiteral("yyyy-MM-dd") : pattern;
}

QString CTableWorkbook::ShortDateFormat()
{
    // The spreadsheet writes months as "m" and quotes literal text as a date pattern does.
    QString format = ShortDatePattern();
    format.replace(QLatin1Char('M'), QLatin1Char('m'));
    return format;
}

bool CTableWorkbook::Write(const QString &path, const QString &text,
                           const std::list<CAdvExportExcelInfo> &columns, QString *error)
{
    const QFileInfo target(path);
    const QString partial = target.dir().filePath(QStringLiteral(".") + target.fileName() +
                                                  QStringLiteral(".") +
                                                  QUuid::createUuid().toString(QUuid::Id128) +
                                                  QStringLiteral(".part"));
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out as they are written
    const QByteArray temporary = QFile::encodeName(QDir::tempPath());
    options.tmpdir = const_cast<char *>(temporary.constData());
    lxw_workbook *workbook = workbook_new_opt(partialName.constData(), &options);
    if (!workbook) {
        if (error)
            *error = QStringLiteral("The workbook could not be made.");
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *dateFormat = workbook_add_format(workbook);
    const QByteArray dateFormatText = ShortDateFormat().toUtf8();
    format_set_num_format(dateFormat, dateFormatText.constData());

    // Each column's kind from the first data row's records.
    std::map<int, int> kinds;
    for (const CAdvExportExcelInfo &column : columns)
        if (column.row == -1)
            kinds[column.column] = column.kind;
    const bool hasHeader = std::any_of(columns.begin(), columns.end(),
                                       [](const CAdvExportExcelInfo &c) { return c.row == 0; });
    const QString datePattern = ShortDatePattern();
    const QString decimal = DecimalSeparator();
    const bool fourDigitYears = datePattern.contains(QStringLiteral("yyy"));
    std::unordered_map<QString, QDate> dates;
    std::vector<int> widths;
    lxw_error failed = LXW_NO_ERROR;
    lxw_row_t row = 0;
    qsizetype start = 0;
    while (start < text.size() && failed == LXW_NO_ERROR && row < LXW_ROW_MAX) {
        qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        start = end + 2;
        lxw_col_t column = 0;
        for (const QStringView cell : line.split(QLatin1Char('\t'))) {
            if (column >= tableWorkbookMostColumns)
                break;
            if (std::size_t(column) >= widths.size())
                widths.resize(std::size_t(column) + 1, 0);
            widths[column] = std::max(widths[column], int(cell.size()));
            const bool header = hasHeader && row == 0;
            const auto kind = kinds.find(int(column));
            const int columnKind = kind == kinds.end() ? 0 : kind->second;
            double number = 0;
            const auto writeText = [&] {
                const QByteArray utf8 = cell.toUtf8();
                return worksheet_write_string(sheet, row, column, utf8.constData(), nullptr);
            };
            if (cell.isEmpty()) {
                // an empty cell stays empty
            } else if (header || columnKind == tableWorkbookTextKind) {
                failed = writeText();
            } else if (columnKind == tableWorkbookDateKind) {
                // Each date text read once: a table repeats its dates.
                const auto [known, fresh] = dates.try_emplace(cell.toString());
                if (fresh) {
                    known->second = QDate::fromString(known->first, datePattern);
                    // Two-digit years read in the window 1930 to 2029.
                    if (known->second.isValid() && !fourDigitYears && known->second.year() < 1930)
                        known->second = known->second.addYears(100);
                }
                const QDate date = known->second;
                failed = date.isValid()
                             ? worksheet_write_number(sheet, row, column, tableWorkbookSerial(date),
                                                      dateFormat)
                             : writeText();
            } else if (ReadNumber(cell, decimal, number)) {
                failed = worksheet_write_number(sheet, row, column, number, nullptr);
            } else {
                failed = writeText();
            }
            if (failed != LXW_NO_ERROR)
                break;
            ++column;
        }
        ++row;
    }
    for (std::size_t column = 0; column < widths.size() && failed == LXW_NO_ERROR; ++column)
        failed = worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                      std::min(tableWorkbookWidestColumn, widths[column] + 2.0),
                                      nullptr);
    const lxw_error closed = workbook_close(workbook);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR ||
        std::rename(partialName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        if (error)
            *error = failed != LXW_NO_ERROR ? tableWorkbookError(failed)
                                            : QStringLiteral("The workbook could not be put in its place.");
        return false;
    }
    return true;
}

} // namespace kvx
