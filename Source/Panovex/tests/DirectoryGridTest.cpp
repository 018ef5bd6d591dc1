// The directory grid over a generated organisation in the new chart's design with a
// directory of its fields: one row per person of the mode, a person of several boxes once, no
// columns and no rows for a directory of none; a typed text read by the field's type and
// handed to the person editing once, a refused one changing nothing (the cell keeps its
// value), a text with line breaks edited with its breaks; pictures not typed into; the sort
// dialog's proposal and its keys; links opened through the link opener only; a user's width
// kept as points and read back as the same pixels.

#include "DirectoryTestSupport.h"
#include "RecordingLinkLauncher.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "TessarinEdit/Validators/ZTDateTimeValidator.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace kvx::test::DirectoryGridTest {

using namespace directory_support;

/// A grid over the chart's directory of every field, filled with the whole chart.
struct CGridBoard
{
    CDirectoryChart chart;
    XPtr<XChIndex> directory;
    CIdxCtlNew grid{&chart.app, nullptr};
    std::vector<QString> messages;

    explicit CGridBoard(std::vector<int> fields = {})
    {
        directory = chart.NewDirectory(std::move(fields));
        grid.SetMessageSink([this](const QString &text) { messages.push_back(text); });
        grid.resize(900, 500);
        grid.show();
        Show(CIdxCtlNew::chEntireChart);
    }
    /// Lists the people of `mode`, as the panel does.
    void Show(CIdxCtlNew::EChoices mode)
    {
        grid.setXProject(chart.project.Get());
        grid.setActiveXChart(chart.Chart());
        grid.setXChIndex(directory.Get());
        grid.setChoice(mode);
        if (mode == CIdxCtlNew::chOrphans || mode == CIdxCtlNew::chAllRecords)
            grid.populateAllPersons(chart.Scenario(), mode == CIdxCtlNew::chOrphans
                                                          ? CIdxCtlNew::asUnassigned
                                                          : CIdxCtlNew::asAll);
        else
            grid.populateXChart(chart.Chart());
    }
    long Column(int type) const
    {
        for (long column = 0; column < grid.ColumnCount(); ++column)
            if (grid.GetColumnData(column)->m_fieldType == type)
                return column;
        return -1;
    }
    /// Opens the cell's editor as a double click does; its widget.
    QWidget *Open(long row, long column)
    {
        const QRect cell = grid.visualRect(grid.model()->index(int(row), int(column)));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        return grid.indexWidget(grid.currentIndex());
    }
    /// Replaces the editor's text with `text` and ends the edit with Return.
    void Finish(QWidget *editor, const QString &text)
    {
        if (auto *lines = qobject_cast<QPlainTextEdit *>(editor))
            lines->setPlainText(text);
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QString Shown(long row, long column) const
    {
        QString text;
        grid.GetInnerText(column, row, text);
        return text;
    }
};

TEST(DirectoryGrid, ListsEachPersonOfTheModeOnceAndADirectoryOfNoColumnsNone)
{
    CGridBoard board;
    ASSERT_TRUE(board.chart.Ready());
    CIdxCtlNew &grid = board.grid;
    const long people = grid.GetRowCount();
    ASSERT_GT(people, 3);
    EXPECT_EQ(grid.ColumnCount(), long(board.chart.generator->Fields().Fields().size()) - 0)
        << "a column per field the directory shows";
    // A person placed in a second box is still one row.
    CPosition *first = board.chart.BoxWithPerson(0);
    CPosition *second = board.chart.BoxWithPerson(1);
    XChPerson *former = PersonOf(second);
    ASSERT_TRUE(board.chart.SetBoxPerson(second, PersonOf(first)));
    board.Show(CIdxCtlNew::chEntireChart);
    EXPECT_EQ(grid.GetRowCount(), people - 1);
    EXPECT_EQ(grid.RowOf(former), -1);
    // The person the box let go is an orphan now: red, listed among the orphans.
    board.Show(CIdxCtlNew::chOrphans);
    ASSERT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetXChPerson(0), former);
    EXPECT_EQ(grid.RowIconOfRow(0), CIdxCtlNew::riUnassigned);
    EXPECT_TRUE(grid.CanDragRow(0));
    board.Show(CIdxCtlNew::chAllRecords);
    EXPECT_EQ(grid.GetRowCount(), people);
    EXPECT_EQ(grid.RowIconOfRow(grid.RowOf(PersonOf(first))), CIdxCtlNew::riPlaced);
    EXPECT_FALSE(grid.CanDragRow(grid.RowOf(PersonOf(first))));

