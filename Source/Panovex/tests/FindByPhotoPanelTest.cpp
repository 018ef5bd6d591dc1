// The Find by Photo panel over a generated organisation whose persons have photos, shown by
// the application's active chart view: the photos of the active sub-chart, a person of two
// boxes listed once, a click selecting the box in the view, the selection's range falling back
// when the selection empties, one refill after changes while hidden, and the searched
// document's closing emptying the panel.

#include "DirectoryTestSupport.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Panovex/Persons/FindByPhotoPanel.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kvx::test::FindByPhotoPanelTest {

using namespace directory_support;

struct CPhotoBoard
{
    CDirectoryChart chart{30};
    std::unique_ptr<CFindByPhotoPanel> panel;

    CPhotoBoard()
    {
        if (!chart.Ready())
            return;
        panel = std::make_unique<CFindByPhotoPanel>(nullptr);
        panel->doCreate(&chart.app, nullptr);
        panel->resize(450, 400);
        panel->show();
        panel->NotifyHideShow(0);
        // The view tells its observers of a selection: the panel learns what to search.
        chart.Select(chart.BoxWithPerson(0));
        chart.view->ClearSelection(true, true, false);
    }
    bool Ready() const { return panel != nullptr; }
    /// The persons of the found positions.
    std::vector<XChPerson *> Persons() const
    {
        std::vector<XChPerson *> persons;
        for (const XPtr<XChPosition> &position : panel->FoundPositions())
            persons.push_back(PersonOf(CPosition::Of(position.Get())));
        return persons;
    }
};

TEST(FindByPhotoPanel, ListsEachPersonsPhotoOnceAndAClickSelectsTheBox)
{
    CPhotoBoard board;
    ASSERT_TRUE(board.Ready());
    const int photos = board.panel->List()->count();
    ASSERT_GE(photos, 2) << "every ninth person has a photo";
    EXPECT_EQ(int(board.panel->FoundPositions().size()), photos);
    EXPECT_EQ(board.panel->List()->iconSize(), QSize(72, 72));
    EXPECT_FALSE(board.panel->List()->item(0)->text().isEmpty()) << "captioned with the name";

    // A person with a photo placed in a second box is still one photo.
    const std::vector<XChPerson *> before = board.Persons();
    XChPerson *pictured = before.front();
    CPosition *other = nullptr;
    for (CPosition *box : board.chart.generator->Boxes())
        if (PersonOf(box) && std::find(before.begin(), before.end(), PersonOf(box)) == before.end())
            other = box;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(board.chart.SetBoxPerson(other, pictured));
    board.panel->FillPhoto();
    EXPECT_EQ(board.panel->List()->count(), photos);
    const std::vector<XChPerson *> persons = board.Persons();
    EXPECT_EQ(std::set<XChPerson *>(persons.begin(), persons.end()).size(), persons.size());

    // A click selects the photo's box in the view.
    QListWidget &list = *board.panel->List();
    const QRect second = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    std::vector<XObj *> selected;
    for (CZTElement *element : board.chart.view->GetSelection()->GetSelectionList())
        selected.push_back(element ? element->GetXObj() : nullptr);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), static_cast<XObj *>(board.panel->FoundPositions()[1].Get()));
}

TEST(FindByPhotoPanel, TheSelectionsRangeFallsBackToTheSubChartWhenTheSelectionEmpties)
{
    CPhotoBoard board;
    ASSERT_TRUE(board.Ready());
    const int everyone = board.panel->List()->count();
    CPosition *pictured = CPosition::Of(board.panel->FoundPositions().front().Get());
    board.chart.Select(pictured);
    board.panel->SetScope(CFindByPhotoPanel::scSelection);
    EXPECT_EQ(board.panel->Scope(), CFindByPhotoPanel::scSelection);
    EXPECT_EQ(board.panel->List()->count(), 1) << "the selected box alone";
    const int fills = board.panel->FillCount();
    board.chart.view->ClearSelection(true, true, false);
    EXPECT_EQ(board.panel->Scope(), CFindByPhotoPanel::scSubChart);
    EXPECT_GT(board.panel->FillCount(), fills);
    EXPECT_EQ(board.panel->List()->count(), everyone);
    // With no box selected the range cannot be chosen.
    board.panel->SetScope(CFindByPhotoPanel::scSelection);
    EXPECT_EQ(board.panel->Scope(), CFindByPhotoPanel::scSubChart);
}

