// A Search panel row dragged with Ctrl onto a box of the program's own main window copies the
// person: a new box below the box dropped on shows a new person with the dragged one's values,
// the people below the person's box are copied below it in the same shape, and the person and
// the team stay where they were, one step "Paste person" that one Undo takes back. Dropped into
// the person's own branch, the copy takes the team as it stood before the drop.

#include "SearchPanelProgramFixture.h"

#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"

namespace kvx::test::SearchPanelProgramTest {

namespace {

/// The boxes with a person directly below `box` (clones left out).
std::vector<CPosition *> teamStaffOf(CPosition *box)
{
    std::vector<CPosition *> staff;
    for (const XPtr<CPosition> &child : box->Children())
        if (child && child->IsRecordBox() && !child->IsClone() && personOf(child.Get()))
            staff.push_back(child.Get());
    return staff;
}

/// The shape of a branch: each person's "Name" and the shapes of the branches below.
QString teamShapeOf(CPosition *box, int nameField)
{
    QString shape = valueOf(personOf(box), nameField) + QLatin1Char('(');
    for (CPosition *below : teamStaffOf(box))
        shape += teamShapeOf(below, nameField) + QLatin1Char(' ');
    return shape + QLatin1Char(')');
}

/// Every person of the branch below and at `box`.
std::set<XChPerson *> teamPeopleOf(CPosition *box)
{
    std::set<XChPerson *> people{personOf(box)};
    for (CPosition *below : teamStaffOf(box))
        people.merge(teamPeopleOf(below));
    return people;
}

std::vector<XObj *> teamSelected(CZentrelView &view)
{
    std::vector<XObj *> selected;
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        selected.push_back(element ? element->GetXObj() : nullptr);
    return selected;
}

} // namespace

TEST_F(SearchPanelProgram, ACtrlDroppedRowCopiesThePersonAndTheTeamBelowTheBoxInOneStep)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    CSearchGrid &grid = *panel->getSearchGrid();
    const int name = fieldNamed(document->GetModel().GetProject(), QStringLiteral("Name"));
    ASSERT_GE(name, 0);
    panel->setScope(CSearchPanel::scEntireChart);
    PressSearch(*panel);

    // A manager of a team, one of whose people is given a team of their own by a drop of a
    // row (which moves that box), and a box outside the branch.
    std::vector<CPosition *> boxes = boxesWithPersons(*view);
    CPosition *manager = nullptr;
    for (CPosition *box : boxes)
        if (!manager && managerOf(box) && !teamStaffOf(box).empty())
            manager = box;
    ASSERT_NE(manager, nullptr) << "the designed chart has a manager below the root";
    auto rowOf = [&grid](XChPerson *person) {
        for (long at = 0; at < grid.GetRowCount(); ++at)
            if (grid.PersonOfRow(at) == person)
                return at;
        return -1L;
    };
    auto outside = [&](std::size_t skip) -> CPosition * {
        const std::set<XChPerson *> branch = teamPeopleOf(manager);
        for (CPosition *box : boxes)
            if (managerOf(box) && !branch.count(personOf(box)) && skip-- == 0)
                return box;
        return nullptr;
    };
    CPosition *lead = teamStaffOf(manager).front();
    CPosition *moved = outside(0);
    ASSERT_NE(moved, nullptr);
    {
        std::unique_ptr<QMimeData> moving(grid.MakeDragData(rowOf(personOf(moved))));
        ASSERT_NE(moving, nullptr);
        ASSERT_TRUE(dropInto(*view, moving.get(), centreOf(*view, lead)));
        QCoreApplication::processEvents();
        ASSERT_EQ(managerOf(moved), static_cast<XChPosition *>(lead));
    }
    const std::set<XChPerson *> branch = teamPeopleOf(manager);
    ASSERT_GE(branch.size(), 3u);
    CPosition *target = outside(0);
    ASSERT_NE(target, nullptr);
    const QString shape = teamShapeOf(manager, name);
    const std::size_t before = boxes.size();
    const std::size_t staffBefore = teamStaffOf(target).size();
    XChPerson *dragged = personOf(manager);
    const long row = rowOf(dragged);
    ASSERT_GE(row, 0);
    std::unique_ptr<QMimeData> data(grid.MakeDragData(row));
    ASSERT_NE(data, nullptr);

    PressSearch(*panel);
    const std::size_t listed = panel->Results().size();
    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, target), Qt::ControlModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Paste person"));
    EXPECT_EQ(panel->Results().size(), listed + branch.size())
        << "the panel searched again by itself and lists the copies";
    std::vector<CPosition *> staff = teamStaffOf(target);
    ASSERT_EQ(staff.size(), staffBefore + 1);
    CPosition *copy = staff.back();
    EXPECT_NE(personOf(copy), dragged) << "a new person, not the dragged one in a second box";
    EXPECT_EQ(teamShapeOf(copy, name), shape) << "the team copied below in the same shape";
    EXPECT_EQ(boxesWithPersons(*view).size(), before + branch.size());
    for (XChPerson *person : teamPeopleOf(copy))
        EXPECT_FALSE(branch.count(person)) << "every person of the copy is new";
    EXPECT_EQ(teamPeopleOf(manager), branch) << "the dragged person and the team stay";
    EXPECT_EQ(teamSelected(*view), std::vector<XObj *>{static_cast<XObj *>(copy)});
    Undo();
    EXPECT_EQ(boxesWithPersons(*view).size(), before) << "one step";
    EXPECT_EQ(teamStaffOf(target).size(), staffBefore);

    // Into the person's own branch: the team as it stood, the copy not copied again.
    CPosition *own = lead;
    const std::size_t ownStaff = teamStaffOf(own).size();
    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, own), Qt::ControlModifier));
    QCoreApplication::processEvents();
    ASSERT_EQ(teamStaffOf(own).size(), ownStaff + 1);
    EXPECT_EQ(boxesWithPersons(*view).size(), before + branch.size());
    EXPECT_EQ(teamShapeOf(teamStaffOf(own).back(), name), shape);
    Undo();
    EXPECT_EQ(boxesWithPersons(*view).size(), before);

    // Without Ctrl the same row moves the person's box, as before.
    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, target)));
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Move boxes"));
    EXPECT_EQ(managerOf(manager), static_cast<XChPosition *>(target));
    EXPECT_EQ(boxesWithPersons(*view).size(), before);
}

} // namespace kvx::test::SearchPanelProgramTest