    // A directory without columns lists nobody, whatever the mode.
    board.directory = board.chart.NewDirectory({});
    XPtr<XChIndex> none;
    ASSERT_GE(board.chart.project->NewIndex(&none), 0);
    board.directory = none;
    for (CIdxCtlNew::EChoices mode : {CIdxCtlNew::chEntireChart, CIdxCtlNew::chOrphans,
                                      CIdxCtlNew::chAllRecords}) {
        board.Show(mode);
        EXPECT_EQ(grid.ColumnCount(), 0) << mode;
        EXPECT_EQ(grid.GetRowCount(), 0) << mode;
    }
}

TEST(DirectoryGrid, ATypedValueIsWrittenOnceAndARefusedOneKeepsTheValue)
{
    CGridBoard board;
    ASSERT_TRUE(board.chart.Ready());
    struct SRow
    {
        int type;
        const char *typed;
        CIdxCtlNew::ECommit commit;
    };
    const SRow rows[] = {
        {1, "Archives", CIdxCtlNew::ECommit::Written},
        {4, "3.5", CIdxCtlNew::ECommit::Written},
        {4, "three and a half", CIdxCtlNew::ECommit::Refused},
        {3, "plenty", CIdxCtlNew::ECommit::Refused},
        {6, "not a day", CIdxCtlNew::ECommit::Refused},
    };
    for (const SRow &row : rows) {
        const long column = board.Column(row.type);
        ASSERT_GE(column, 0) << row.type;
        const QString before = board.Shown(1, column);
        const std::size_t calls = board.chart.personEdit.calls.size();
        QWidget *editor = board.Open(1, column);
        ASSERT_NE(editor, nullptr) << row.typed;
        board.Finish(editor, QString::fromUtf8(row.typed));
        EXPECT_EQ(board.grid.LastCommit(), row.commit) << row.typed;
        if (row.commit == CIdxCtlNew::ECommit::Written) {
            ASSERT_EQ(board.chart.personEdit.calls.size(), calls + 1) << row.typed;
            EXPECT_EQ(board.chart.personEdit.calls.back().person, board.grid.GetXChPerson(1));
            EXPECT_EQ(board.chart.personEdit.calls.back().fieldId,
                      board.grid.GetColumnData(column)->m_fieldId);
            continue;
        }
        // Refused: nothing handed on, no empty value; the cell shows the value it had.
        EXPECT_EQ(board.chart.personEdit.calls.size(), calls) << row.typed;
        EXPECT_EQ(board.Shown(1, column), before) << row.typed;
        ASSERT_FALSE(board.messages.empty());
        EXPECT_TRUE(board.messages.back().contains(QString::fromUtf8(row.typed)));
    }
    // A picture is not typed into: its cells open no editor.
    const long picture = board.Column(5);
    ASSERT_GE(picture, 0);
    EXPECT_EQ(board.Open(0, picture), nullptr);
    EXPECT_FALSE(board.grid.IsEditing());
}