TEST(FindByPhotoPanel, APersonWhoseFirstPictureFieldIsEmptyShowsThePhotoOfTheSecond)
{
    CPhotoBoard board;
    ASSERT_TRUE(board.Ready());
    const int photos = board.panel->List()->count();
    ASSERT_GE(photos, 2);
    CProject &project = *board.chart.project;
    CFieldDef *first = board.chart.FieldOfType(5);
    ASSERT_NE(first, nullptr);
    // A second picture field, after the first in the project's order.
    XPtr<XChFieldDef> made;
    ASSERT_GE(project.NewFieldDef(&made, -1), 0);
    auto *second = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(second, nullptr);
    {
        CDoingScope step(&project);
        const std::int32_t schema = 0xC05;
        second->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    ASSERT_EQ(second->FieldType(), 5);
    // The photo of the first pictured person moves to the second field; the first is emptied.
    CPosition *box = CPosition::Of(board.panel->FoundPositions().front().Get());
    XChPerson *person = PersonOf(box);
    CPerson *own = person->AsDataUnknown()->AsPerson();
    XPtr<XObj> held;
    ASSERT_TRUE(own->GetFieldValue(int(first->CDataTNamed::GetId()), &held) && held);
    XVariant photo;
    ASSERT_TRUE(held->AsDataUnknown()->GetValue(photo));
    ASSERT_EQ(photo.GetKind(), xvObject);
    ASSERT_TRUE(board.chart.SetValue(box, int(second->CDataTNamed::GetId()), photo));
    ASSERT_TRUE(board.chart.SetValue(box, int(first->CDataTNamed::GetId()), XVariant()));
    XVariant emptied;
    held.Release();
    ASSERT_TRUE(own->GetFieldValue(int(first->CDataTNamed::GetId()), &held) && held);
    held->AsDataUnknown()->GetValue(emptied);
    auto *blank = emptied.GetKind() == xvObject
                      ? dynamic_cast<kvxpu::IPUPicture *>(emptied.GetObject())
                      : nullptr;
    ASSERT_TRUE(!blank || !blank->GetImage()) << "the first picture field holds no photo now";

    board.panel->FillPhoto();
    EXPECT_EQ(board.panel->List()->count(), photos) << "the person still shows a photo";
    const std::vector<XChPerson *> persons = board.Persons();
    EXPECT_NE(std::find(persons.begin(), persons.end(), person), persons.end());
}

TEST(FindByPhotoPanel, TheRangesListTheirBoxesPhotos)
{
    CPhotoBoard board;
    ASSERT_TRUE(board.Ready());
    const int subChart = board.panel->List()->count();
    struct SCase
    {
        int scope;
        bool wholeChart;
    };
    board.panel->SetScope(CFindByPhotoPanel::scEntireChart);
    const int whole = board.panel->List()->count();
    EXPECT_GE(whole, subChart);
    // The current hierarchy walks the whole chart, as the entire chart does.
    const SCase cases[] = {{CFindByPhotoPanel::scHierarchy, true},
                           {CFindByPhotoPanel::scSubChart, false},
                           {CFindByPhotoPanel::scEntireChart, true}};
    for (const SCase &each : cases) {
        const int fills = board.panel->FillCount();
        board.panel->SetScope(each.scope);
        EXPECT_EQ(board.panel->Scope(), each.scope);
        EXPECT_EQ(board.panel->FillCount(), fills + 1) << each.scope;
        EXPECT_EQ(board.panel->List()->count(), each.wholeChart ? whole : subChart) << each.scope;
    }
}

TEST(FindByPhotoPanel, ChangesWhileHiddenRefillOnceWhenShownAndAClosedDocumentEmptiesIt)
{
    CPhotoBoard board;
    ASSERT_TRUE(board.Ready());
    const int photos = board.panel->List()->count();
    board.panel->NotifyHideShow(1);
    const int fills = board.panel->FillCount();
    for (int change = 0; change < 3; ++change)
        board.panel->OnItemsChanged(nullptr);
    EXPECT_EQ(board.panel->FillCount(), fills);
    board.panel->NotifyHideShow(0);
    EXPECT_EQ(board.panel->FillCount(), fills + 1);
    EXPECT_EQ(board.panel->List()->count(), photos);

    board.panel->OnDocumentClosed(board.chart.project.Get());
    EXPECT_EQ(board.panel->List()->count(), 0);
    EXPECT_FALSE(board.panel->List()->isEnabled());
    EXPECT_EQ(board.panel->Project(), nullptr);
    EXPECT_EQ(board.panel->Selector(), nullptr);
}

} // namespace kvx::test::FindByPhotoPanelTest
