// The change list's cases where one change cancels or takes in another, through the engine's
// own tracked edits: a deletion and an add of one box id (a box added and deleted again, or
// deleted and added again under its record id, whose deletion can then be rejected only after
// the add), and an edit of a person that a person add made.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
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

enum class EOrder { DeletedThenAdded, DeletedThenAddedUnderItsId, AddedThenDeleted };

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
        if (id != -1) {
            // The host's record action makes the record under the id first; the box joins it.
            CDoingScope step(&Project());
            CTrackOperationGuard operation(&Project(), tk::tkRecordAdded);
            XPtr<CDataUnknown> record;
            EXPECT_TRUE(CDataHolder::CreateByClass(&Hierarchy(), ciRecord, id, &record));
            EXPECT_TRUE(record &&
                        model_services::FactoryOf(&Project())->InsertObject(record.Get()));
        }
        InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddSubordinate(made, Box(1), id); });
        EXPECT_TRUE(*made);
        EXPECT_EQ(Newest()->GetFlags(), tk::tkBoxAdded);
        return XPtr<CTrackItem>(Newest());
    }
    /// The boxes with `id` in every chart.
    std::size_t BoxesWithId(int id) const
    {
        std::size_t count = 0;
        for (CDataUnknown *chart : Charts()) {
            CChartTree::ForEachBox(
                Box(0)->FindTwin(chart),
                [&](CPosition &box) { count += box.GetId() == id && !box.IsDeleted(); }, false,
                false);
        }
        return count;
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
    } else if (row.order == EOrder::DeletedThenAddedUnderItsId) {
        XPtr<CPosition> gone(Box(7));
        const int id = gone->GetId();
        deletion = Delete(gone.Get());
        add = Add(&made, id);
        ASSERT_TRUE(made);
        ASSERT_EQ(made->GetId(), id) << "a box under the deleted box's id";
        ASSERT_NE(made.Get(), gone.Get());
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
                      AgainRow{"DeletedThenAnotherAdded", EOrder::DeletedThenAdded, true},
                      AgainRow{"DeletedThenAddedUnderItsId", EOrder::DeletedThenAddedUnderItsId,
                               false}),
    [](const ::testing::TestParamInfo<AgainRow> &info) { return info.param.name; });

TEST_F(BoxAddedAgain, ADeletionIsRejectedOnlyAfterTheAddUnderItsId)
{
    SwitchOn();
    XPtr<CPosition> gone(Box(7));
    const int id = gone->GetId();
    XPtr<CRecord> record(gone->Record());
    const std::size_t shown = BoxesWithId(id);
    ASSERT_GT(shown, 0u);
    XPtr<CTrackItem> deletion = Delete(gone.Get());
    XPtr<CPosition> made;
    XPtr<CTrackItem> add = Add(&made, id);
    ASSERT_EQ(made->GetId(), id);
    ASSERT_EQ(BoxesWithId(id), shown) << "the id stands once in every chart";

    EXPECT_FALSE(tracking->CanReject(deletion.Get())) << "the add under its id comes first";
    EXPECT_TRUE(tracking->CanReject(add.Get()));
    EXPECT_TRUE(tracking->Reject(deletion.Get()));
    EXPECT_TRUE(made->IsDeleted()) << "the add was rejected first";
    EXPECT_FALSE(gone->IsDeleted());
    EXPECT_EQ(gone->Record(), record.Get());
    EXPECT_EQ(BoxesWithId(id), shown) << "no two boxes of one id";
    XPtr<XChRecord> standing;
    EXPECT_TRUE(Hierarchy().GetRecord(id, &standing));
    EXPECT_EQ(standing.Get(), static_cast<XChRecord *>(record.Get()));
    EXPECT_TRUE(tracking->IsEmpty());

    Project().UndoRedo(-1);
    EXPECT_TRUE(gone->IsDeleted());
    EXPECT_FALSE(made->IsDeleted());
    EXPECT_TRUE(Listed(deletion.Get()) && Listed(add.Get())) << "undo gives both back";
    EXPECT_EQ(BoxesWithId(id), shown);
}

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
