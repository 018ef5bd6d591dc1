// The Search panel over a generated organisation shown by the application's active chart view,
// with a host whose definition is the engine's own commands: the drag record's 16 bytes and the
// rule by which it names a person; the grid's edge cases (row colours, icons of orphans, where a
// drag may start, links without a text); the panel's (no results, the orphan scopes, the match
// flags across the modes, the rows beyond the results, vacant boxes, the smart fields offered to
// both criteria editors); and the palette window
// (one per application, the drag-and-drop dialog's place, a read-only host's toolbar).

#include "SearchPanelSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "RecordingLinkLauncher.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/ISearchPanelEdit.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Search/DragInfoDlg.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Platform/Archive/Archive.h"
#include "Smorvale/Expression/Expression.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

namespace kvx::test::SearchPanelTest {

using namespace directory_support;
using namespace search_support;

// ---- the drag record ----

TEST(SearchRecord, SixteenLittleEndianBytesThatOnlyThePanelThatMadeThemResolves)
{
    const TSearchPersonCfInfo record(0x01020304, TSearchPersonCfInfo::hcNoCopy,
                                     0x1122334455667788LL);
    const QByteArray bytes = record.ToBytes();
    ASSERT_EQ(bytes.size(), 16);
    const unsigned char expected[16] = {0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00,
                                        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(bytes.constData(), expected, 16), 0);
    TSearchPersonCfInfo back;
    ASSERT_TRUE(TSearchPersonCfInfo::FromBytes(bytes, back));
    EXPECT_EQ(back.getTimeStamp(), 0x01020304);
    EXPECT_EQ(back.getHowCreate(), TSearchPersonCfInfo::hcNoCopy);
    EXPECT_EQ(back.getPersonUNID(), 0x1122334455667788LL);
    TSearchPersonCfInfo untouched;
    EXPECT_FALSE(TSearchPersonCfInfo::FromBytes(bytes.left(15), untouched));
    EXPECT_EQ(untouched.getPersonUNID(), 0);
    EXPECT_EQ(untouched.getTimeStamp(), 0);
    // Panels made in the same second still stamp apart.
    std::set<std::int32_t> stamps;
    for (int made = 0; made < 64; ++made)
        stamps.insert(TSearchPersonCfInfo::NewPanelStamp());
    EXPECT_EQ(stamps.size(), 64u);
}

TEST(SearchRecord, AnotherPanelsStampADeletedPersonAndAShortPayloadNameNobody)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    ASSERT_GE(board.Grid().GetRowCount(), 3);
    std::unique_ptr<QMimeData> data(board.Grid().MakeDragData(1));
    ASSERT_NE(data, nullptr);
    TSearchPersonCfInfo record;
    ASSERT_TRUE(TSearchPersonCfInfo::FromMimeData(data.get(), record));
    XChPerson *person = board.Grid().PersonOfRow(1);
    EXPECT_EQ(board.panel->FindPersonBySearchInfo(record), person);
    EXPECT_EQ(record.getHowCreate(), TSearchPersonCfInfo::hcCopyAllowed);

    CSearchPanel other(&board.chart.app, nullptr);
    other.OnSelectionChanged(nullptr, board.chart.view.get());
    EXPECT_NE(other.getTimeStamp(), board.panel->getTimeStamp());
    EXPECT_EQ(other.FindPersonBySearchInfo(record), nullptr) << "another panel's record";
    QMimeData shortData;
    shortData.setData(TSearchPersonCfInfo::MimeType(), record.ToBytes().left(12));
    TSearchPersonCfInfo read;
    EXPECT_FALSE(TSearchPersonCfInfo::FromMimeData(&shortData, read));

    // The person deleted after the drag began: nobody.
    CPosition *box = nullptr;
    for (CPosition *each : board.chart.generator->Boxes())
        if (PersonOf(each) == person)
            box = each;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(board.chart.SetBoxPerson(box, nullptr));
    ASSERT_EQ(board.chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(person))), 0);
    XChPerson *found = reinterpret_cast<XChPerson *>(1);
    EXPECT_FALSE(board.panel->findPersonByCfInfo(record, &found));
    EXPECT_EQ(found, nullptr);
}

