// The Search panel in the program's own main window, over a generated chart without a search
// definition: the panel's command docks it; its link makes the default definition in one step;
// a criterion on the department lists exactly the people of that department, each once; a press
// on a row's select icon selects the person's box; a row dropped onto a box moves the person's
// box below it, or (an orphan) adds a box below it that shows the person, each one step that
// Undo takes back; each open document keeps its own search.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/App/DataSearchHolder.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/SysData/SysData.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/ItemBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kvx::test::SearchPanelProgramTest {

XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

std::vector<CPosition *> boxesWithPersons(CZTView &view)
{
    std::vector<CPosition *> boxes;
    if (CChart *chart = CChart::Of(view.GetXChart()))
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                if (personOf(&box))
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, true);
    return boxes;
}

/// The id of the field named `name` of `project`; -1 for none.
int fieldNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    for (XPtr<XObj> each; definitions && definitions->Next(each);)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && PanelObjectName(each.Get()) == name)
            return int(definition->GetId());
    return -1;
}

QString valueOf(XChPerson *person, int fieldId)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XVariant scratch;
    const XVariant *stored = own ? own->StoredValueForReading(fieldId, scratch) : nullptr;
    return stored && stored->GetKind() == xvText ? stored->GetText() : QString();
}

XChPosition *managerOf(CPosition *box)
{
    XPtr<XChPosition> manager;
    return box && box->GetManager(&manager) >= 0 ? manager.Get() : nullptr;
}

QPoint centreOf(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    if (!box)
        return {-1, -1};
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
    return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

bool dropInto(CZentrelView &view, const QMimeData *data, const QPoint &point,
              Qt::KeyboardModifiers held = {})
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    return enter.isAccepted() && drop.isAccepted();
}

