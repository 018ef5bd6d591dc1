// The Search panel in the program's main window: orphans split by the staging area, the active
// sub-chart's branch, Modify Search Settings in the directory design dialog, the fonts of the
// definition's items in the results, and the look the link's default definition gives them.

#include "SearchPanelProgramFixture.h"

#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"

#include <QtWidgets/QCheckBox>

namespace kvx::test::SearchPanelProgramTest {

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
    ASSERT_GE(before, 2);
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
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Unnamed"));
    EXPECT_EQ(grid.GetColCount(), before);

    // The last field moved up, the last label typed over, the grid lines switched: one step.
    prompter.OnModal([linesBefore](QDialog &shown) {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        CDirectoryGrid &rows = *dialog.Grid();
        rows.SetCurrentCell(rows.GetRowCount() - 1, 0, 0);
        QCoreApplication::processEvents(); // the grid's selection notice
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kMoveUpId), Qt::LeftButton);
        ASSERT_TRUE(dialog.ReceiveText(int(rows.GetRowCount()) - 1, QStringLiteral("Who")));
        ASSERT_EQ(dialog.ShowGridBox()->isChecked(), linesBefore);
        QTest::mouseClick(dialog.ShowGridBox(), Qt::LeftButton);
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    ASSERT_TRUE(panel->RunCommand(CSearchGrid::kModify));
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Modify Search panel"));
    ASSERT_EQ(grid.GetColCount(), before);
    QString caption;
    grid.GetHeaderText(before - 1, caption);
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

TEST_F(SearchPanelProgram, TheLinksDefinitionShowsVerdanaEightPointsLeftOnWhiteRowsWithLines)
{
    ASSERT_NE(ShowPage(0), nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr) << "the link made a definition";
    CSearchGrid &grid = *panel->getSearchGrid();
    PressSearch(*panel);
    ASSERT_GE(grid.GetRowCount(), 2);
    ASSERT_GE(grid.GetColCount(), 2);
    const int eightPoints = zt::platform::mulDiv(8, sm::TSysData::GetSigletonSysData().m_pixelsPerInchY, 72);
    for (int column = 0; column < int(grid.GetColCount()); ++column) {
        SCOPED_TRACE(column);
        for (int row : {0, 1}) {
            const QModelIndex cell = grid.Model().index(row, column);
            const QFont values = grid.Model().data(cell, Qt::FontRole).value<QFont>();
            EXPECT_EQ(values.family(), QStringLiteral("Verdana")) << row;
            EXPECT_EQ(values.pixelSize(), eightPoints) << row;
            EXPECT_TRUE(grid.Model().data(cell, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft)
                << row;
        }
        EXPECT_EQ(grid.HeaderFont(column).family(), QStringLiteral("Verdana"));
        EXPECT_EQ(grid.HeaderFont(column).pixelSize(), eightPoints);
    }
    EXPECT_EQ(grid.EvenRowColor(), 0xFFFFFFu);
    EXPECT_EQ(grid.OddRowColor(), 0xFFFFFFu);
    EXPECT_TRUE(grid.showGrid());
}

/// The directory design dialog's Format opens the program's format sheet over the selected
/// cell: Underline on its Font page reaches the dialog's copy of the item, and the results show
/// it once the dialog is closed with OK, as its one step; a cancelled dialog changes nothing.
TEST_F(SearchPanelProgram, TheDesignDialogsFormatOpensTheFormatSheetWhoseUnderlineReachesTheResults)
{
    ASSERT_NE(ShowPage(0), nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    CSearchGrid &grid = *panel->getSearchGrid();
    const auto underlined = [&grid](int column) {
        return grid.Model().data(grid.Model().index(0, column), Qt::FontRole).value<QFont>().underline();
    };
    PressSearch(*panel);
    ASSERT_GE(grid.GetRowCount(), 1);
    ASSERT_GE(grid.GetColCount(), 2);
    ASSERT_FALSE(underlined(0));
    const QString undoBefore = UndoText();
    int sheets = 0;
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "the dialog's OK" : "the dialog cancelled after the sheet's OK");
        bool formatEnabled = false;
        prompter.OnModal([&](QDialog &shown) {
            if (auto *sheet = dynamic_cast<CXNewPropSheet *>(&shown)) {
                ++sheets;
                CXTxtStgPg *page = nullptr;
                for (int i = 0; i < sheet->FormatPageCount() && !page; ++i)
                    page = dynamic_cast<CXTxtStgPg *>(sheet->FormatPage(i));
                EXPECT_NE(page, nullptr) << "the value cell's text gets the Font page";
                if (!page) {
                    sheet->reject();
                    return;
                }
                sheet->SetActivePage(page);
                QCoreApplication::processEvents();
                QCheckBox *underline = page->Check(CXTxtStgPg::idUnderline);
                if (!underline) {
                    ADD_FAILURE() << "no Underline box";
                    sheet->reject();
                    return;
                }
                // A three-state box: undetermined, then unchecked, then checked (Space).
                underline->setFocus();
                for (int press = 0; press < 3 && underline->checkState() != Qt::Checked; ++press)
                    QTest::keyClick(underline, Qt::Key_Space);
                EXPECT_EQ(underline->checkState(), Qt::Checked);
                if (underline->checkState() != Qt::Checked) {
                    sheet->reject();
                    return;
                }
                QTest::mouseClick(sheet->Control(CXNewPropSheet::kOkId), Qt::LeftButton);
                return;
            }
            auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
            CDirectoryGrid &rows = *dialog.Grid();
            rows.SetCurrentCell(0, 1, 0); // the first item's value cell
            QCoreApplication::processEvents();
            QAbstractButton *format = dialog.Button(CDirectoryDlg::kFormatId);
            ASSERT_NE(format, nullptr);
            formatEnabled = format->isEnabled();
            QTest::mouseClick(format, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (keep)
                QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
            else
                dialog.reject();
        });
        EXPECT_EQ(panel->RunCommand(CSearchGrid::kModify), keep);
        QCoreApplication::processEvents();
        EXPECT_TRUE(formatEnabled) << "the program installs its format sheet";
        PressSearch(*panel);
        if (!keep) {
            EXPECT_EQ(UndoText(), undoBefore) << "nothing reached the chart";
            EXPECT_FALSE(underlined(0));
        }
    }
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Modify Search panel"));
    EXPECT_TRUE(underlined(0)) << "the first column's values underlined";
    EXPECT_FALSE(underlined(1)) << "another column keeps its own look";
    Undo();
    PressSearch(*panel);
    EXPECT_FALSE(underlined(0)) << "one Undo takes it back";
}

} // namespace kvx::test::SearchPanelProgramTest