// ---- the panel ----

TEST(SearchPanel, WithoutADefinitionOnlyTheLinkShowsAndItsClickAsksForTheDefault)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    EXPECT_TRUE(board.panel->DefineLink()->isVisible());
    EXPECT_EQ(board.panel->DefineLink()->text(), QStringLiteral("Click here to define Search results"));
    EXPECT_FALSE(board.panel->SearchBtn()->isVisible());
    EXPECT_EQ(board.panel->getSearchGrid(), nullptr);
    ASSERT_TRUE(board.Define());
    ASSERT_EQ(board.edit.asks.size(), 1u);
    EXPECT_TRUE(board.edit.asks.front()) << "no definition yet: the default one";
    EXPECT_FALSE(board.panel->DefineLink()->isVisible());
    EXPECT_TRUE(board.panel->SearchBtn()->isVisible());
    EXPECT_EQ(board.Grid().GetColCount(), 3);
    EXPECT_EQ(board.panel->Scope(), CSearchPanel::scAllRecords);
}

TEST(SearchPanel, EdgeCases)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    CSearchGrid &grid = board.Grid();
    const std::vector<CPosition *> &boxes = board.chart.generator->Boxes();
    ASSERT_GE(boxes.size(), 6u);
    // Two boxes let go of their people: two orphans and two vacant boxes.
    std::vector<XChPerson *> orphans{PersonOf(boxes[2]), PersonOf(boxes[4])};
    ASSERT_TRUE(board.chart.SetBoxPerson(boxes[2], nullptr));
    ASSERT_TRUE(board.chart.SetBoxPerson(boxes[4], nullptr));
    std::set<XChPerson *> placed;
    for (CPosition *box : boxes)
        if (PersonOf(box))
            placed.insert(PersonOf(box));

    {
        SCOPED_TRACE("vacant boxes are left out; each person once");
        ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
        EXPECT_EQ(board.Listed(), placed);
        EXPECT_EQ(board.panel->Results().size(), placed.size());
    }
    {
        SCOPED_TRACE("rows beyond the results");
        XObj *object = reinterpret_cast<XObj *>(1);
        EXPECT_FALSE(board.panel->getXObj(0, &object));
        EXPECT_EQ(object, nullptr);
        EXPECT_FALSE(board.panel->getXObj(long(board.panel->Results().size()) + 1, &object));
        EXPECT_TRUE(board.panel->getXObj(1, &object));
        EXPECT_EQ(object, board.panel->Results().front().Get());
        EXPECT_EQ(board.panel->getOrphanHeadCount(1, 0), -1);
        EXPECT_EQ(board.panel->getOrphanHeadCount(1, 2), -1);
    }
    {
        SCOPED_TRACE("row colours: -1 keeps the grid's, a colour of the definition wins, a "
                     "selected cell never takes it");
        const std::uint32_t kit = grid.CZTPanelGridWnd::OnGbwQueryBackColor(0, 0, 0);
        EXPECT_EQ(grid.OnGbwQueryBackColor(0, 0, 0), kit);
        grid.SetRowColors(0x00112233, 0x00445566);
        EXPECT_EQ(grid.OnGbwQueryBackColor(0, 0, 0), 0x00112233u);
        EXPECT_EQ(grid.OnGbwQueryBackColor(0, 1, 0), 0x00445566u);
        grid.SelectRow(0, false);
        EXPECT_NE(grid.OnGbwQueryBackColor(0, 0, 0), 0x00112233u);
        grid.SetRowColors(0xFFFFFFFF, 0xFFFFFFFF);
    }
    {
        SCOPED_TRACE("the orphans: all, with and without a manager");
        ASSERT_TRUE(board.Search(CSearchPanel::scAllOrphans));
        const std::set<XChPerson *> all = board.Listed();
        EXPECT_EQ(all, std::set<XChPerson *>(orphans.begin(), orphans.end()));
        ASSERT_EQ(grid.GetRowCount(), 2);
        for (long row = 0; row < 2; ++row) {
            EXPECT_EQ(grid.RowState(row), CSearchGrid::rsOrphan);
            EXPECT_FALSE(grid.SelectBoxOfRow(row)) << "an orphan's icon selects nothing";
            EXPECT_EQ(board.panel->getOrphanHeadCount(row + 1, 1), 1);
        }
        ASSERT_TRUE(board.Search(CSearchPanel::scOrphansWithManager));
        const std::set<XChPerson *> with = board.Listed();
        ASSERT_TRUE(board.Search(CSearchPanel::scOrphansWithoutManager));
        const std::set<XChPerson *> without = board.Listed();
        std::set<XChPerson *> joined = with;
        joined.insert(without.begin(), without.end());
        EXPECT_EQ(joined, all);
        EXPECT_EQ(with.size() + without.size(), all.size()) << "apart";
    }
    {
        SCOPED_TRACE("a drag starts only from the state icon of a row with a person");
        ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
        EXPECT_FALSE(grid.CanStartDrag(0, 4)) << "the select icon";
        EXPECT_TRUE(grid.CanStartDrag(0, CSearchGrid::kIconColumnWidth + 4));
        EXPECT_FALSE(grid.CanStartDrag(0, 2 * CSearchGrid::kIconColumnWidth + 4)) << "a data cell";
    }
    {
        SCOPED_TRACE("a column of no link field, an empty value: nothing opens, nothing is said");
        zt::test::RecordingPrompter prompter;
        EXPECT_TRUE(grid.LinkOf(0, 0).isEmpty());
        EXPECT_FALSE(grid.OpenLink(0, 0));
        EXPECT_FALSE(grid.OpenLink(7, 0));
        EXPECT_TRUE(prompter.Prompts().empty());
    }
    {
        SCOPED_TRACE("nothing found: one joined row that says so, no grid lines, the message");
        const QString field = PanelObjectName(board.chart.Field(0));
        ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
        const bool lines = grid.showGrid(); // as the definition asks
        board.panel->setScope(CSearchPanel::scEntireChart);
        XPtr<CExpression> none = readCriterion(
            board.chart.project.Get(), QStringLiteral("[%1] = \"no such name at all\"").arg(field));
        ASSERT_TRUE(none);
        board.panel->CurrentEditor()->setExpression(none.Get(), true);
        board.panel->OnBnClickedBtnSearch();
        EXPECT_TRUE(board.panel->Results().empty());
        EXPECT_TRUE(grid.ShowsNoResults());
        ASSERT_EQ(grid.GetRowCount(), 1);
        EXPECT_EQ(grid.columnSpan(0, 0), int(grid.GetColCount()));
        EXPECT_FALSE(grid.showGrid());
        QString text;
        grid.GetInnerText(0, 0, text);
        EXPECT_EQ(text, QStringLiteral("There are no results to display"));
        EXPECT_TRUE(board.panel->ShowsNoResultsMessage());
        EXPECT_EQ(grid.PersonOfRow(0), nullptr);
        EXPECT_EQ(grid.MakeDragData(0), nullptr);
        ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
        EXPECT_FALSE(board.panel->ShowsNoResultsMessage());
        EXPECT_EQ(grid.showGrid(), lines) << "the definition's grid lines again";
    }
}