void choose(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

class SearchPanelProgram : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    void Undo()
    {
        ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
        QCoreApplication::processEvents();
    }
    /// The palette docked by its command, defined by a click on its link.
    CSearchPanel *SearchPanel()
    {
        if (!Main()->SendCommand(nmCommand::kPanelSearch))
            return nullptr;
        QCoreApplication::processEvents();
        CZTPalette *palette = Main()->GetPanel(CSearchFrameWnd::kPaletteId);
        auto *frame = palette ? dynamic_cast<CSearchFrameWnd *>(palette->GetPaletteWnd()) : nullptr;
        CSearchPanel *panel = frame ? frame->Panel() : nullptr;
        if (!panel || !panel->isVisible() || panel->isPanelCreated() ||
            !panel->DefineLink()->isVisible()) {
            ADD_FAILURE() << "the palette shows no link to define the search: " << (palette != nullptr)
                          << (frame != nullptr) << (panel != nullptr)
                          << (panel && panel->isVisible()) << (panel && panel->isPanelCreated())
                          << (panel && panel->getXProject() != nullptr);
            return nullptr;
        }
        QTest::mouseClick(panel->DefineLink(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return panel->isPanelCreated() ? panel : nullptr;
    }
    /// A row of the standard criterion as a user sets it, and the Search button.
    static void Criterion(CSearchPanel &panel, const QString &field, const QString &comparison,
                          const QString &contents)
    {
        CExpressionCtrl *editor = panel.CurrentEditor();
        ASSERT_NE(editor, nullptr);
        choose(editor->fieldBox(0), field);
        choose(editor->comparisonBox(0), comparison);
        editor->contentsBox(0)->lineEdit()->selectAll();
        QTest::keyClick(editor->contentsBox(0)->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(editor->contentsBox(0)->lineEdit(), contents);
    }
    static void PressSearch(CSearchPanel &panel)
    {
        QTest::mouseClick(panel.SearchBtn(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// Presses the left (select) or right (state) icon of a row header.
    static void PressIcon(CSearchGrid &grid, int row, bool state)
    {
        QHeaderView *rows = grid.verticalHeader();
        const QPoint at(state ? CSearchGrid::kIconColumnWidth + 8 : 8,
                        rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2);
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    /// The people of the chart whose department is `department`.
    std::set<XChPerson *> PeopleOf(CZTView &view, const QString &department)
    {
        std::set<XChPerson *> people;
        const int field = fieldNamed(document->GetModel().GetProject(), QStringLiteral("Department"));
        for (CPosition *box : boxesWithPersons(view))
            if (valueOf(personOf(box), field) == department)
                people.insert(personOf(box));
        return people;
    }
    static std::set<XChPerson *> Listed(const CSearchPanel &panel)
    {
        std::set<XChPerson *> listed;
        for (const XPtr<XObj> &result : panel.Results())
            listed.insert(CSearchPanel::PersonOfResult(result.Get()));
        return listed;
    }
};

TEST_F(SearchPanelProgram, DefinedByItsLinkADepartmentsPeopleAreListedAndTheIconSelectsTheBox)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr) << "the link made a definition";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Define Search"));
    CSearchGrid &grid = *panel->getSearchGrid();
    ASSERT_GE(grid.GetColCount(), 3);
    EXPECT_TRUE(panel->SearchBtn()->isVisible());
    EXPECT_EQ(panel->Scope(), CSearchPanel::scAllRecords);

    const int field = fieldNamed(document->GetModel().GetProject(), QStringLiteral("Department"));
    ASSERT_GE(field, 0);
    const QString department = valueOf(personOf(boxesWithPersons(*view)[1]), field);
    ASSERT_FALSE(department.isEmpty());
    const std::set<XChPerson *> expected = PeopleOf(*view, department);
    Criterion(*panel, QStringLiteral("Department"), QStringLiteral("="), department);
    PressSearch(*panel);
    EXPECT_EQ(Listed(*panel), expected);
    EXPECT_EQ(panel->Results().size(), expected.size()) << "each person once";
    ASSERT_EQ(grid.GetRowCount(), long(expected.size()));
    for (long row = 0; row < grid.GetRowCount(); ++row)
        EXPECT_EQ(grid.RowState(row), CSearchGrid::rsChart) << row;

    // The select icon of the first row: that person's box alone is selected.
    XChPerson *first = grid.PersonOfRow(0);
    view->ClearSelection(false, false, false);
    PressIcon(grid, 0, false);
    std::vector<XObj *> selected;
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        selected.push_back(element ? element->GetXObj() : nullptr);
    ASSERT_EQ(selected.size(), 1u);
    auto *box = CPosition::Of(dynamic_cast<XChPosition *>(selected.front()));
    EXPECT_EQ(personOf(box), first);
}

TEST_F(SearchPanelProgram, ADroppedRowMovesThePersonsBoxOrAddsAnOrphanBelowTheBoxInOneStep)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    CSearchGrid &grid = *panel->getSearchGrid();
    std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 6u);
    // A box let go of its person: the person is an orphan of the chart.
    CPosition *vacant = boxes[2];
    XChPerson *orphan = personOf(vacant);
    ASSERT_TRUE(document->GetModel().SetPositionPerson(nullptr, vacant));
    QCoreApplication::processEvents();

    // The orphans: the one person, without a manager, no select icon's box to select.
    panel->setScope(CSearchPanel::scAllOrphans);
    PressSearch(*panel);
    ASSERT_EQ(panel->Results().size(), 1u);
    EXPECT_EQ(grid.PersonOfRow(0), orphan);
    EXPECT_EQ(grid.RowState(0), CSearchGrid::rsOrphan);
    EXPECT_FALSE(grid.SelectBoxOfRow(0)) << "an orphan has no box to select";
    EXPECT_FALSE(grid.CanStartDrag(0, 4)) << "no drag from the select icon";
    ASSERT_TRUE(grid.CanStartDrag(0, CSearchGrid::kIconColumnWidth + 4));

    // Dropped onto a box: a new box below it shows the person, one step.
    std::unique_ptr<QMimeData> data(grid.MakeDragData(0));
    ASSERT_NE(data, nullptr);
    CPosition *target = boxes[4];
    const std::size_t before = boxesWithPersons(*view).size();
    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, target)));
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Add person"));
    boxes = boxesWithPersons(*view);
    ASSERT_EQ(boxes.size(), before + 1);
    CPosition *added = nullptr;
    for (CPosition *each : boxes)
        if (personOf(each) == orphan)
            added = each;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(managerOf(added), static_cast<XChPosition *>(target));
    PressSearch(*panel);
    EXPECT_TRUE(panel->Results().empty()) << "placed, and no other person made an orphan";
    Undo();
    EXPECT_EQ(boxesWithPersons(*view).size(), before);

    // A person with a box: dropped, the box moves below the box dropped on.
    panel->setScope(CSearchPanel::scEntireChart);
    PressSearch(*panel);
    boxes = boxesWithPersons(*view);
    CPosition *mover = boxes[5];
    CPosition *newManager = boxes[1];
    ASSERT_NE(managerOf(mover), static_cast<XChPosition *>(newManager));
    long row = -1;
    for (long at = 0; at < grid.GetRowCount(); ++at)
        if (grid.PersonOfRow(at) == personOf(mover))
            row = at;
    ASSERT_GE(row, 0);
    data.reset(grid.MakeDragData(row));
    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, newManager)));
    QCoreApplication::processEvents();
    EXPECT_EQ(managerOf(mover), static_cast<XChPosition *>(newManager));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Move boxes"));
    // A record of another panel names nobody, even with the person's id; a short one either.
    TSearchPersonCfInfo record;
    ASSERT_TRUE(TSearchPersonCfInfo::FromMimeData(data.get(), record));
    std::unique_ptr<QMimeData> foreign(
        TSearchPersonCfInfo(record.getTimeStamp() ^ 0x1000, record.getHowCreate(),
                            record.getPersonUNID())
            .MakeMimeData());
    EXPECT_FALSE(dropInto(*view, foreign.get(), centreOf(*view, boxes[3])));
    QMimeData shortData;
    shortData.setData(TSearchPersonCfInfo::MimeType(), record.ToBytes().left(15));
    EXPECT_FALSE(dropInto(*view, &shortData, centreOf(*view, boxes[3])));
    EXPECT_EQ(managerOf(mover), static_cast<XChPosition *>(newManager));
}

