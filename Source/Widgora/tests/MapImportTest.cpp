// The value-map imports on a generated organisation: an exported table read back with "Ignore
// first row" gives the same rows and the row with 1 as the default; the older binary workbook
// imports by its header; "Replace duplicate values" on and off with the rows kept; a key the
// file repeats after "Delete existing entries" keeps its first mapped text; "DEFAULT" as key or
// mapped text makes the default row; the chart's values are added once each and never change
// a row's mapped text; a chart field without values leaves Import disabled; and a damaged
// workbook says so and leaves every row as it was, also with "Delete existing entries".

#include "Widgora/tests/MappingChart.h"

#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"
#include "Widgora/ValueMaps/MapChartImport.h"
#include "Widgora/ValueMaps/MapImport.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <tuple>

namespace kvx::test::MapImportTest {

namespace vt = nmValueMapText;
using Row = std::tuple<QString, QString, bool>;

class MapImport : public MappingChart
{
protected:
    /// A workbook at `name` of the export's form: header, then key, mapped text, 1 or 0.
    QString Workbook(const QString &name, const std::vector<Row> &rows, bool header = true)
    {
        QString text = header ? QStringLiteral("Value\tMaps To\tDefault\r\n") : QString();
        for (const auto &[key, mapsTo, isDefault] : rows)
            text += key + u'\t' + mapsTo + u'\t' + (isDefault ? u'1' : u'0') + QStringLiteral("\r\n");
        const QString path = folder.filePath(name);
        EXPECT_TRUE(CTableWorkbook::Write(path, text, {}));
        return path;
    }
    /// The steps of an import from the workbook `path` with the choices given.
    void FromWorkbook(const QString &path, bool deleteExisting, bool replace, bool ignoreFirst = true)
    {
        Then([=](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromWorkbookId)),
                              Qt::LeftButton);
            const auto set = [&dialog](unsigned id, bool on) {
                auto *box = dialog.findChild<QCheckBox *>(QString::number(id));
                ASSERT_NE(box, nullptr);
                if (box->isChecked() != on)
                    QTest::mouseClick(box, Qt::LeftButton);
            };
            set(CMapImport::kDeleteExistingId, deleteExisting);
            if (!deleteExisting)
                set(CMapImport::kReplaceId, replace);
            set(CMapImport::kIgnoreFirstRowId, ignoreFirst);
            Click(dialog, "1");
        });
        Then([path](QDialog &dialog) { ChooseFile(dialog, path); });
    }
    /// The working rows as (edited key, edited mapped text, default).
    static std::vector<Row> RowsOf(CMappingDlg &mapping)
    {
        std::vector<Row> rows;
        for (const auto &row : mapping.WorkingRows())
            rows.emplace_back(row->getKey(true), row->getValue(true), row->isDefault());
        return rows;
    }
    /// A mapped field keyed on Department with `rows` typed, kept by OK.
    CCmnFieldDef *Typed(const std::vector<Row> &rows)
    {
        return AddMappedField([rows](QDialog &dialog) {
            CMappingDlg &mapping = Mapping(dialog);
            MapUsing(mapping, QStringLiteral("Department"));
            for (const auto &[key, mapsTo, isDefault] : rows) {
                Click(dialog, "5419");
                const long at = mapping.Grid()->GetRowCount() - 1;
                Type(*mapping.Grid(), at, 0, key);
                Type(*mapping.Grid(), at, 1, mapsTo);
                if (isDefault)
                    Check(*mapping.Grid(), at);
            }
            Click(dialog, "1");
        });
    }

    QTemporaryDir folder;
};