TEST(SearchPanel, ALinkCellOpensThroughTheLinkOpenerAndARefusedOneIsTold)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    // The third column's field holds links; one person's value is a web address.
    CFieldDef *field = board.chart.Field(2);
    XPropAuto<CFieldDefStyleProp> linked(CFieldDefStyle::mLink);
    linked.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    ASSERT_EQ(board.chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(
                  static_cast<XChFieldDef *>(field)), &linked)),
              0);
    ASSERT_TRUE(board.Define());
    ASSERT_TRUE(board.Grid().Columns()[2].isLink);
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    XChPerson *person = board.Grid().PersonOfRow(0);
    CPerson *own = person->AsDataUnknown()->AsPerson();
    XVariant address;
    address.SetText(QStringLiteral("https://example.org/people"));
    {
        CDoingScope step(board.chart.project.Get());
        own->SetValueOf(int(field->CDataTNamed::GetId()), address);
    }
    CRecordingLinkLauncher launcher;
    board.Grid().SetLinkLauncher(&launcher);
    zt::test::RecordingPrompter prompter;
    EXPECT_EQ(board.Grid().LinkOf(2, 0), address.GetText());
    EXPECT_TRUE(board.Grid().OpenLink(2, 0));
    EXPECT_EQ(launcher.opened(), QStringList{address.GetText()});
    EXPECT_TRUE(prompter.Prompts().empty());
    // A value of another row that is no address the opener takes: nothing opens, it is told.
    long other = -1;
    for (long row = 1; row < board.Grid().GetRowCount() && other < 0; ++row)
        if (!board.Grid().LinkOf(2, row).isEmpty())
            other = row;
    ASSERT_GE(other, 1);
    EXPECT_FALSE(board.Grid().OpenLink(2, other));
    EXPECT_EQ(launcher.opened().size(), 1);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().text, QStringLiteral("Unable to open link"));
}

