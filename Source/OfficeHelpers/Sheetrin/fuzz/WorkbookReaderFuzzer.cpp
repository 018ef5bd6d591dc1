// Feeds arbitrary bytes to the reader of a workbook's first sheet (CTableWorkbookReader): a
// zip of XML parts or an older binary workbook, told apart by their first bytes. Checks its
// promises: a read that fails leaves the rows it was given untouched and says why; a read that
// works keeps to a sheet's limits, ends every row at its last written cell and the sheet at
// its last written row, and reads the same bytes again to the same rows; and a small sheet of
// plain texts written as a workbook by the table export's writer (CTableWorkbook, every column
// as text) reads back to the same rows.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"
#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <list>

namespace {

using kvx::CTableWorkbookReader;

/// Whether every cell is a text the writer keeps as it is: no tab or line break (they part
/// cells and rows of the export's text) and no control character (the workbook's XML escapes
/// those in a form of its own).
bool workbookFuzzPlain(const CTableWorkbookReader::Rows &rows)
{
    if (rows.size() > 200)
        return false;
    for (const auto &row : rows) {
        if (row.size() > 50)
            return false;
        for (const QString &cell : row) {
            if (cell.contains(QStringLiteral("_x")))
                return false;
            for (const QChar c : cell)
                if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF ||
                    c.isSurrogate())
                    return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 2 * 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const CTableWorkbookReader::Rows sentinel{{QStringLiteral("kept")}};
    CTableWorkbookReader::Rows rows = sentinel;
    QString error;
    const auto result = CTableWorkbookReader::ReadBytes(bytes, rows, &error);
    if (result != CTableWorkbookReader::EReadResult::Read) {
        ZT_FUZZ_REQUIRE(rows == sentinel);
        ZT_FUZZ_REQUIRE(!error.isEmpty());
        return 0;
    }
    ZT_FUZZ_REQUIRE(error.isEmpty());
    ZT_FUZZ_REQUIRE(rows.size() <= std::size_t(CTableWorkbookReader::kMostRows));
    ZT_FUZZ_REQUIRE(rows.empty() || !rows.back().empty());
    for (const auto &row : rows) {
        ZT_FUZZ_REQUIRE(row.size() <= std::size_t(CTableWorkbookReader::kMostColumns));
        ZT_FUZZ_REQUIRE(row.empty() || !row.back().isEmpty());
    }
    CTableWorkbookReader::Rows again;
    ZT_FUZZ_REQUIRE(CTableWorkbookReader::ReadBytes(bytes, again) ==
                    CTableWorkbookReader::EReadResult::Read);
    ZT_FUZZ_REQUIRE(again == rows);

    if (!workbookFuzzPlain(rows))
        return 0;
    QStringList lines;
    std::size_t widest = 0;
    for (const auto &row : rows) {
        lines << QStringList(row.begin(), row.end()).join(QLatin1Char('\t'));
        widest = std::max(widest, row.size());
    }
    std::list<kvx::CAdvExportExcelInfo> columns;
    for (std::size_t column = 0; column < widest; ++column)
        columns.push_back({-1, std::int32_t(column), 1});
    QTemporaryDir folder;
    ZT_FUZZ_REQUIRE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("written.xlsx"));
    ZT_FUZZ_REQUIRE(kvx::CTableWorkbook::Write(path, lines.join(QStringLiteral("\r\n")), columns));
    CTableWorkbookReader::Rows written;
    ZT_FUZZ_REQUIRE(CTableWorkbookReader::Read(path, written) ==
                    CTableWorkbookReader::EReadResult::Read);
    ZT_FUZZ_REQUIRE(written == rows);
    return 0;
}