TEST_F(MapImport, AnExportedTableReadsBackWithItsDefaultRow)
{
    const std::vector<Row> typed{{"Sales", "Revenue", false}, {"Research", "R&D", true},
                                 {"007", "Agents", false}};
    const QString path = folder.filePath(QStringLiteral("exported.xlsx"));
    Then([&path](QDialog &dialog) { ChooseFile(dialog, path); });
    CCmnFieldDef *exported = AddMappedField([&](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        MapUsing(mapping, QStringLiteral("Department"));
        for (const auto &[key, mapsTo, isDefault] : typed) {
            Click(dialog, "5419");
            const long at = mapping.Grid()->GetRowCount() - 1;
            Type(*mapping.Grid(), at, 0, key);
            Type(*mapping.Grid(), at, 1, mapsTo);
            if (isDefault)
                Check(*mapping.Grid(), at);
        }
        Click(dialog, "5421");
        Click(dialog, "1");
    });
    ASSERT_NE(exported, nullptr);
    CTableWorkbookReader::Rows read;
    ASSERT_EQ(CTableWorkbookReader::Read(path, read), CTableWorkbookReader::EReadResult::Read);
    EXPECT_EQ(read, (CTableWorkbookReader::Rows{{"Value", "Maps To", "Default"},
                                                 {"Sales", "Revenue", "0"},
                                                 {"Research", "R&D", "1"},
                                                 {"007", "Agents", "0"}}));

    std::vector<Row> imported;
    FromWorkbook(path, true, false);
    AddMappedField([&imported](QDialog &dialog) {
        MapUsing(Mapping(dialog), QStringLiteral("Department"));
        Click(dialog, "5422");
        imported = RowsOf(Mapping(dialog));
        Click(dialog, "2");
    });
    EXPECT_EQ(imported, typed);
    // The older binary workbook by its header row.
    FromWorkbook(QDir(QStringLiteral(ZT_SHEETRIN_TEST_DATA)).filePath(QStringLiteral("value-map.xls")),
                 true, false);
    AddMappedField([&imported](QDialog &dialog) {
        MapUsing(Mapping(dialog), QStringLiteral("Department"));
        Click(dialog, "5422");
        imported = RowsOf(Mapping(dialog));
        Click(dialog, "2");
    });
    EXPECT_EQ(imported, (std::vector<Row>{{"Sales", "Revenue", false},
                                          {"Engineering", "R&D", true},
                                          {"42", "Answer", false},
                                          {QStringLiteral("Zürich"), "Schweiz", false},
                                          {"2.5", "Half", false}}));
    EXPECT_EQ(StepsLeft(), 0);
}

TEST_F(MapImport, DuplicateKeysAreReplacedKeptOrTakenOnceAndDefaultMakesTheDefaultRow)
{
    const QString file = Workbook(QStringLiteral("more.xlsx"),
                                  {{"sales", "From file", false}, {"Support", "Help", false},
                                   {"Support", "Second", false}, {"DEFAULT", "Other", false},
                                   {"Legal", "default", false}});
    const struct
    {
        const char *name;
        bool deleteExisting;
        bool replace;
        std::vector<Row> expected;
    } cases[] = {
        // Kept with replacing: each later row of a key takes its place.
        {"replaced", false, true,
         {{"Sales", "From file", false}, {"Support", "Second", false}, {"DEFAULT", "Other", false},
          {"Legal", "default", true}}},
        {"kept", false, false,
         {{"Sales", "Typed", false}, {"Support", "Help", false}, {"DEFAULT", "Other", false},
          {"Legal", "default", true}}},
        {"existing deleted", true, false,
         {{"sales", "From file", false}, {"Support", "Help", false}, {"DEFAULT", "Other", false},
          {"Legal", "default", true}}},
    };
    CCmnFieldDef *mapped = Typed({{"Sales", "Typed", false}});
    ASSERT_NE(mapped, nullptr);
    for (const auto &test : cases) {
        std::vector<Row> rows;
        FromWorkbook(file, test.deleteExisting, test.replace);
        OpenMapping(*mapped, [&rows](QDialog &dialog) {
            Click(dialog, "5422");
            rows = RowsOf(Mapping(dialog));
            Click(dialog, "2");
        });
        // "DEFAULT" made its row the default first; "default" as a mapped text later took it.
        EXPECT_EQ(rows, test.expected) << test.name;
        // Cancel: the field's own rows as they were.
        ASSERT_EQ(mapped->GetMappedList().size(), 1u) << test.name;
        EXPECT_EQ(mapped->GetMappedList().front()->getValue(true), QStringLiteral("Typed"));
        EXPECT_EQ(mapped->getDefaultRow(), nullptr) << test.name;
    }
    EXPECT_EQ(StepsLeft(), 0);
}