TEST(SearchPanel, TheResultsCopyAsTextAndGoToASpreadsheetWithTheirCaptions)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    EXPECT_FALSE(board.panel->CanRunCommand(CSearchGrid::kCopy)) << "no rows yet";
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    CSearchGrid &grid = board.Grid();
    ASSERT_GE(grid.GetRowCount(), 3);
    QString name;
    grid.GetInnerText(0, 1, name);
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(board.panel->RunCommand(CSearchGrid::kCopy));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(name));

    const QString path = zt::test::makeTempFolder(QStringLiteral("search-sheet")) +
                         QStringLiteral("/search.xlsx");
    ASSERT_TRUE(board.panel->SendToSpreadsheet(path));
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZT_SHEETRIN_READER), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    QStringList rows = QString::fromUtf8(reader.readAllStandardOutput())
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    rows.removeIf([](const QString &line) { return line.startsWith(QLatin1String("widths:")); });
    ASSERT_EQ(rows.size(), grid.GetRowCount() + 1) << "the captions and every result";
    QString caption;
    grid.GetHeaderText(0, caption);
    EXPECT_EQ(rows.front().split(QLatin1Char('\t')).front(), QStringLiteral("s:") + caption);
    EXPECT_EQ(rows[2].split(QLatin1Char('\t')).front(), QStringLiteral("s:") + name);
}

TEST(SearchPanel, ChangesWhileHiddenSearchOnceWhenShown)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    const std::size_t found = board.panel->Results().size();
    const int searches = board.panel->SearchesRun();
    board.frame->hide();
    board.frame->NotifyHideShow(1);
    // A box lets go of its person: while hidden, nothing is searched.
    ASSERT_TRUE(board.chart.SetBoxPerson(board.chart.generator->Boxes()[3], nullptr));
    CStepRecord step(board.chart.project.Get(), {{ciPosition, 0x4}});
    board.panel->OnItemsChanged(&step);
    board.panel->OnItemsChanged(&step);
    QCoreApplication::processEvents();
    EXPECT_EQ(board.panel->SearchesRun(), searches);
    board.frame->show();
    board.frame->NotifyHideShow(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(board.panel->SearchesRun(), searches + 1) << "once, when shown";
    EXPECT_EQ(board.panel->Results().size(), found - 1);
}

TEST(SearchPanel, ChangesOfTheModelQueueOneSearchHoweverManyArrive)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    const int searches = board.panel->SearchesRun();
    CStepRecord step(board.chart.project.Get(), {{ciPerson, 0x1}});
    CStepRecord other(nullptr, {{ciPerson, 0x1}});
    for (int round = 0; round < 3; ++round)
        board.panel->OnItemsChanged(&step);
    board.panel->OnItemsChanged(&other);
    EXPECT_EQ(board.panel->SearchesRun(), searches) << "queued, not run at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(board.panel->SearchesRun(), searches + 1);
}

TEST(SearchPanel, TheMatchFlagsAreKeptWhileTheStandardEditorShows)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    board.panel->OnChangeSearchType();
    ASSERT_FALSE(board.panel->IsStandardMode());
    CExpressionCtrl *advanced = board.panel->AdvancedEditor();
    ASSERT_TRUE(advanced->isVisible());
    advanced->matchCase()->setChecked(true);
    advanced->matchWholeWord()->setChecked(false);
    board.panel->OnChangeSearchType();
    EXPECT_TRUE(board.panel->IsStandardMode());
    EXPECT_TRUE(board.panel->StandardEditor()->isVisible());
    EXPECT_FALSE(advanced->isVisible());
    board.panel->OnChangeSearchType();
    EXPECT_TRUE(advanced->matchCase()->isChecked());
    EXPECT_FALSE(advanced->matchWholeWord()->isChecked());
}