TEST(DirectoryGrid, MoneyPercentagesAndDatesWithoutAYearStartTheEditorInTheFormTheyAreTyped)
{
    CGridBoard board;
    ASSERT_TRUE(board.chart.Ready());
    CProject &project = *board.chart.project;
    // A percentage field (money shown with a per cent sign), made as the project makes a field.
    XPtr<XChFieldDef> made;
    ASSERT_GE(project.NewFieldDef(&made, -1), 0);
    auto *percent = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(percent, nullptr);
    {
        CDoingScope step(&project);
        const std::int32_t schema = 0x20B03;
        percent->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    ASSERT_EQ(percent->TypeWord(), 0x20B03);
    // The date field shows month and day only.
    CFieldDef *date = board.chart.FieldOfType(6);
    CFieldDef *money = board.chart.FieldOfType(3);
    ASSERT_TRUE(date && money);
    XPropAuto<CDateTimeStyleProp> noYear(CDateTimeStyle::mFormat);
    noYear.m_format.SetText(QStringLiteral("%m/%d"));
    ASSERT_EQ(project.ExecuteCommand(XCommand(static_cast<XObj *>(static_cast<XChFieldDef *>(date)),
                                              &noYear)),
              0);
    board.directory = board.chart.NewDirectory();
    XPtr<XChIndexItem> item;
    ASSERT_TRUE(board.directory->AddField(&item, percent->CDataTNamed::GetId(), nullptr));
    CPosition *box = board.chart.BoxWithPerson(1);
    XVariant share, day, sum;
    share.SetMoney(125000); // 12.5
    day.SetDate(36000.0);   // 24 July 1998
    sum.SetMoney(12345000); // 1234.5
    ASSERT_TRUE(board.chart.SetValue(box, percent->CDataTNamed::GetId(), share));
    ASSERT_TRUE(board.chart.SetValue(box, date->CDataTNamed::GetId(), day));
    ASSERT_TRUE(board.chart.SetValue(box, money->CDataTNamed::GetId(), sum));
    board.Show(CIdxCtlNew::chEntireChart);
    const long row = board.grid.RowOf(PersonOf(box));
    ASSERT_GE(row, 0);
    const auto columnOf = [&](CFieldDef *field) {
        for (long column = 0; column < board.grid.ColumnCount(); ++column)
            if (board.grid.GetColumnData(column)->m_fieldId == int(field->CDataTNamed::GetId()))
                return column;
        return -1L;
    };
    XIFHolder *host = project.GetHolder();

    // The date opens with its year and reads back as the same day.
    const long dateColumn = columnOf(date);
    ASSERT_GE(dateColumn, 0);
    EXPECT_FALSE(board.Shown(row, dateColumn).contains(QStringLiteral("1998")))
        << "the cell shows month and day";
    const QString dateText = board.grid.EditorStartText(dateColumn, row);
    EXPECT_TRUE(dateText.contains(QStringLiteral("1998"))) << dateText.toStdString();
    double read = 0;
    ASSERT_TRUE(CZTDateTimeValidator::ParseDate(dateText, host, read)) << dateText.toStdString();
    EXPECT_EQ(read, 36000.0);

    // Money opens in the form it is typed in and reads back as the same sum.
    const long moneyColumn = columnOf(money);
    ASSERT_GE(moneyColumn, 0);
    const QString moneyText = board.grid.EditorStartText(moneyColumn, row);
    CMoneyStyle format(CMoneyStyle::AllMembers);
    if (!money->GetMoneyStyle(format))
        format.m_members = 0;
    std::int64_t back = 0;
    ASSERT_TRUE(CZTMoneyValidator::ParseMoney(moneyText, format, back)) << moneyText.toStdString();
    EXPECT_EQ(back, 12345000);

    // A percentage opens with the per cent sign; typed with it, it is written.
    const long percentColumn = columnOf(percent);
    ASSERT_GE(percentColumn, 0);
    const QString percentText = board.grid.EditorStartText(percentColumn, row);
    EXPECT_TRUE(percentText.contains(QLatin1Char('%'))) << percentText.toStdString();
    EXPECT_TRUE(percentText.contains(QStringLiteral("12"))) << percentText.toStdString();
    QWidget *editor = board.Open(row, percentColumn);
    ASSERT_NE(editor, nullptr);
    board.Finish(editor, QStringLiteral("15%"));
    ASSERT_EQ(board.grid.LastCommit(), CIdxCtlNew::ECommit::Written);
    ASSERT_EQ(board.chart.personEdit.calls.back().value.GetKind(), xvMoney);
    EXPECT_EQ(board.chart.personEdit.calls.back().value.GetMoney(), 150000);
}

TEST(DirectoryGrid, AMultiLineTextIsEditedWithItsLineBreaksKept)
{
    CGridBoard board;
    ASSERT_TRUE(board.chart.Ready());
    const long column = board.Column(1);
    ASSERT_GE(column, 0);
    XChPerson *person = board.grid.GetXChPerson(2);
    const int fieldId = board.grid.GetColumnData(column)->m_fieldId;
    CPosition *box = nullptr;
    for (CPosition *each : board.chart.generator->Boxes())
        if (PersonOf(each) == person)
            box = each;
    ASSERT_NE(box, nullptr);
    XVariant lines;
    lines.SetText(QStringLiteral("First line\r\nsecond line\r\nthird"));
    ASSERT_TRUE(board.chart.SetValue(box, fieldId, lines));
    board.Show(CIdxCtlNew::chEntireChart);
    const long row = board.grid.RowOf(person);
    auto *editor = qobject_cast<QPlainTextEdit *>(board.Open(row, column));
    ASSERT_NE(editor, nullptr) << "a text edits in the multi-line editor";
    const QString started = editor->toPlainText();
    EXPECT_FALSE(started.contains(QStringLiteral("\\n"))) << started.toStdString();
    EXPECT_EQ(started.split(QLatin1Char('\n')).size(), 3) << started.toStdString();
    // One word changed: the breaks stay.
    QString changed = started;
    changed.replace(QStringLiteral("second"), QStringLiteral("other"));
    board.Finish(editor, changed);
    ASSERT_EQ(board.grid.LastCommit(), CIdxCtlNew::ECommit::Written);
    const XVariant &written = board.chart.personEdit.calls.back().value;
    ASSERT_EQ(written.GetKind(), xvText);
    EXPECT_EQ(written.GetText().count(QLatin1Char('\n')), 2) << written.GetText().toStdString();
    EXPECT_TRUE(written.GetText().contains(QStringLiteral("other line")));
    EXPECT_FALSE(written.GetText().contains(QStringLiteral("\\n")));
    // Shift+Return breaks the line in the editor; Return ends the edit.
    editor = qobject_cast<QPlainTextEdit *>(board.Open(row, column));
    ASSERT_NE(editor, nullptr);
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(board.grid.IsEditing());
    EXPECT_EQ(editor->toPlainText().count(QLatin1Char('\n')), started.count(QLatin1Char('\n')) + 1);
}

TEST(DirectoryGrid, TheSortDialogProposesTheFirstColumnAndIgnoresKeysAfterAnEmptyOne)
{
    CGridBoard board;
    ASSERT_TRUE(board.chart.Ready());
    zt::test::RecordingPrompter prompter;
    QString proposed;
    bool proposedAscending = false;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CSortDlg &>(shown);
        proposed = dialog.KeyList(0)->currentText();
        proposedAscending =
            static_cast<QAbstractButton *>(dialog.Control(CSortDlg::kFirstAscending))->isChecked();
        // Key 1: the third column, descending; key 2 empty; key 3 the first column.
        dialog.KeyList(0)->setCurrentIndex(3);
        QTest::mouseClick(static_cast<QAbstractButton *>(dialog.Control(CSortDlg::kFirstDescending)),
                          Qt::LeftButton);
        dialog.KeyList(1)->setCurrentIndex(0);
        dialog.KeyList(2)->setCurrentIndex(1);
        QTest::mouseClick(static_cast<QAbstractButton *>(dialog.Control(zt::platform::IDOK)),
                          Qt::LeftButton);
    });
    ASSERT_TRUE(board.grid.doSortDlg(nullptr));
    EXPECT_EQ(proposed, board.grid.SortColumnNames().front());
    EXPECT_TRUE(proposedAscending);
    ASSERT_EQ(board.grid.GetSortOrder().size(), 1u) << "the key after the empty one is ignored";
    EXPECT_EQ(board.grid.GetSortOrder().front(), std::make_pair(2L, false));
    for (long row = 1; row < board.grid.GetRowCount(); ++row)
        EXPECT_GE(board.Shown(row - 1, 2).compare(board.Shown(row, 2), Qt::CaseInsensitive), 0);
    // The names the dialog shows: the caption and the column's number.
    EXPECT_TRUE(board.grid.SortColumnNames().front().endsWith(QStringLiteral("(Column 1)")));
}

