// The value-mapping grid in its dialog on a generated organisation: the key drop-down offers
// the chart's values no row uses (none left: one empty entry, the cell keeps its text; a key
// field new in the list offers the values of its own map), one
// default row at most, a picture row embedded from a file shows its file name and the whole
// path in its tool tip while a linked one shows its whole path, Tab steps to the "Default"
// column of the next row and leaves the grid from the last cell, and the clipboard's text.

#include "Widgora/tests/MappingChart.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Widgora/ValueMaps/MapImport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <set>

namespace kvx::test::MapTableTest {

class MapTable : public MappingChart
{
protected:
    /// The entries of the key drop-down of `row` as an edit starts there; the cell's text.
    static std::pair<std::vector<QString>, QString> DropDown(CMapTable &grid, long row)
    {
        const QModelIndex at = grid.model()->index(int(row), 0);
        grid.setCurrentIndex(at);
        grid.edit(at);
        auto *combo = qobject_cast<QComboBox *>(grid.indexWidget(at));
        std::pair<std::vector<QString>, QString> shown;
        if (!combo)
            return shown;
        for (int item = 0; item < combo->count(); ++item)
            shown.first.push_back(combo->itemText(item));
        shown.second = combo->currentText();
        QTest::keyClick(combo, Qt::Key_Escape); // the edit ends, nothing chosen
        return shown;
    }
    void ImportChartValues()
    {
        Then([](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromChartId)),
                              Qt::LeftButton);
            Click(dialog, "1");
        });
        Then([](QDialog &dialog) { Click(dialog, "1"); });
    }
    std::set<QString> TeamValues()
    {
        std::set<QString> teams;
        ImportChartValues();
        AddMappedField([&teams](QDialog &dialog) {
            MapUsing(Mapping(dialog), QStringLiteral("Team"));
            Click(dialog, "5422");
            for (long row = 0; row < Mapping(dialog).Grid()->GetRowCount(); ++row)
                teams.insert(Text(*Mapping(dialog).Grid(), row, 0));
            Click(dialog, "2");
        });
        return teams;
    }
};

TEST_F(MapTable, TheKeyDropDownOffersTheValuesNoRowUsesAndKeepsTheCellsText)
{
    const std::set<QString> teams = TeamValues();
    ASSERT_GE(teams.size(), 2u);
    ImportChartValues();
    AddMappedField([&](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        CMapTable &grid = *mapping.Grid();
        MapUsing(mapping, QStringLiteral("Team"));
        Click(dialog, "5419");
        Type(grid, 0, 0, *teams.begin());
        Click(dialog, "5419");
        // Every team but the one row 0 uses, in text order.
        auto [offered, text] = DropDown(grid, 1);
        EXPECT_EQ(offered, std::vector<QString>(std::next(teams.begin()), teams.end()));
        // With every team a row's key, nothing is offered and the typed text stays.
        Type(grid, 1, 0, QStringLiteral("Typed"));
        Click(dialog, "5422");
        ASSERT_EQ(grid.GetRowCount(), long(teams.size()) + 1);
        std::tie(offered, text) = DropDown(grid, 1);
        EXPECT_EQ(offered, std::vector<QString>{QString()});
        EXPECT_EQ(text, QStringLiteral("Typed"));
        EXPECT_EQ(Text(grid, 1, 0), QStringLiteral("Typed"));
        Click(dialog, "2");
    });
}

TEST_F(MapTable, OneRowAtMostIsTheDefaultAndTabStepsToTheDefaultColumn)
{
    AddMappedField([](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        CMapTable &grid = *mapping.Grid();
        MapUsing(mapping, QStringLiteral("Department"));
        for (const char *key : {"North", "South", "East"}) {
            Click(dialog, "5419");
            Type(grid, grid.GetRowCount() - 1, 0, QString::fromLatin1(key));
        }
        Check(grid, 0);
        Check(grid, 2);
        EXPECT_FALSE(IsChecked(grid, 0));
        EXPECT_FALSE(IsChecked(grid, 1));
        EXPECT_TRUE(IsChecked(grid, 2));
        EXPECT_EQ(std::count_if(mapping.WorkingRows().begin(), mapping.WorkingRows().end(),
                                [](const auto &row) { return row->isDefault(); }),
                  1);
        EXPECT_TRUE(mapping.WorkingRows()[2]->isDefault());

        dialog.activateWindow();
        grid.setFocus();
        long row = -1, column = -1;
        grid.SetCurrentCell(1, CMapTable::kDefaultColumn, 0);
        QTest::keyClick(&grid, Qt::Key_Tab);
        ASSERT_TRUE(grid.GetCurrentCell(row, column, false));
        EXPECT_EQ(std::make_pair(row, column), std::make_pair(2L, CMapTable::kDefaultColumn));
        grid.SetCurrentCell(0, CMapTable::kMapsToColumn, 0);
        QTest::keyClick(&grid, Qt::Key_Tab);
        ASSERT_TRUE(grid.GetCurrentCell(row, column, false));
        EXPECT_EQ(std::make_pair(row, column), std::make_pair(0L, CMapTable::kDefaultColumn));
        // From the last cell to the first row's default, and out of the grid.
        grid.SetCurrentCell(2, CMapTable::kDefaultColumn, 0);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Tab);
        ASSERT_TRUE(grid.GetCurrentCell(row, column, false));
        EXPECT_EQ(std::make_pair(row, column), std::make_pair(0L, CMapTable::kDefaultColumn));
        EXPECT_NE(QApplication::focusWidget(), &grid);
        Click(dialog, "2");
    });
}