TEST_F(SearchPanelProgram, EachDocumentKeepsItsSearchAndRepeatsItWhenActiveAgain)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    const int field = fieldNamed(document->GetModel().GetProject(), QStringLiteral("Department"));
    const QString department = valueOf(personOf(boxesWithPersons(*view)[1]), field);
    panel->setScope(CSearchPanel::scEntireChart);
    Criterion(*panel, QStringLiteral("Department"), QStringLiteral("="), department);
    PressSearch(*panel);
    const std::set<XChPerson *> found = Listed(*panel);
    ASSERT_FALSE(found.empty());

    // A second document (a copy of the chart): a search of its own, none yet.
    const QString other = folder.filePath(QStringLiteral("other.ztx"));
    ASSERT_TRUE(QFile::copy(path, other));
    auto *second = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(other));
    ASSERT_NE(second, nullptr);
    CChildFrame *secondFrame = second->CollectChildFrames().front();
    main->MdiArea()->setActiveSubWindow(secondFrame);
    QCoreApplication::processEvents();
    secondFrame->GetActiveView()->setFocus(Qt::MouseFocusReason); // a click into its chart
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->getXProject(), second->GetModel().GetProject());
    EXPECT_TRUE(panel->Results().empty());
    EXPECT_FALSE(panel->isPanelCreated()) << "the copy has no definition";
    // The document left keeps the search.
    CDataSearchHolder kept;
    ASSERT_TRUE(document->getSearchExpression(&kept));
    EXPECT_EQ(kept.m_nSearchWhat, int(CSearchPanel::scEntireChart));
    EXPECT_TRUE(kept.m_bSecondMark) << "it had results: searched again on return";
    EXPECT_FALSE(kept.m_bAdvanced);
    ASSERT_TRUE(kept.m_pExpression);
    EXPECT_TRUE(kept.m_pExpression->Stringize().contains(department))
        << kept.m_pExpression->Stringize().toStdString();
    EXPECT_FALSE(second->getSearchExpression(nullptr)) << "the other keeps none yet";

    // Back: the same scope, criterion and results, searched again.
    const int searches = panel->SearchesRun();
    main->MdiArea()->setActiveSubWindow(frame);
    QCoreApplication::processEvents();
    frame->GetActiveView()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->getXProject(), document->GetModel().GetProject());
    EXPECT_EQ(panel->Scope(), CSearchPanel::scEntireChart);
    EXPECT_EQ(panel->SearchesRun(), searches + 1);
    EXPECT_EQ(Listed(*panel), found);
    EXPECT_EQ(panel->CurrentEditor()->contentsBox(0)->currentText(), department);
}