TEST(SearchPanel, AClosedCriteriaEditorIsForgottenAndMadeAnewAtTheNextCheck)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    for (bool standard : {true, false}) {
        CExpressionCtrl *editor =
            standard ? board.panel->StandardEditor() : board.panel->AdvancedEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->testAttribute(Qt::WA_DeleteOnClose));
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(standard ? board.panel->StandardEditor() : board.panel->AdvancedEditor(),
                  nullptr);
        // The next change of the search definition makes both editors anew.
        CStepRecord step(board.chart.project.Get(), {{ciIndexItem, 0x4}});
        board.panel->OnItemsChanged(&step);
        QCoreApplication::processEvents();
        ASSERT_NE(board.panel->StandardEditor(), nullptr);
        ASSERT_NE(board.panel->AdvancedEditor(), nullptr);
        EXPECT_TRUE(board.panel->CurrentEditor()->isVisible());
    }
}

TEST(SearchPanel, BothCriteriaEditorsOfferTheChartsSmartFields)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    XPtr<XChFieldDef> made;
    {
        CDoingScope step(board.chart.project.Get());
        ASSERT_GE(board.chart.project->NewFieldDef(&made, -1), 0);
        auto *smart = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(smart, nullptr);
        const std::int32_t schema = 0x101 | CFieldDef::smartSchemaBit;
        smart->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant name;
        name.SetText(QStringLiteral("Team size"));
        smart->SetValue(name);
    }
    ASSERT_TRUE(board.Define());
    board.panel->OnChangeSearchType();
    for (CExpressionCtrl *editor : {board.panel->StandardEditor(), board.panel->AdvancedEditor()})
        for (int row = 0; row < editor->LineCount(); ++row)
            EXPECT_GE(editor->fieldBox(row)->findText(QStringLiteral("Team size")), 0)
                << editor->objectName().toStdString() << " row " << row;
}

TEST(SearchPanel, TabGoesFromTheButtonIntoTheCriterionAndFromSearchWhatBackToIt)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    board.frame->show();
    board.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.frame.get()));
    CExpressionCtrl *editor = board.panel->CurrentEditor();
    const struct
    {
        QWidget *from;
        Qt::Key key;
        Qt::KeyboardModifiers held;
        QWidget *to;
    } rows[] = {
        {board.panel->SearchBtn(), Qt::Key_Tab, {}, static_cast<QWidget *>(editor->fieldBox(0))},
        {board.panel->SearchBtn(), Qt::Key_Backtab, Qt::ShiftModifier, board.panel->SearchWhat()},
        {board.panel->SearchWhat(), Qt::Key_Tab, {}, board.panel->SearchBtn()},
    };
    for (const auto &row : rows) {
        row.from->setFocus();
        QTest::keyClick(row.from, row.key, row.held);
        EXPECT_EQ(QApplication::focusWidget(), row.to) << row.from->objectName().toStdString();
    }
    // Back from "Search What": the criterion's contents or, while they take nothing, its
    // comparison.
    board.panel->SearchWhat()->setFocus();
    QTest::keyClick(board.panel->SearchWhat(), Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == static_cast<QWidget *>(editor->contentsBox(0)) ||
                focus == static_cast<QWidget *>(editor->comparisonBox(0)) ||
                (focus && focus->parentWidget() == static_cast<QWidget *>(editor->contentsBox(0))));
}