TEST_F(MapTable, TheClipboardHoldsAHeaderLineAndALinePerRowWithTheDefaultAsOneOrZero)
{
    AddMappedField([](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        CMapTable &grid = *mapping.Grid();
        MapUsing(mapping, QStringLiteral("Department"));
        for (const auto &[key, mapsTo] : {std::pair{"North", "N"}, std::pair{"South", "S"}}) {
            Click(dialog, "5419");
            Type(grid, grid.GetRowCount() - 1, 0, QString::fromLatin1(key));
            Type(grid, grid.GetRowCount() - 1, 1, QString::fromLatin1(mapsTo));
        }
        Check(grid, 0);
        grid.CopyToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("Value\tMaps To\tDefault\r\nNorth\tN\t1\r\nSouth\tS\t0\r\n"));
        Click(dialog, "2");
    });
}

TEST_F(MapTable, AnEmbeddedPictureShowsItsFileNameAndItsWholePathInTheToolTip)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("badge.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));
    // A mapped field whose values are pictures, as Define Fields makes one.
    CCmnFieldDef &pictures = list->addNewField(0x10C05, QStringLiteral("Badge"), true, false);
    CCmnFieldDef::SFormula formula;
    formula.function = ThreeLetterCode("map");
    formula.range = ThreeLetterCode("slf");
    pictures.SetFormula(formula);
    CMappedFieldsDlg shownFields(*list, nullptr); // the list with the new field
    shownFields.show();
    ASSERT_TRUE(shownFields.SelectField(QStringLiteral("Badge")));
    Then([&path](QDialog &dialog) { // the grid's browse: embedded
        auto &open = dynamic_cast<COpenPictureDialog &>(dialog);
        EXPECT_EQ(open.windowTitle(), QStringLiteral("Select Picture"));
        open.SetFileNameText(path);
        open.OnOpenPicture();
    });
    Then([&path](QDialog &dialog) { // the same picture, linked
        auto &open = dynamic_cast<COpenPictureDialog &>(dialog);
        open.SetFileNameText(path);
        open.OnOpenPictureLink();
    });
    QString symbolTitle;
    Then([&symbolTitle](QDialog &dialog) { // Use Symbol, given up
        symbolTitle = dialog.windowTitle();
        dialog.reject();
    });
    QString shown, tip, linked;
    First([&](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        CMapTable &grid = *mapping.Grid();
        MapUsing(mapping, QStringLiteral("Department"));
        Click(dialog, "5419");
        Type(grid, 0, 0, QStringLiteral("North"));
        EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable)
            << "a picture is chosen, not typed";
        // The browse: a double click on the row's mapped text.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(0, 1)).center());
        shown = Text(grid, 0, 1);
        tip = grid.OnGridCellGetToolTipText(0, CMapTable::kMapsToColumn);
        Click(dialog, "5419");
        Type(grid, 1, 0, QStringLiteral("South"));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(1, 1)).center());
        linked = Text(grid, 1, 1);
        // Use Symbol is there on a picture row's mapped text only.
        grid.SetCurrentCell(1, CMapTable::kKeyColumn, 0);
        EXPECT_FALSE(mapping.SymbolButton()->isEnabled());
        grid.SetCurrentCell(1, CMapTable::kMapsToColumn, 0);
        Click(dialog, "5438");
        EXPECT_EQ(Text(grid, 1, 1), linked) << "a symbol not chosen changes nothing";
        Click(dialog, "1");
    });
    const bool kept = shownFields.OnMapping();
    EXPECT_EQ(shown, QStringLiteral("badge.png"));
    EXPECT_EQ(tip, path);
    EXPECT_EQ(linked, path) << "a linked picture shows its whole path";
    EXPECT_EQ(symbolTitle, QStringLiteral("Select Symbol"));
    EXPECT_TRUE(kept);
    ASSERT_EQ(pictures.GetMappedList().size(), 2u);
    EXPECT_TRUE(pictures.GetMappedList().front()->isPicturePath());
    EXPECT_FALSE(pictures.GetMappedList().front()->isLinked());
    EXPECT_TRUE(pictures.GetMappedList().back()->isLinked());
    EXPECT_EQ(StepsLeft(), 0);
}


TEST_F(MapTable, AKeyFieldAddedInThisListOffersTheValuesOfItsOwnMap)
{
    // A first mapped field, new in the list: its map gives "North" the text "N", "South" "S".
    CCmnFieldDef *first = AddMappedField([](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        MapUsing(mapping, QStringLiteral("Department"));
        for (const auto &[key, mapsTo] : {std::pair{"North", "N"}, std::pair{"South", "S"}}) {
            Click(dialog, "5419");
            Type(*mapping.Grid(), mapping.Grid()->GetRowCount() - 1, 0, QString::fromLatin1(key));
            Type(*mapping.Grid(), mapping.Grid()->GetRowCount() - 1, 1, QString::fromLatin1(mapsTo));
        }
        Click(dialog, "1");
    });
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetState(), CCmnFieldDef::EState::New);
    std::vector<QString> offered;
    AddMappedField([&](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        MapUsing(mapping, first->GetName());
        Click(dialog, "5419");
        offered = DropDown(*mapping.Grid(), 0).first;
        Click(dialog, "2");
    });
    EXPECT_EQ(offered, (std::vector<QString>{"N", "S"}));
}

} // namespace kvx::test::MapTableTest