TEST_F(SearchPanelProgram, DiscardingTheChangesReadsTheChartAgainAndSearchesItTheSameWay)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    const int field = fieldNamed(document->GetModel().GetProject(), QStringLiteral("Department"));
    const QString department = valueOf(personOf(boxesWithPersons(*view)[1]), field);
    panel->setScope(CSearchPanel::scEntireChart);
    Criterion(*panel, QStringLiteral("Department"), QStringLiteral("="), department);
    PressSearch(*panel);
    const std::size_t found = panel->Results().size();
    ASSERT_GT(found, 0u);
    QString caption;
    panel->getSearchGrid()->GetHeaderText(0, caption);
    ASSERT_TRUE(document->OnSaveDocument(path.toStdWString().c_str()));

    // A change after the save: the first column's label.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        ASSERT_TRUE(dialog.ReceiveText(0, QStringLiteral("Who")));
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    ASSERT_TRUE(panel->RunCommand(CSearchGrid::kModify));
    ASSERT_TRUE(document->CanReload());

    XProject *before = document->GetModel().GetProject();
    ASSERT_TRUE(document->Reload());
    QCoreApplication::processEvents();
    ASSERT_NE(document->GetModel().GetProject(), before);
    frame->GetActiveView()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->getXProject(), document->GetModel().GetProject());
    ASSERT_NE(panel->getSearchGrid(), nullptr);
    QString shown;
    panel->getSearchGrid()->GetHeaderText(0, shown);
    EXPECT_EQ(shown, caption) << "the label's change is gone";
    EXPECT_EQ(panel->Scope(), CSearchPanel::scEntireChart);
    EXPECT_EQ(panel->CurrentEditor()->contentsBox(0)->currentText(), department);
    EXPECT_EQ(panel->Results().size(), found) << "the chart read again is searched again";
    for (const XPtr<XObj> &result : panel->Results())
        EXPECT_EQ(valueOf(CSearchPanel::PersonOfResult(result.Get()),
                          fieldNamed(document->GetModel().GetProject(), QStringLiteral("Department"))),
                  department);
}

