// The profile grid over a generated organisation in the new chart's design: one row per item
// with the box's values, hidden items without height, a full-width item one cell across, only
// the values of written fields editable; a typed text read by the field's type and handed to
// the application's person editing once, a text that is no value of the type refused with the
// old value back in the cell and a message for the user.

#include "ProfilePanelTestSupport.h"
#include "RecordingLinkLauncher.h"

#include "Corvalin/Styles/ProfileStyles.h"
#include "Common/TestSupport/TestSupport.h"
#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Smorvale/Model/XObject.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <list>

namespace kvx::test::ProfileGridTest {

using namespace profile_support;

QString cellText(CProfileCtl &grid, int row, int column)
{
    QString text;
    grid.GetInnerText(column, row, text);
    return text;
}

bool isEditable(CProfileCtl &grid, int row, int column)
{
    return (grid.model()->flags(grid.model()->index(row, column)) & Qt::ItemIsEditable) != 0;
}

QString nameOf(XObj *object)
{
    XVariant name;
    if (auto *named = dynamic_cast<XObject *>(object))
        named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

/// A grid showing a profile of the chart's name, title, money, amount, date and picture
/// fields, an item of no field, the department and a full-width item, for one box.
struct CGridBoard
{
    CProfileChart chart;
    std::vector<XPtr<XChProfileItem>> items;
    XPtr<XChProfile> profile;
    CPosition *box = nullptr;
    CProfileCtl grid;
    std::vector<QString> messages;

    enum ERow : int { rName, rTitle, rMoney, rAmount, rDate, rPicture, rStatic, rDepartment, rWide };

    CGridBoard()
    {
        if (!chart.Ready())
            return;
        box = chart.BoxWithPerson();
        const int department = int(chart.Field(COrgFields::designedDepartmentField)->GetId());
        profile = chart.NewProfile(
            {int(chart.Field(COrgFields::designedNameField)->GetId()),
             int(chart.Field(COrgFields::designedTitleField)->GetId()),
             int(chart.FieldOfType(3)->GetId()), int(chart.FieldOfType(4)->GetId()),
             int(chart.FieldOfType(6)->GetId()), int(chart.FieldOfType(5)->GetId()), -1,
             department, int(chart.Field(COrgFields::designedDepartmentField + 1)->GetId())},
            &items);
        if (!profile || !box)
            return;
        XPropAuto<CProfileItemStyleProp> fixed(CProfileItemStyle::mFirstText);
        fixed.m_firstText.SetText(QStringLiteral("Head office"));
        XPropAuto<CProfileItemStyleProp> wide(CProfileItemStyle::mItemFlag);
        wide.m_itemFlag = 1;
        if (!chart.SetItemStyle(items[rStatic].Get(), fixed) ||
            !chart.SetItemStyle(items[rWide].Get(), wide))
            profile = nullptr;
        grid.resize(400, 500);
        grid.SetChartApp(&chart.app);
        grid.SetProject(chart.project.Get());
        grid.SetMessageSink([this](const QString &text) { messages.push_back(text); });
        grid.SetProfile(profile.Get());
        grid.SetPosition(box);
        grid.show();
    }
    bool Ready() const { return profile && box; }
    int FieldIdOf(int row) const { return items[std::size_t(row)]->GetId(); }
    /// Types `text` into the value cell of `row` through the grid's editor, as a user does.
    void Type(int row, const QString &text)
    {
        grid.setCurrentIndex(grid.model()->index(row, 1));
        ASSERT_TRUE(grid.DoCommand(CProfileCtl::pcEditCell)) << row;
        auto *editor = QApplication::focusWidget()
                           ? qobject_cast<QLineEdit *>(QApplication::focusWidget())
                           : nullptr;
        if (!editor)
            editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST(ProfileGrid, EachItemIsARowOfTheBoxsValueInTheItemsShape)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    XVariant name;
    name.SetText(QStringLiteral("Ada Quist"));
    ASSERT_TRUE(board.chart.SetValue(board.box, board.FieldIdOf(CGridBoard::rName), name));
    board.grid.Refresh();
    CProfileCtl &grid = board.grid;
    ASSERT_EQ(grid.GetRowCount(), long(board.items.size()));
    struct Row
    {
        int row;
        bool shown;     ///< has height
        bool wide;      ///< one cell across both columns
        bool editable;  ///< the value (or the one cell) may be edited
    };
    const Row rows[] = {
        {CGridBoard::rName, true, false, true},     {CGridBoard::rTitle, true, false, true},
        {CGridBoard::rMoney, true, false, true},    {CGridBoard::rAmount, true, false, true},
        {CGridBoard::rDate, true, false, true},     {CGridBoard::rPicture, true, false, false},
        {CGridBoard::rStatic, true, false, false},  {CGridBoard::rDepartment, true, false, true},
        {CGridBoard::rWide, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(grid.rowHeight(row.row) > 0, row.shown);
        EXPECT_EQ(grid.columnSpan(row.row, 0), row.wide ? 2 : 1);
        EXPECT_EQ(isEditable(grid, row.row, row.wide ? 0 : 1), row.editable);
        if (!row.wide) {
            EXPECT_FALSE(isEditable(grid, row.row, 0)) << "a caption is never edited";
            EXPECT_EQ(cellText(grid, row.row, 0), nameOf(board.items[std::size_t(row.row)].Get()));
        }
    }
    EXPECT_EQ(cellText(grid, CGridBoard::rName, 1), QStringLiteral("Ada Quist"));
    EXPECT_EQ(cellText(grid, CGridBoard::rStatic, 1), QStringLiteral("Head office"));
    EXPECT_EQ(cellText(grid, CGridBoard::rName, 0),
              nameOf(board.chart.Field(COrgFields::designedNameField)));

    // No box: the captions stay, no value may be edited.
    grid.SetPosition(nullptr);
    EXPECT_EQ(grid.GetRowCount(), long(board.items.size()));
    EXPECT_TRUE(cellText(grid, CGridBoard::rName, 1).isEmpty());
    EXPECT_FALSE(isEditable(grid, CGridBoard::rName, 1));
    EXPECT_FALSE(grid.CanDoCommand(CProfileCtl::pcEditCell));
}

TEST(ProfileGrid, AReadOnlyDocumentShowsEveryCellReadOnly)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    board.grid.SetDocumentEditable(false);
    for (int row = 0; row < int(board.items.size()); ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_FALSE(isEditable(board.grid, row, column)) << row << ' ' << column;
    board.grid.setCurrentIndex(board.grid.model()->index(CGridBoard::rName, 1));
    EXPECT_FALSE(board.grid.DoCommand(CProfileCtl::pcEditCell));
}

TEST(ProfileGrid, AnApplicationThatWritesNoPersonsShowsEveryCellReadOnly)
{
    // A host that only shows charts (a viewer) offers no person editing.
    for (const bool writes : {true, false}) {
        SCOPED_TRACE(writes);
        CGridBoard board;
        ASSERT_TRUE(board.Ready());
        if (!writes)
            board.chart.app.Services().Unregister<IPersonEdit>(&board.chart.personEdit);
        // The application is handed again, as the panel does for each chart shown.
        board.grid.SetChartApp(nullptr);
        board.grid.SetChartApp(&board.chart.app);
        EXPECT_EQ(isEditable(board.grid, CGridBoard::rName, 1), writes);
        EXPECT_EQ(isEditable(board.grid, CGridBoard::rMoney, 1), writes);
        if (!writes) {
            for (int row = 0; row < int(board.items.size()); ++row)
                for (int column = 0; column < 2; ++column)
                    EXPECT_FALSE(isEditable(board.grid, row, column)) << row << ' ' << column;
        }
        board.grid.setCurrentIndex(board.grid.model()->index(CGridBoard::rName, 1));
        EXPECT_EQ(board.grid.DoCommand(CProfileCtl::pcEditCell), writes);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &board.grid,
                        Qt::Key_Escape);
        EXPECT_TRUE(board.chart.personEdit.calls.empty());
        if (!writes)
            board.chart.app.Services().Register<IPersonEdit>(&board.chart.personEdit);
    }
}

TEST(ProfileGrid, ATypedValueIsReadByTheFieldsTypeAndWrittenOnceOrRefused)
{
    struct Row
    {
        const char *why;
        int row;
        const char *typed;
        bool written;
        int kind; ///< the kind of the value written
        bool seeded = false; ///< the box holds a value first
    };
    const Row rows[] = {
        {"a name as typed", CGridBoard::rName, "Bea Lindqvist", true, xvText},
        {"a title as typed", CGridBoard::rTitle, "Head of Tests", true, xvText},
        {"money", CGridBoard::rMoney, "1250", true, xvMoney},
        {"an amount", CGridBoard::rAmount, "12.5", true, xvAmount},
        {"an empty amount clears it", CGridBoard::rAmount, "", true, xvEmpty, true},
        {"an empty sum clears it", CGridBoard::rMoney, "", true, xvEmpty, true},
        {"letters are no money", CGridBoard::rMoney, "lots", false, 0},
        {"letters are no amount", CGridBoard::rAmount, "twelve", false, 0},
        {"no date", CGridBoard::rDate, "soon-ish", false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CGridBoard board;
        ASSERT_TRUE(board.Ready());
        if (row.seeded) {
            XVariant amount;
            if (row.row == CGridBoard::rMoney)
                amount.SetMoney(30000);
            else
                amount.SetAmount(3.0);
            ASSERT_TRUE(board.chart.SetValue(board.box, board.FieldIdOf(row.row), amount));
            board.grid.Refresh();
            ASSERT_FALSE(cellText(board.grid, row.row, 1).isEmpty());
        }
        const QString before = cellText(board.grid, row.row, 1);
        board.Type(row.row, QString::fromUtf8(row.typed));
        const auto &calls = board.chart.personEdit.calls;
        if (!row.written) {
            EXPECT_TRUE(calls.empty()) << "nothing is written";
            EXPECT_EQ(board.grid.LastCommit(), CProfileCtl::ECommit::Refused);
            EXPECT_EQ(cellText(board.grid, row.row, 1), before) << "the old value is shown";
            ASSERT_FALSE(board.messages.empty());
            EXPECT_TRUE(board.messages.back().contains(QString::fromUtf8(row.typed)))
                << board.messages.back().toStdString();
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << "one change for one edit";
        EXPECT_EQ(calls[0].person, PersonOf(board.box));
        EXPECT_EQ(calls[0].fieldId, board.FieldIdOf(row.row));
        EXPECT_EQ(calls[0].value.GetKind(), row.kind);
        if (row.kind == xvText) {
            EXPECT_EQ(calls[0].value.GetText(), QString::fromUtf8(row.typed));
        }
        if (row.kind == xvAmount) {
            EXPECT_DOUBLE_EQ(calls[0].value.GetDouble(), 12.5);
        }
        EXPECT_EQ(board.grid.LastCommit(), CProfileCtl::ECommit::Written);
    }
}

TEST(ProfileGrid, AChangeTheApplicationRefusesKeepsTheValueAndSaysSo)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    board.chart.personEdit.answer = false;
    const QString before = cellText(board.grid, CGridBoard::rTitle, 1);
    board.Type(CGridBoard::rTitle, QStringLiteral("Chief"));
    EXPECT_EQ(board.chart.personEdit.calls.size(), 1u);
    EXPECT_EQ(board.grid.LastCommit(), CProfileCtl::ECommit::NotWritten);
    EXPECT_EQ(cellText(board.grid, CGridBoard::rTitle, 1), before);
    ASSERT_FALSE(board.messages.empty());
    EXPECT_FALSE(board.messages.back().isEmpty());
}

TEST(ProfileGrid, TheProfilesGridLineOptionShowsTheLines)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    for (bool shown : {true, false, true}) {
        XPropAuto<CProfileStyleProp> lines(CProfileStyle::mShowGrid);
        lines.m_options = shown ? poShowGrid : 0;
        ASSERT_EQ(board.chart.project->ExecuteCommand(
                      XCommand(static_cast<XObj *>(board.profile.Get()), &lines)),
                  0);
        board.grid.Refresh();
        EXPECT_EQ(board.grid.showGrid(), shown);
    }
}

TEST(ProfileGrid, ADoubleClickOnAValueOpensTheEditorAndOnACaptionDoesNot)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    const QRect caption = grid.visualRect(grid.model()->index(CGridBoard::rTitle, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, caption.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, caption.center());
    EXPECT_FALSE(grid.IsEditing());
    const QRect value = grid.visualRect(grid.model()->index(CGridBoard::rTitle, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, value.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, value.center());
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_TRUE(board.chart.personEdit.calls.empty());
}

TEST(ProfileGrid, AClickOnALinkOpensOnlyWhatTheLinkOpenerAllows)
{
    const CLinkTargets targets;
    struct Row
    {
        const char *why;
        QString link;
        bool opened;
    };
    const Row rows[] = {
        {"a web address", QStringLiteral("http://example.org/team"), true},
        {"a mail address", QStringLiteral("mailto:team@example.org"), true},
        {"a document", targets.fileUrl("notes.txt"), true},
        {"a script", targets.fileUrl("run.sh"), false},
        {"a program", targets.fileUrl("program"), false},
        {"a desktop entry", targets.fileUrl("app.desktop"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CGridBoard board;
        ASSERT_TRUE(board.Ready());
        CRecordingLinkLauncher launcher;
        board.grid.SetLinkLauncher(&launcher);
        XPropAuto<CProfileItemStyleProp> link(CProfileItemStyle::mSecondText);
        link.m_secondText.SetText(row.link);
        ASSERT_TRUE(board.chart.SetItemStyle(board.items[CGridBoard::rStatic].Get(), link));
        board.grid.Refresh();
        ASSERT_TRUE(board.grid.Rows()[CGridBoard::rStatic].IsLinkRow());
        EXPECT_FALSE(board.grid.Rows()[CGridBoard::rName].IsLinkRow());
        const QRect cell =
            board.grid.visualRect(board.grid.model()->index(CGridBoard::rStatic, 1));
        QTest::mouseClick(board.grid.viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(launcher.opened().isEmpty()) << "opened once the click is over";
        QCoreApplication::processEvents();
        EXPECT_EQ(launcher.opened().size(), row.opened ? 1 : 0);
        if (!row.opened) {
            ASSERT_FALSE(board.messages.empty());
            EXPECT_TRUE(board.messages.back().contains(row.link));
        }
        // A caption's click opens nothing.
        const QRect caption =
            board.grid.visualRect(board.grid.model()->index(CGridBoard::rStatic, 0));
        QTest::mouseClick(board.grid.viewport(), Qt::LeftButton, {}, caption.center());
        QCoreApplication::processEvents();
        EXPECT_EQ(launcher.opened().size(), row.opened ? 1 : 0);
    }
}

TEST(ProfileGrid, TheWorkbookLeavesPicturesOutAndNumbersTheOtherRowsFromZero)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    QString text;
    std::list<CAdvExportExcelInfo> records;
    board.grid.SpreadsheetRows(text, records);
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), board.items.size() - 1) << "the picture row is left out";
    ASSERT_EQ(lines.size(), qsizetype(records.size()));
    int k = 0;
    int row = 0;
    auto record = records.begin();
    for (; record != records.end(); ++record, ++k, ++row) {
        if (row == CGridBoard::rPicture)
            ++row;
        SCOPED_TRACE(row);
        EXPECT_EQ(record->row, k);
        EXPECT_EQ(record->column, 1);
        const int type = board.grid.Rows()[std::size_t(row)].FieldType();
        EXPECT_EQ(record->kind, type > 0 ? type : 1);
        QString value;
        board.grid.GetInnerText(row == CGridBoard::rWide ? 0 : 1, row, value);
        EXPECT_TRUE(lines[k].endsWith(QLatin1Char('\t') + value)) << lines[k].toStdString();
    }
    const QString path =
        zt::test::makeTempFolder(QStringLiteral("profile-sheet")) + QStringLiteral("/p.xlsx");
    EXPECT_TRUE(board.grid.SendToSpreadsheet(path));
    QFile sheet(path);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_GT(sheet.size(), 0);
    // A folder that cannot be written keeps nothing half-made and tells the user.
    EXPECT_FALSE(board.grid.SendToSpreadsheet(QStringLiteral("/proc/no-such/p.xlsx")));
    ASSERT_FALSE(board.messages.empty());
    EXPECT_FALSE(board.messages.back().isEmpty());
}

/// An in-place editor elsewhere in the application that closes only when allowed.
class CStubbornEditor final : public IZTEditor
{
public:
    bool OnActivateEditor(XChartApp *) override { return active = true; }
    bool OnDeActivateEditor(XChartApp *) override
    {
        if (!willClose)
            return false;
        active = false;
        return true;
    }
    bool IsActiveEditor() const override { return active; }
    bool CanCloseEditor() override { return willClose; }
    bool ElementChanging(XObj *, EReason) override { return true; }
    bool active = false;
    bool willClose = false;
};

TEST(ProfileGrid, TheGridIsTheActiveEditorWhileItsEditorIsOpen)
{
    CGridBoard board;
    ASSERT_TRUE(board.Ready());
    CProfileCtl &grid = board.grid;
    CProfileTestApp &app = board.chart.app;
    // Another editor that will not close keeps the grid's shut.
    CStubbornEditor other;
    ASSERT_EQ(app.ActivateNewZTEditor(&other), &other);
    grid.setCurrentIndex(grid.model()->index(CGridBoard::rTitle, 1));
    EXPECT_FALSE(grid.DoCommand(CProfileCtl::pcEditCell));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(app.GetActiveZTEditor(), &other);
    // Once it closes, the grid's editor opens and is the application's active one.
    other.willClose = true;
    ASSERT_TRUE(grid.DoCommand(CProfileCtl::pcEditCell));
    EXPECT_EQ(app.GetActiveZTEditor(), static_cast<IZTEditor *>(&grid));
    EXPECT_TRUE(grid.IsActiveEditor());
    EXPECT_FALSE(other.active);
    // The application closing the active editor (before a command) keeps what was typed.
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Chief of Staff"));
    EXPECT_EQ(app.ActivateNewZTEditor(nullptr), nullptr);
    EXPECT_FALSE(grid.IsEditing());
    QCoreApplication::processEvents();
    ASSERT_EQ(board.chart.personEdit.calls.size(), 1u);
    EXPECT_EQ(board.chart.personEdit.calls[0].value.GetText(), QStringLiteral("Chief of Staff"));
    // The cell stays in focus over the refill; an edit ended by Escape hands the role back
    // too, and writes nothing.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(CGridBoard::rTitle, 1));
    ASSERT_TRUE(grid.DoCommand(CProfileCtl::pcEditCell));
    editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
    EXPECT_EQ(board.chart.personEdit.calls.size(), 1u);
}

} // namespace kvx::test::ProfileGridTest
