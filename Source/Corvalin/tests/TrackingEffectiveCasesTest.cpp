// The change list's cases where one change cancels or takes in another, through the engine's
// own tracked edits: a deletion and an add of one box id (a box added and deleted again), and
// an edit of a person that a person add made.

#include "Corvalin/Tracking/TrackKinds.h"
#include "TrackingChoicesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::TrackingEffectiveCasesTest {

namespace tk = track_kind;

bool Has(const std::vector<CTrackItem *> &listed, const CTrackItem *item)
{
    return std::find(listed.begin(), listed.end(), item) != listed.end();
}

enum class EOrder { DeletedThenAdded, AddedThenDeleted };

struct AgainRow
{
    const char *name;
    EOrder order;
    bool listed; ///< whether the deletion and the add are listed
};

class BoxAddedAgain : public TrackingChoicesFixture, public ::testing::WithParamInterface<AgainRow>
{
protected:
    XPtr<CTrackItem> Delete(CPosition *box)
    {
        InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(box); });
        EXPECT_TRUE(box->IsDeleted());
        EXPECT_EQ(Newest()->GetFlags(), tk::tkBoxRemoved);
        return XPtr<CTrackItem>(Newest());
    }
    XPtr<CTrackItem> Add(XPtr<CPosition> *made, int id)
    {
        InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(made, Box(1), id); });
        EXPECT_TRUE(*made);
        EXPECT_EQ(Newest()->GetFlags(), tk::tkBoxAdded);
        return XPtr<CTrackItem>(Newest());
    }
};

TEST_P(BoxAddedAgain, ADeletionAndAnAddOfOneBoxIdCancelEachOther)
{
    const AgainRow &row = GetParam();
    SwitchOn();
    XPtr<CPosition> made;
    XPtr<CTrackItem> deletion;
    XPtr<CTrackItem> add;
    if (row.order == EOrder::DeletedThenAdded) {
        XPtr<CPosition> gone(Box(7));
        const int id = gone->GetId();
        deletion = Delete(gone.Get());
        add = Add(&made, -1);
        ASSERT_TRUE(made);
        ASSERT_NE(made->GetId(), id) << "another box";
    } else {
        add = Add(&made, -1);
        ASSERT_TRUE(made);
        deletion = Delete(made.Get());
    }
    ASSERT_NE(add, deletion);
    // An unrelated change stands in every case.
    Type(DepartmentOf(Box(5)), QStringLiteral("Elsewhere"));
    XPtr<CTrackItem> edit(Newest());

    const std::vector<CTrackItem *> listed = Effective();
    EXPECT_EQ(Has(listed, deletion.Get()), row.listed);
    EXPECT_EQ(Has(listed, add.Get()), row.listed);
    EXPECT_TRUE(Has(listed, edit.Get()));
    EXPECT_TRUE(Listed(deletion.Get()) && Listed(add.Get())) << "the items themselves stay";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoxAddedAgain,
    ::testing::Values(AgainRow{"AddedThenDeleted", EOrder::AddedThenDeleted, false},
                      AgainRow{"DeletedThenAnotherAdded", EOrder::DeletedThenAdded, true}),
    [](const ::testing::TestParamInfo<AgainRow> &info) { return info.param.name; });

struct EditRow
{
    const char *name;
    bool newPerson; ///< the edited person is one a tracked person add made
};

class PersonEdited : public TrackingChoicesFixture, public ::testing::WithParamInterface<EditRow>
{};

TEST_P(PersonEdited, AnEditOfAPersonAPersonAddMadeIsTakenInByTheAdd)
{
    const EditRow &row = GetParam();
    SwitchOn();
    XPtr<CPerson> person;
    XPtr<CTrackItem> add;
    if (row.newPerson) {
        person = MakePerson();
        ASSERT_TRUE(person);
        add = XPtr<CTrackItem>(Newest());
        ASSERT_EQ(add->GetFlags(), tk::tkPersonAdded);
    } else {
        person = XPtr<CPerson>(PersonOf(Box(3)));
        ASSERT_TRUE(person);
    }
    CFieldVal *value = ValueOf(*person, COrgFields::departmentField);
    ASSERT_NE(value, nullptr);
    Type(value, QStringLiteral("Typed in"));
    XPtr<CTrackItem> edit(Newest());
    ASSERT_EQ(edit->GetFlags(), tk::tkPersonEdited);

    const std::vector<CTrackItem *> listed = Effective();
    EXPECT_EQ(Has(listed, edit.Get()), !row.newPerson);
    if (add) {
        EXPECT_TRUE(Has(listed, add.Get())) << "only the add is listed";
    }
    EXPECT_EQ(listed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, PersonEdited,
                         ::testing::Values(EditRow{"MadeByATrackedAdd", true},
                                           EditRow{"ThereBefore", false}),
                         [](const ::testing::TestParamInfo<EditRow> &info) {
                             return info.param.name;
                         });

} // namespace kvx::test::TrackingEffectiveCasesTest