TEST_F(SearchPanelProgram, ABranchTakenIntoTheStagingAreaSplitsIntoOrphansWithAndWithoutAManager)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    // A box below the top whose subordinates have none of their own, with its branch.
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    const auto reportsOf = [&boxes](CPosition *box) {
        std::vector<CPosition *> below;
        for (CPosition *each : boxes)
            if (managerOf(each) == static_cast<XChPosition *>(box))
                below.push_back(each);
        return below;
    };
    CPosition *manager = nullptr;
    for (CPosition *box : boxes) {
        const std::vector<CPosition *> below = reportsOf(box);
        bool leaves = !below.empty() && managerOf(box) != nullptr;
        for (CPosition *each : below)
            leaves = leaves && reportsOf(each).empty();
        if (leaves) {
            manager = box;
            break;
        }
    }
    ASSERT_NE(manager, nullptr);
    std::vector<XChPosition *> branch{manager};
    std::set<XChPerson *> reports;
    for (CPosition *each : reportsOf(manager)) {
        branch.push_back(each);
        reports.insert(personOf(each));
    }
    XChPerson *head = personOf(manager);

    // Taken out of the chart into the staging area as the staging area's drop takes it.
    auto *staging = app->Services().Find<IStagingAreaEdit>();
    ASSERT_NE(staging, nullptr);
    XPtr<XChHierarchy> hierarchy;
    ASSERT_GE(view->GetXChart()->GetHierarchy(&hierarchy), 0);
    SAWrap::HierarchyHolder holder(hierarchy.Get());
    holder.RebuildTree();
    ASSERT_TRUE(staging->BoxesIntoStaging(holder, nullptr, branch, false));
    QCoreApplication::processEvents();

    CSearchGrid &grid = *panel->getSearchGrid();
    choose(panel->SearchWhat(), QStringLiteral("All Orphans"));
    PressSearch(*panel);
    std::set<XChPerson *> all = reports;
    all.insert(head);
    EXPECT_EQ(Listed(*panel), all);
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        XChPerson *person = grid.PersonOfRow(row);
        const bool isHead = person == head;
        EXPECT_EQ(grid.RowState(row),
                  isHead ? CSearchGrid::rsOrphan : CSearchGrid::rsOrphanWithManager);
        EXPECT_EQ(panel->getOrphanHeadCount(row + 1, 1), isHead ? int(reports.size()) + 1 : 1)
            << "the head counts its branch";
        EXPECT_FALSE(grid.SelectBoxOfRow(row)) << "a staged person has no box to select";
    }
    choose(panel->SearchWhat(), QStringLiteral("Orphans w/ Mgr"));
    PressSearch(*panel);
    EXPECT_EQ(Listed(*panel), reports);
    choose(panel->SearchWhat(), QStringLiteral("Orphans w/o Mgr"));
    PressSearch(*panel);
    EXPECT_EQ(Listed(*panel), std::set<XChPerson *>{head});
    choose(panel->SearchWhat(), QStringLiteral("Entire Chart"));
    PressSearch(*panel);
    for (XChPerson *person : all)
        EXPECT_EQ(Listed(*panel).count(person), 0u) << "no longer in the chart";

    // The manager moved below one of its own reports: the staging tree stays a tree, no ring
    // of managers; everyone is counted once and the one left without a manager heads all.
    holder.RebuildTree();
    XChPerson *report = *reports.begin();
    SAWrap::ItemBase *headNode = holder.FindItemByPerson(head);
    SAWrap::ItemBase *reportNode = holder.FindItemByPerson(report);
    ASSERT_TRUE(headNode && reportNode);
    std::vector<SAWrap::ItemBase *> moved{headNode};
    staging->EntriesInsideStaging(holder, reportNode, moved, false);
    QCoreApplication::processEvents();
    choose(panel->SearchWhat(), QStringLiteral("All Orphans"));
    PressSearch(*panel);
    EXPECT_EQ(Listed(*panel), all);
    EXPECT_EQ(panel->Results().size(), all.size());
    choose(panel->SearchWhat(), QStringLiteral("Orphans w/o Mgr"));
    PressSearch(*panel);
    ASSERT_EQ(panel->Results().size(), 1u);
    EXPECT_EQ(panel->getOrphanHeadCount(1, 1), int(all.size()));

    // Undo gives the boxes back: no orphans.
    Undo();
    if (UndoText() == QStringLiteral("Undo Staging Area"))
        Undo();
    PressSearch(*panel);
    EXPECT_TRUE(panel->Results().empty());
    EXPECT_TRUE(grid.ShowsNoResults());
}