TEST(DirectoryGrid, LinksOpenThroughTheLinkOpenerOnly)
{
    CGridBoard board;
    CLinkTargets targets;
    CRecordingLinkLauncher launcher;
    board.grid.SetLinkLauncher(&launcher);
    struct SLink
    {
        QString link;
        bool opened;
    };
    const SLink links[] = {
        {QStringLiteral("https://example.org/people"), true},
        {QStringLiteral("mailto:someone@example.org"), true},
        {targets.fileUrl("notes.txt"), true},
        {targets.fileUrl("run.sh"), false},
        {targets.fileUrl("program"), false},
        {targets.fileUrl("app.desktop"), false},
    };
    for (const SLink &link : links) {
        board.messages.clear();
        EXPECT_EQ(board.grid.goUrl(link.link), link.opened) << link.link.toStdString();
        EXPECT_EQ(launcher.opened().contains(link.link), link.opened)
            << link.link.toStdString();
        if (!link.opened) {
            ASSERT_FALSE(board.messages.empty());
            EXPECT_TRUE(board.messages.back().contains(link.link));
        }
    }
}

TEST(DirectoryGrid, AUsersWidthIsKeptAsPointsAndReadBackAsTheSamePixels)
{
    CGridBoard board;
    ASSERT_TRUE(board.chart.Ready());
    EXPECT_EQ(board.grid.GetColWidth(0), 100) << "a column of no width is 100 pixels";
    // The user drags the header's edge: one width kept when the button goes up.
    QHeaderView *header = board.grid.horizontalHeader();
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int middle = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
    for (int step = 1; step <= 5; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + step * 10, middle),
                         header->viewport()->mapToGlobal(QPointF(edge + step * 10, middle)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &move);
    }
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 50, middle));
    ASSERT_EQ(board.chart.directoryEdit.widths.size(), 1u) << "one step for one drag";
    EXPECT_EQ(board.grid.GetColWidth(0), 150);
    EXPECT_EQ(board.chart.directoryEdit.widths.front(), 113) << "150 pixels at 96 dpi";
    // A reopen: the directory shown again reads the points back as 150 pixels.
    board.grid.setXChIndex(nullptr);
    board.Show(CIdxCtlNew::chEntireChart);
    EXPECT_EQ(board.grid.GetColWidth(0), 150);
    EXPECT_EQ(board.grid.GetColWidth(1), 100);
}

} // namespace kvx::test::DirectoryGridTest