TEST_F(MapImport, TheChartsValuesComeOnceEachAndNeverChangeAMappedText)
{
    std::vector<Row> rows;
    int imported = 0;
    CCmnFieldDef *mapped = Typed({{"Typed key", "Mine", false}});
    ASSERT_NE(mapped, nullptr);
    // Twice from the chart: the second adds nothing.
    for (int round = 0; round < 2; ++round) {
        Then([](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromChartId)),
                              Qt::LeftButton);
            Click(dialog, "1");
        });
        Then([&imported](QDialog &dialog) {
            imported = int(dynamic_cast<CMapChartImport &>(dialog).Preview()->GetRowCount());
            Click(dialog, "1");
        });
    }
    QString given;
    OpenMapping(*mapped, [&](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        Click(dialog, "5422");
        const std::vector<Row> once = RowsOf(mapping);
        // A chart value's row gets a mapped text; the next import leaves it.
        for (long row = 0; row < mapping.Grid()->GetRowCount() && given.isEmpty(); ++row)
            if (Text(*mapping.Grid(), row, 0) != QStringLiteral("Typed key")) {
                given = Text(*mapping.Grid(), row, 0);
                Type(*mapping.Grid(), row, 1, QStringLiteral("Given"));
            }
        Click(dialog, "5422");
        rows = RowsOf(mapping);
        EXPECT_EQ(rows.size(), once.size()) << "each value once";
        Click(dialog, "1");
    });
    ASSERT_GE(imported, 2);
    ASSERT_EQ(int(rows.size()), imported + 1);
    for (const auto &[key, mapsTo, isDefault] : rows) {
        const QString expected = key == QStringLiteral("Typed key") ? QStringLiteral("Mine")
                                 : key == given                    ? QStringLiteral("Given")
                                                                   : QString();
        EXPECT_EQ(mapsTo, expected) << key.toStdString();
    }
    EXPECT_EQ(MappedText(*mapped, given), QStringLiteral("Given"));
    EXPECT_EQ(StepsLeft(), 0);
}

TEST_F(MapImport, AChartFieldWithoutValuesLeavesImportDisabled)
{
    list->addNewField(0x101, QStringLiteral("Nothing yet"), true, false);
    bool enabled = true;
    Then([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromChartId)),
                          Qt::LeftButton);
        Click(dialog, "1");
    });
    Then([&enabled](QDialog &dialog) {
        auto &chart = dynamic_cast<CMapChartImport &>(dialog);
        chart.FieldCombo()->setCurrentIndex(chart.FieldCombo()->findText(QStringLiteral("Nothing yet")));
        enabled = chart.ImportButton()->isEnabled();
        EXPECT_EQ(chart.Preview()->GetRowCount(), 0);
        chart.FieldCombo()->setCurrentIndex(chart.FieldCombo()->findText(QStringLiteral("Team")));
        EXPECT_TRUE(chart.ImportButton()->isEnabled());
        Click(dialog, "2");
    });
    AddMappedField([](QDialog &dialog) {
        MapUsing(Mapping(dialog), QStringLiteral("Department"));
        Click(dialog, "5422");
        EXPECT_TRUE(Mapping(dialog).WorkingRows().empty()) << "Cancel imports nothing";
        Click(dialog, "2");
    });
    EXPECT_FALSE(enabled);
    EXPECT_EQ(StepsLeft(), 0);
}

TEST_F(MapImport, ADamagedWorkbookSaysSoAndLeavesEveryRow)
{
    const QString good = Workbook(QStringLiteral("good.xlsx"), {{"North", "N", false}});
    const QString damaged = folder.filePath(QStringLiteral("damaged.xlsx"));
    {
        QFile source(good);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile cut(damaged);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(source.readAll().left(300));
    }
    CCmnFieldDef *mapped = Typed({{"Sales", "S", true}, {"Support", "H", false}});
    ASSERT_NE(mapped, nullptr);
    for (const bool deleteExisting : {true, false}) {
        std::vector<Row> rows;
        prompter.Script({zt::platform::IDOK});
        const std::size_t before = prompter.Prompts().size();
        FromWorkbook(damaged, deleteExisting, true);
        const bool kept = OpenMapping(*mapped, [&rows](QDialog &dialog) {
            Click(dialog, "5422");
            rows = RowsOf(Mapping(dialog));
            EXPECT_EQ(Mapping(dialog).Grid()->GetRowCount(), 2);
            Click(dialog, "1");
        });
        EXPECT_TRUE(kept);
        EXPECT_EQ(rows, (std::vector<Row>{{"Sales", "S", true}, {"Support", "H", false}}))
            << deleteExisting;
        ASSERT_EQ(prompter.Prompts().size(), before + 1);
        EXPECT_TRUE(prompter.Prompts().back().text.contains(damaged));
        EXPECT_EQ(prompter.Prompts().back().icon, zt::platform::MB_ICONERROR);
        EXPECT_EQ(MappedText(*mapped, QStringLiteral("Sales")), QStringLiteral("S"));
        EXPECT_EQ(MappedText(*mapped, QStringLiteral("Support")), QStringLiteral("H"));
    }
    EXPECT_EQ(StepsLeft(), 0);
}

} // namespace kvx::test::MapImportTest