TEST_F(SearchPanelProgram, ActiveSubchartKeepsToTheBranchUnderTheSubchartsTopBox)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 6u);
    // The branch of a box with subordinates on a sub-chart of its own.
    CPosition *branch = nullptr;
    for (CPosition *box : boxes)
        if (box != boxes.front() && managerOf(box) && !branch) {
            for (CPosition *other : boxes)
                if (managerOf(other) == static_cast<XChPosition *>(box))
                    branch = box;
        }
    ASSERT_NE(branch, nullptr) << "a box with subordinates below the top";
    // The people of the branch: its box's and those of every box below it.
    std::set<XChPerson *> branchPeople;
    for (CPosition *box : boxes) {
        bool below = false;
        for (XChPosition *up = static_cast<XChPosition *>(box); up && !below;
             up = managerOf(CPosition::Of(up)))
            below = up == static_cast<XChPosition *>(branch);
        if (below)
            branchPeople.insert(personOf(box));
    }
    ASSERT_GE(branchPeople.size(), 2u);
    XPtr<XChSubChart> sub = document->GetModel().InsertSubChartBreak(
        static_cast<XChPosition *>(branch), 0, nullptr, false);
    ASSERT_TRUE(sub);
    QCoreApplication::processEvents();
    CZTView *shown = view->NavigateSubchart(sub.Get(), nullptr);
    ASSERT_NE(shown, nullptr);
    QCoreApplication::processEvents();
    shown->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown->GetXSubChart(), sub.Get());
    QCoreApplication::processEvents();

    panel->setScope(CSearchPanel::scActiveSubchart);
    PressSearch(*panel);
    const std::set<XChPerson *> listed = Listed(*panel);
    ASSERT_FALSE(listed.empty());
    // Exactly the branch's people; the top box's person is not among them.
    EXPECT_EQ(listed, branchPeople);
    EXPECT_FALSE(listed.count(personOf(boxes.front())));
    panel->setScope(CSearchPanel::scEntireChart);
    PressSearch(*panel);
    EXPECT_GT(Listed(*panel).size(), listed.size());
}

TEST_F(SearchPanelProgram, ModifySearchSettingsDesignsTheResultsInOneStepThatUndoTakesBack)
{
    ASSERT_NE(ShowPage(0), nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    CSearchGrid &grid = *panel->getSearchGrid();
    const long before = grid.GetColCount();
    ASSERT_GE(before, 3);
    QString firstCaption, lastCaption;
    grid.GetHeaderText(0, firstCaption);
    grid.GetHeaderText(before - 1, lastCaption);
    PressSearch(*panel);
    ASSERT_FALSE(panel->Results().empty());
    const bool linesBefore = grid.showGrid();

    // Cancelled after every field was removed: nothing changes, no step.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        EXPECT_EQ(dialog.GetSetupMode(), CDirectoryDlg::mdSearchResults);
        EXPECT_TRUE(dialog.NameEdit()->isHidden()) << "the search results have no name";
        EXPECT_FALSE(dialog.ShowGridBox()->isHidden());
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kRemoveAllId), Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_FALSE(panel->RunCommand(CSearchGrid::kModify));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Define Search"));
    EXPECT_EQ(grid.GetColCount(), before);

    // The last field moved up, the first label typed over, the grid lines switched: one step.
    prompter.OnModal([linesBefore](QDialog &shown) {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        CDirectoryGrid &rows = *dialog.Grid();
        rows.SetCurrentCell(rows.GetRowCount() - 1, 0, 0);
        QCoreApplication::processEvents(); // the grid's selection notice
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kMoveUpId), Qt::LeftButton);
        ASSERT_TRUE(dialog.ReceiveText(0, QStringLiteral("Who")));
        ASSERT_EQ(dialog.ShowGridBox()->isChecked(), linesBefore);
        QTest::mouseClick(dialog.ShowGridBox(), Qt::LeftButton);
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    ASSERT_TRUE(panel->RunCommand(CSearchGrid::kModify));
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Modify Search Settings"));
    ASSERT_EQ(grid.GetColCount(), before);
    QString caption;
    grid.GetHeaderText(0, caption);
    EXPECT_EQ(caption, QStringLiteral("Who"));
    grid.GetHeaderText(before - 2, caption);
    EXPECT_EQ(caption, lastCaption) << "the last column moved up";
    PressSearch(*panel);
    ASSERT_FALSE(panel->Results().empty());
    EXPECT_NE(grid.showGrid(), linesBefore) << "the grid lines switched";

    Undo();
    grid.GetHeaderText(0, caption);
    EXPECT_EQ(caption, firstCaption) << "Undo gives the columns back";
    grid.GetHeaderText(before - 1, caption);
    EXPECT_EQ(caption, lastCaption);
    PressSearch(*panel);
    EXPECT_EQ(grid.showGrid(), linesBefore);
}

