// The reader of a workbook's first sheet: workbooks the table export writes read back to the
// same rows; the older binary workbook (written by xlwt), a workbook of inline strings in
// another column order (openpyxl) and one of shared strings with rich-text and phonetic runs
// read as a spreadsheet shows them; files that are no workbook, damaged (one of them a file
// the older workbooks' library faults on) or missing say so and leave the rows they were
// given; and a sheet read as a value-mapping list by its header rule.

#include "OfficeHelpers/Sheetrin/HelpXlsFilling.h"
#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"
#include "OfficeHelpers/Sheetrin/ValueMapSheet.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace kvx::test::TableWorkbookReaderTest {

using Reader = CTableWorkbookReader;
using Rows = Reader::Rows;

QString fixture(const char *name)
{
    return QDir(QStringLiteral(ZT_SHEETRIN_TEST_DATA)).filePath(QString::fromLatin1(name));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

Rows rowsOf(std::initializer_list<std::initializer_list<const char16_t *>> rows)
{
    Rows out;
    for (const auto &row : rows) {
        out.emplace_back();
        for (const char16_t *cell : row)
            out.back().push_back(QString::fromUtf16(cell));
    }
    return out;
}

TEST(TableWorkbookReader, WhatTheExportWritesReadsBackRowByRow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.xlsx"));
    // Header texts, texts with blanks and marks, numbers as the export writes them (the
    // default column's 1 and 0), an empty row between, and a row shorter than the others.
    const QString text = QStringLiteral("Value\tMaps To\tDefault\r\n"
                                        "Sales\tRevenue\t1\r\n"
                                        "\r\n"
                                        " padded \tZürich & <Genève>\t0\r\n"
                                        "10\t2.5\r\n"
                                        "only");
    ASSERT_TRUE(CTableWorkbook::Write(path, text, {}));
    Rows rows;
    QString error = QStringLiteral("stale");
    ASSERT_EQ(Reader::Read(path, rows, &error), Reader::EReadResult::Read);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(rows, rowsOf({{u"Value", u"Maps To", u"Default"},
                            {u"Sales", u"Revenue", u"1"},
                            {},
                            {u" padded ", u"Zürich & <Genève>", u"0"},
                            {u"10", u"2.5"},
                            {u"only"}}));
    Rows fromBytes;
    ASSERT_EQ(Reader::ReadBytes(bytesOf(path), fromBytes), Reader::EReadResult::Read);
    EXPECT_EQ(fromBytes, rows);
}

TEST(TableWorkbookReader, WorkbooksOfOtherWritersReadTheirFirstSheet)
{
    const std::tuple<const char *, Rows> cases[] = {
        {"value-map.xls", rowsOf({{u"Value", u"Maps To", u"Default"},
                                  {u"Sales", u"Revenue", u"0"},
                                  {u"Engineering", u"R&D", u"1"},
                                  {u"42", u"Answer", u"0"},
                                  {u"Zürich", u"Schweiz", u"0"},
                                  {u"2.5", u"Half"}})},
        {"other-order.xlsx", rowsOf({{u"Default", u"Value", u"mapsto"},
                                     {u"0", u"Sales", u"Revenue"},
                                     {u"1", u"Engineering", u"R&D"},
                                     {u"0", u"42", u"Answer"},
                                     {u"0", u"Zürich", u"Schweiz"},
                                     {u"", u"Mixed", u"TRUE"}})},
        {"shared-strings.xlsx", rowsOf({{u"Value", u"Map To"},
                                        {},
                                        {u"North East", u" spaced "},
                                        {u"1.25", u"", u"TRUE"}})},
    };
    for (const auto &[name, expected] : cases) {
        Rows rows;
        EXPECT_EQ(Reader::Read(fixture(name), rows), Reader::EReadResult::Read) << name;
        EXPECT_EQ(rows, expected) << name;
    }
}

TEST(TableWorkbookReader, WhatCannotBeReadSaysSoAndLeavesTheRows)
{
    const QByteArray exported = bytesOf(fixture("other-order.xlsx"));
    const QByteArray older = bytesOf(fixture("value-map.xls"));
    QByteArray badIndex = bytesOf(fixture("shared-strings.xlsx"));
    const std::tuple<const char *, QByteArray, Reader::EReadResult> cases[] = {
        {"text", QByteArray("Value,Maps To\nSales,Revenue\n"), Reader::EReadResult::NotAWorkbook},
        {"empty", QByteArray(), Reader::EReadResult::NotAWorkbook},
        {"cut zip", exported.left(exported.size() / 2), Reader::EReadResult::Damaged},
        {"zip head alone", exported.left(64), Reader::EReadResult::Damaged},
        {"cut older workbook", older.left(1024), Reader::EReadResult::Damaged},
        {"older head alone", older.left(8), Reader::EReadResult::Damaged},
        // A file on which the older workbooks' library itself faults (found by fuzzing): the
        // fault ends the reader's own process only.
        {"older workbook the library faults on", bytesOf(fixture("freexl-fault.xls")),
         Reader::EReadResult::Damaged},
    };
    const Rows kept = rowsOf({{u"kept"}});
    for (const auto &[name, bytes, expected] : cases) {
        Rows rows = kept;
        QString error;
        EXPECT_EQ(Reader::ReadBytes(bytes, rows, &error), expected) << name;
        EXPECT_EQ(rows, kept) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    Rows rows = kept;
    QString error;
    EXPECT_EQ(Reader::Read(QStringLiteral("/nonexistent/map.xlsx"), rows, &error),
              Reader::EReadResult::Missing);
    EXPECT_EQ(rows, kept);
    EXPECT_FALSE(error.isEmpty());
}

/// The filling object of a value-mapping list: its rows as they come.
class CListFill final : public IHelpXlsFilling
{
public:
    CListFill(QString file, bool skip)
        : m_file(std::move(file))
        , m_skip(skip)
    {}
    void AddRow(const QString &key, const QString &mapsTo, bool isDefault) override
    {
        rows.emplace_back(key, mapsTo, isDefault);
    }
    bool SkipFirstRow() override { return m_skip; }
    QString GetFileName() override { return m_file; }

    std::vector<std::tuple<QString, QString, bool>> rows;

private:
    QString m_file;
    bool m_skip;
};

TEST(ValueMapSheet, TheHeaderRowNamesTheColumnsElseTheFirstTwoAreKeyAndMappedText)
{
    using Row = std::tuple<QString, QString, bool>;
    const std::tuple<const char *, bool, std::vector<Row>> cases[] = {
        {"value-map.xls", true,
         {{"Sales", "Revenue", false},
          {"Engineering", "R&D", true},
          {"42", "Answer", false},
          {QStringLiteral("Zürich"), "Schweiz", false},
          {"2.5", "Half", false}}},
        {"other-order.xlsx", true,
         {{"Sales", "Revenue", false},
          {"Engineering", "R&D", true},
          {"42", "Answer", false},
          {QStringLiteral("Zürich"), "Schweiz", false},
          {"Mixed", "TRUE", false}}},
        // Not skipped: the header row is a row as any other.
        {"shared-strings.xlsx", false,
         {{"Value", "Map To", false}, {"", "", false}, {"North East", " spaced ", false},
          {"1.25", "", false}}},
    };
    for (const auto &[name, skip, expected] : cases) {
        CListFill fill(fixture(name), skip);
        EXPECT_EQ(CValueMapSheet::Read(fill), Reader::EReadResult::Read) << name;
        EXPECT_EQ(fill.rows, expected) << name;
    }
    // Without the names, the first column is the key and the second the mapped text.
    const CValueMapSheet::SColumns plain = CValueMapSheet::ColumnsOf({"a", "b", "c"});
    EXPECT_EQ(std::tie(plain.key, plain.mapsTo, plain.isDefault), std::make_tuple(0, 1, -1));
    const CValueMapSheet::SColumns named = CValueMapSheet::ColumnsOf({"DEFAULT", " map to ", "VALUE"});
    EXPECT_EQ(std::tie(named.key, named.mapsTo, named.isDefault), std::make_tuple(2, 1, 0));

    CListFill damaged(QStringLiteral("/nonexistent/map.xls"), true);
    EXPECT_EQ(CValueMapSheet::Read(damaged), Reader::EReadResult::Missing);
    EXPECT_TRUE(damaged.rows.empty());
}

} // namespace kvx::test::TableWorkbookReaderTest
