// The Search panel in the program's own main window, over a generated chart without a search
// definition: the panel's command docks it; its link makes the default definition in one step;
// a criterion on the department lists exactly the people of that department, each once; a press
// on a row's select icon selects the person's box; a row dropped onto a box moves the person's
// box below it, or (an orphan) adds a box below it that shows the person, each one step that
// Undo takes back; each open document keeps its own search.

#include "SearchPanelProgramFixture.h"

#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"

namespace kvx::test::SearchPanelProgramTest {

TEST_F(SearchPanelProgram, DefinedByItsLinkADepartmentsPeopleAreListedAndTheIconSelectsTheBox)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr) << "the link made a definition";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Unnamed"));
    CSearchGrid &grid = *panel->getSearchGrid();
    // The default definition shows the designed chart's name and title.
    ASSERT_EQ(grid.GetColCount(), 2);
    QString nameHeader, titleHeader;
    grid.GetHeaderText(0, nameHeader);
    grid.GetHeaderText(1, titleHeader);
    EXPECT_EQ(nameHeader, QStringLiteral("Name"));
    EXPECT_EQ(titleHeader, QStringLiteral("Title"));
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

namespace {

/// The objects of the view's selected elements.
std::vector<XObj *> selectedObjects(CZentrelView &view)
{
    std::vector<XObj *> selected;
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        selected.push_back(element ? element->GetXObj() : nullptr);
    return selected;
}

} // namespace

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
    EXPECT_EQ(selectedObjects(*view), std::vector<XObj *>{static_cast<XObj *>(added)})
        << "the new box is the selected one";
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
    EXPECT_EQ(selectedObjects(*view), std::vector<XObj *>{static_cast<XObj *>(mover)})
        << "the moved box is the selected one";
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

} // namespace kvx::test::SearchPanelProgramTest