TEST_F(SearchPanelProgram, TheCellsAndHeadersShowTheFontsOfTheDefinitionsItems)
{
    ASSERT_NE(ShowPage(0), nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    CSearchGrid &grid = *panel->getSearchGrid();
    XPtr<XChIndex> index;
    ASSERT_TRUE(nmSearchDefinition::GetSearchIndex(document->GetModel().GetProject(), &index, false));
    XPtr<XIterator> items;
    index->GetItems(&items);
    ASSERT_TRUE(items);
    items->xiRestart();
    XPtr<XObj> first;
    ASSERT_TRUE(items->Next(first) && first);

    // The first column's values in 20 points bold italic, its header in 15 points: through the
    // steps the format sheet takes.
    struct SLook
    {
        XPropAuto<CTextStyleProp> values{CTextStyle::AllMembers};
        XPropAuto<CTextStyle2Prop> header{CTextStyle::AllMembers};
    } look;
    CDataUnknown *item = first->AsDataUnknown();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->GetProp(&look.values, false));
    ASSERT_TRUE(item->GetProp(&look.header, false));
    look.values.m_font.lfHeight = 20;
    look.values.m_font.lfWeight = 700;
    look.values.m_font.lfItalic = 1;
    look.header.m_font.lfHeight = 15;
    {
        CZTTransaction step(&document->GetModel(), QStringLiteral("Format"));
        ASSERT_TRUE(document->GetModel().ApplyObject(first.Get(), &look.values, 0, nullptr));
        ASSERT_TRUE(document->GetModel().ApplyObject(first.Get(), &look.header, 0, nullptr));
        ASSERT_FALSE(IsFailureCode(step.End()));
    }
    QCoreApplication::processEvents();
    PressSearch(*panel);
    ASSERT_GE(grid.GetRowCount(), 2);
    const int dpi = sm::TSysData::GetSigletonSysData().m_pixelsPerInchY;
    const auto fontAt = [&grid](int column, int row) {
        return grid.Model().data(grid.Model().index(row, column), Qt::FontRole).value<QFont>();
    };
    for (int row : {0, 1}) {
        const QFont values = fontAt(0, row);
        EXPECT_EQ(values.pixelSize(), zt::platform::mulDiv(20, dpi, 72)) << row;
        EXPECT_TRUE(values.bold());
        EXPECT_TRUE(values.italic());
        EXPECT_FALSE(fontAt(1, row).italic()) << "another column keeps its own look";
    }
    EXPECT_EQ(grid.HeaderFont(0).pixelSize(), zt::platform::mulDiv(15, dpi, 72));
    EXPECT_NE(grid.HeaderFont(1).pixelSize(), zt::platform::mulDiv(15, dpi, 72));
    EXPECT_GE(grid.horizontalHeader()->height(), QFontMetrics(grid.HeaderFont(0)).height())
        << "the header row holds its font";
    Undo();
    PressSearch(*panel);
    EXPECT_FALSE(fontAt(0, 0).italic()) << "Undo gives the look back";
}

} // namespace kvx::test::SearchPanelProgramTest