TEST(SearchPanel, ARightClickBesideTheCriterionsBoxesShowsTheResultsMenu)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    board.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.frame.get()));
    for (bool standard : {true, false}) {
        if (board.panel->IsStandardMode() != standard)
            board.panel->OnChangeSearchType();
        CExpressionCtrl *editor = board.panel->CurrentEditor();
        ASSERT_TRUE(editor->isVisible());
        // A point of the editor no box covers: its background, a bare pane or a caption.
        QPoint free(-1, -1);
        for (int y = 1; y < editor->height() && free.x() < 0; y += 2)
            for (int x = 1; x < editor->width(); x += 2) {
                QWidget *hit = editor->childAt(x, y);
                if (!hit || qobject_cast<QLabel *>(hit) ||
                    hit->metaObject() == &QWidget::staticMetaObject) {
                    free = QPoint(x, y);
                    break;
                }
            }
        ASSERT_GE(free.x(), 0);
        QTest::mouseClick(editor, Qt::RightButton, {}, free);
        QMenu *menu = nullptr;
        for (QMenu *m : board.panel->findChildren<QMenu *>(QStringLiteral("SearchMenu")))
            if (m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr) << (standard ? "standard" : "advanced");
        menu->close();
        QCoreApplication::processEvents();
    }
}

// ---- the palette ----

TEST(SearchPalette, OnePerApplicationAndAReadOnlyHostHasNoModifyButton)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    CSearchFrameWnd *again = DoShowSearchPalette(nullptr, &board.chart.app, nullptr, true);
    EXPECT_EQ(again, board.frame.get());
    EXPECT_EQ(again->Panel(), board.panel);
    EXPECT_EQ(again->GetID(), 108u);
    EXPECT_EQ(again->GetCaption(), QStringLiteral("Search"));
    const auto hasModify = [](CSearchFrameWnd &frame) {
        for (int at = 0; at < frame.ToolBar()->GetButtonsCount(); ++at)
            if (frame.ToolBar()->GetButtonCommand(at) == CSearchGrid::kModify)
                return true;
        return false;
    };
    EXPECT_TRUE(hasModify(*board.frame));
    board.frame.reset();

    // A host of kind 2 that offers no editing of definitions reads only.
    CSearchBoard reader(false);
    ASSERT_TRUE(reader.Ready());
    EXPECT_TRUE(reader.panel->isReadOnlyApp());
    EXPECT_FALSE(hasModify(*reader.frame));
    EXPECT_EQ(reader.panel->DefineLink()->text(), QStringLiteral("No search defined"));
    EXPECT_FALSE(reader.panel->DefineLink()->isEnabled());
}

TEST(SearchPalette, TheDragAndDropLinkOpensTheInformationByTheLink)
{
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    board.frame->show();
    QCoreApplication::processEvents();
    CPanelLink *link = board.panel->DragDropLink();
    ASSERT_TRUE(link->isVisible());
    EXPECT_EQ(link->text(), QStringLiteral("Drag && Drop"));
    QTest::mouseClick(link, Qt::LeftButton);
    QCoreApplication::processEvents();
    CDragInfoDlg *dialog = nullptr;
    for (QWidget *child : board.panel->findChildren<QWidget *>())
        if (auto *shown = dynamic_cast<CDragInfoDlg *>(child))
            dialog = shown;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Drag & Drop"));
    EXPECT_EQ(dialog->GetHelpID(), 330);
    const QRect at(link->mapToGlobal(QPoint(0, 0)), link->size());
    EXPECT_EQ(dialog->geometry().topLeft(), CDragInfoDlg::PlaceBy(at, dialog->size()).topLeft());
    dialog->close();
}

TEST(SearchPalette, TheDragInformationStandsBelowAndRightOfALinkNearTheTopLeft)
{
    const QSize size(300, 200);
    const struct
    {
        QRect link;
        QRect expected;
    } rows[] = {
        {QRect(5, 5, 60, 12), QRect(5, 17, 300, 200)},          // below, left-aligned
        {QRect(700, 500, 60, 12), QRect(460, 300, 300, 200)},   // above, right-aligned
        {QRect(700, 40, 60, 12), QRect(460, 52, 300, 200)},     // below, right-aligned
        {QRect(20, 500, 60, 12), QRect(20, 300, 300, 200)},     // above, left-aligned
    };
    for (const auto &row : rows)
        EXPECT_EQ(CDragInfoDlg::PlaceBy(row.link, size), row.expected)
            << row.link.x() << "," << row.link.y();
}

} // namespace kvx::test::SearchPanelTest
