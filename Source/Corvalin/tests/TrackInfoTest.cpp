// What the change-review panels read of tracked changes, made through the engine's own edits on
// a real organisation: the track item's answers (user, kind, the description of its kind), the
// descriptions of edits, moves, additions, deletions and assignments with their old and new
// values and managers, the readable descriptions of living and deleted boxes and persons, and
// the object index they are read through.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/TrackInfo/DelHumInfo.h"
#include "Corvalin/TrackInfo/HumInfo.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Undo/Doing.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChTrackItem.h"
#include "Smorvale/Model/XTrackInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

namespace kvx::test::TrackInfoTest {

namespace tk = track_kind;

class TrackInfoFixture : public TrackingFixture
{
protected:
    TrackInfoFixture() { m_host.userInfo = &m_user; }
    XIFHolder *Host() override { return &m_host; }

    /// The newest tracked change.
    CTrackItem &Newest() const { return *tracking->Items().front(); }
    static CRecord *RecordOf(XChPosition *box)
    {
        auto *position = dynamic_cast<CPosition *>(box);
        return position ? position->Record() : nullptr;
    }
    static XPtr<XChPerson> PersonOf(CPosition *box)
    {
        XPtr<XChPerson> person;
        box->Record()->GetPerson(&person);
        return person;
    }
    /// The record a description's box shows; null without a box.
    static CRecord *RecordOf(nmTrack::IHumanInfo &info) { return RecordOf(info.GetBox(nullptr)); }
    /// The department value of the person of `box`.
    CFieldVal *DepartmentOf(CPosition *box)
    {
        XPtr<XChPerson> shown = PersonOf(box);
        auto *person = dynamic_cast<CPerson *>(shown.Get());
        XPtr<XObj> found;
        if (!person ||
            !person->GetFieldValue(Field(COrgFields::departmentField)->CDataTNamed::GetId(),
                                   &found))
            return nullptr;
        return dynamic_cast<CFieldVal *>(found.Get());
    }
    /// A comment with `text` bound to `box`.
    CDrawing *CommentOn(CPosition *box, const QString &text)
    {
        CDoingScope step(&Project());
        XPtr<CDataUnknown> made =
            Project().CreateObject(box->ChartObject(), ciDrawing, 900 + m_comments++, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        if (!drawing)
            return nullptr;
        const std::int16_t type = CDrawing::typeComment;
        drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        XVariant value;
        value.SetText(text);
        drawing->SetValue(value);
        XPtr<XObj> subChart;
        box->GetSubChart(&subChart);
        const std::int32_t subChartId = subChart ? subChart->AsDataUnknown()->GetId() : -1;
        const std::int32_t boxId = box->GetId();
        drawing->SetFieldValue(CDrawing::tagBoundSubChart, &subChartId, 0);
        drawing->SetFieldValue(CDrawing::tagBoundBox, &boxId, 0);
        return drawing;
    }

    UserInfoDouble m_user;

private:
    HolderDouble m_host;
    int m_comments = 0;
};

TEST_F(TrackInfoFixture, ATrackItemAnswersWhoWhatAndWhichDescription)
{
    m_user.name = QStringLiteral("Editor Eve");
    SwitchOn();
    InStep([this](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });
    ASSERT_EQ(tracking->Items().size(), 1u);
    XChTrackItem &item = Newest();
    EXPECT_EQ(item.GetId(), Newest().CDataHolded::GetId());
    EXPECT_EQ(item.GetKind(), tk::tkMove);
    EXPECT_EQ(item.GetFlags(), tk::tkBoxMoved);
    QString user = QStringLiteral("untouched");
    item.GetUser(1, user);
    EXPECT_EQ(user, QStringLiteral("untouched")) << "only index 0 names the user";
    item.GetUser(0, user);
    EXPECT_EQ(user, QStringLiteral("Editor Eve")) << "the host's user, stamped at creation";
    EXPECT_EQ(item.GetTime(), Newest().GetTime());
    EXPECT_FALSE(item.GetReserved(1, 2));
    EXPECT_TRUE(item.CanReject()) << "no other change touched the moved box";

    XPtr<nmTrack::IAddInfo> add;
    EXPECT_FALSE(item.GetAddInfo(&add)) << "a move is no addition";
    EXPECT_FALSE(add);
    XPtr<nmTrack::IMoveInfo> move;
    ASSERT_TRUE(item.GetMoveInfo(&move));
    XPtr<nmTrack::IMoveInfo> again;
    ASSERT_TRUE(item.GetMoveInfo(&again));
    EXPECT_EQ(move.Get(), again.Get()) << "the description is made once and kept";

    m_user.name = QStringLiteral("Someone Else");
    InStep([this](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(Box(5)); });
    ASSERT_EQ(tracking->Items().size(), 2u);
    Newest().GetUser(0, user);
    EXPECT_EQ(user, QStringLiteral("Someone Else"));
    tracking->Items().back()->GetUser(0, user);
    EXPECT_EQ(user, QStringLiteral("Editor Eve")) << "an item keeps the user it was made by";

    // A stored user name is read unit for unit: a leading U+FFFE or U+FEFF is no byte-order
    // mark (the one turned the name round, the other was dropped).
    for (const char16_t *stored : {u"\uFFFEEve", u"\uFEFFEve"}) {
        Newest().ExchAttr(CTrackItem::tagUser, stored, 0);
        Newest().GetUser(0, user);
        ASSERT_EQ(user.size(), 4) << int(stored[0]);
        EXPECT_EQ(user.front().unicode(), stored[0]);
        EXPECT_EQ(user.mid(1), QStringLiteral("Eve"));
    }
}

TEST_F(TrackInfoFixture, AnEditAnswersTheValueBeforeAndNowWithItsPerson)
{
    SwitchOn();
    CFieldVal *value = DepartmentOf(Box(2));
    ASSERT_NE(value, nullptr);
    XVariant before;
    value->GetValue(before);
    ASSERT_EQ(before.GetKind(), xvText);
    XVariant given;
    given.SetText(QStringLiteral("Edited"));
    {
        CDoingScope step(&Project());
        value->SetValue(given);
    }
    ASSERT_FALSE(tracking->IsEmpty());
    ASSERT_EQ(Newest().GetKind(), tk::tkEdit);
    XPtr<nmTrack::IEditInfo> edit;
    ASSERT_TRUE(Newest().GetEditInfo(&edit));
    XPtr<nmTrack::IMoveInfo> move;
    EXPECT_FALSE(Newest().GetMoveInfo(&move)) << "the item's kind decides";

    XVariant old;
    ASSERT_TRUE(edit->GetOldValue(old));
    EXPECT_EQ(old.GetText(), before.GetText());
    XVariant now;
    ASSERT_TRUE(edit->GetNewValue(now));
    EXPECT_EQ(now.GetText(), QStringLiteral("Edited"));
    QString oldText;
    QString newText;
    ASSERT_TRUE(edit->GetOldValueText(oldText));
    ASSERT_TRUE(edit->GetNewValueText(newText));
    EXPECT_EQ(oldText, before.GetText());
    EXPECT_EQ(newText, QStringLiteral("Edited"));
    XPtr<XChFieldVal> field;
    ASSERT_TRUE(edit->GetFieldValue(&field));
    EXPECT_EQ(field->AsDataUnknown(), static_cast<CDataUnknown *>(value));
    EXPECT_FALSE(edit->HasOldEnteredText()) << "a text field has no entered text";

    XPtr<nmTrack::IHumanInfo> subject;
    ASSERT_TRUE(edit->GetSubjectInfo(&subject)) << "the edited value's person";
    EXPECT_EQ(subject->GetPersonId(), PersonOf(Box(2))->AsDataUnknown()->GetId());
    EXPECT_FALSE(subject->IsDeleted());
    QString shown;
    ASSERT_TRUE(subject->GetFieldText(Field(COrgFields::departmentField)->CDataTNamed::GetId(),
                                      shown));
    EXPECT_EQ(shown, QStringLiteral("Edited")) << "a living description reads the model";
    XPtr<nmTrack::IHumanInfo> same;
    ASSERT_TRUE(edit->GetSubjectInfo(&same));
    EXPECT_EQ(same.Get(), subject.Get()) << "the subject's description is kept while it fits";
}

TEST_F(TrackInfoFixture, AMoveAnswersTheBoxItsManagerBeforeAndNow)
{
    SwitchOn();
    CPosition *box = Box(2);
    CPosition *before = CHierarchyEdit::OwnerOf(box);
    ASSERT_NE(before, Box(1));
    InStep([&](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(box, Box(1), CHierarchyEdit::mdUnder);
    });
    XPtr<nmTrack::IMoveInfo> move;
    ASSERT_TRUE(Newest().GetMoveInfo(&move));
    XPtr<nmTrack::IHumanInfo> subject;
    ASSERT_TRUE(move->GetSubjectInfo(&subject));
    EXPECT_EQ(RecordOf(*subject), box->Record()) << "the moved box (in one of its charts)";
    XPtr<nmTrack::IHumanInfo> oldManager;
    ASSERT_TRUE(move->GetOldManagerInfo(&oldManager));
    EXPECT_EQ(RecordOf(*oldManager), before->Record());
    XPtr<nmTrack::IHumanInfo> manager;
    ASSERT_TRUE(move->GetManagerInfo(&manager));
    EXPECT_EQ(RecordOf(*manager), Box(1)->Record());
    EXPECT_EQ(manager->GetPersonId(), PersonOf(Box(1))->AsDataUnknown()->GetId());
    XPtr<nmTrack::IHumanInfo> managerAgain;
    ASSERT_TRUE(move->GetManagerInfo(&managerAgain));
    EXPECT_NE(managerAgain.Get(), manager.Get()) << "the manager is described afresh each time";
    XPtr<XChFieldVal> field;
    EXPECT_FALSE(move->GetFieldValue(&field)) << "a move is about no field value";
}

TEST_F(TrackInfoFixture, AnAdditionAnswersTheNewBoxAndItsManager)
{
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made);
    ASSERT_EQ(Newest().GetFlags(), tk::tkBoxAdded);
    XPtr<nmTrack::IMoveInfo> move;
    EXPECT_FALSE(Newest().GetMoveInfo(&move));
    XPtr<nmTrack::IAddInfo> add;
    ASSERT_TRUE(Newest().GetAddInfo(&add));
    XPtr<nmTrack::IHumanInfo> subject;
    ASSERT_TRUE(add->GetSubjectInfo(&subject));
    EXPECT_EQ(RecordOf(*subject), made->Record());
    XPtr<nmTrack::IHumanInfo> manager;
    ASSERT_TRUE(add->GetManagerInfo(&manager));
    EXPECT_EQ(RecordOf(*manager), Box(1)->Record());
    XPtr<nmTrack::IHumanInfo> oldManager;
    EXPECT_FALSE(add->GetOldManagerInfo(&oldManager)) << "an addition had no manager before";
}

TEST_F(TrackInfoFixture, ADeletionDescribesTheDeletedBoxWithItsComment)
{
    CPosition *box = Box(3);
    CPosition *before = CHierarchyEdit::OwnerOf(box);
    ASSERT_NE(CommentOn(box, QStringLiteral("Moves to the new site")), nullptr);
    QString living;
    {
        nmTrack::CHumInfo alive(box);
        ASSERT_TRUE(alive.GetCommentText(living));
        EXPECT_EQ(living, QStringLiteral("Moves to the new site"));
    }
    SwitchOn();
    XPtr<CPosition> kept(box);
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(box); });
    ASSERT_TRUE(box->IsDeleted());
    ASSERT_EQ(Newest().GetKind(), tk::tkDelete);
    XPtr<nmTrack::IDelInfo> removal;
    ASSERT_TRUE(Newest().GetDelInfo(&removal));
    XPtr<nmTrack::IHumanInfo> subject;
    ASSERT_TRUE(removal->GetSubjectInfo(&subject));
    EXPECT_TRUE(subject->IsDeleted()) << "the box is gone: its deleted objects describe it";
    ASSERT_NE(subject->GetBox(nullptr), nullptr);
    QString comment;
    ASSERT_TRUE(subject->GetCommentText(comment));
    EXPECT_EQ(comment, QStringLiteral("Moves to the new site"));
    XPtr<nmTrack::IHumanInfo> oldManager;
    ASSERT_TRUE(removal->GetOldManagerInfo(&oldManager));
    EXPECT_EQ(RecordOf(*oldManager), before->Record());

    auto *caster = dynamic_cast<nmTrack::ICaster *>(removal.Get());
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->AsAddInfo(), nullptr);
    ASSERT_NE(caster->AsEditInfo(), nullptr);
    XVariant old;
    EXPECT_FALSE(caster->AsEditInfo()->GetOldValue(old)) << "no field value was collected";
}

TEST_F(TrackInfoFixture, AnAssignmentTellsTheBoxAPersonLeftOrJoined)
{
    SwitchOn();
    CRecord *record = Box(3)->Record();
    XPtr<XChPerson> person = PersonOf(Box(3));
    ASSERT_TRUE(person);
    {
        CDoingScope step(&Project());
        record->SetValue(XVariant());
    }
    ASSERT_EQ(Newest().GetKind(), tk::tkAssign);
    XPtr<nmTrack::IAssignInfo> vacated;
    ASSERT_TRUE(Newest().GetAssignInfo(&vacated));
    XPtr<nmTrack::IHumanInfo> box;
    EXPECT_EQ(vacated->GetAssignmentBoxInfo(&box), 1) << "the person left the box";
    ASSERT_TRUE(box);
    EXPECT_EQ(RecordOf(*box), record);
    XPtr<nmTrack::IHumanInfo> subject;
    ASSERT_TRUE(vacated->GetSubjectInfo(&subject));
    EXPECT_EQ(subject->GetPersonId(), person->AsDataUnknown()->GetId());
    XPtr<nmTrack::IHumanInfo> oldManager;
    ASSERT_TRUE(vacated->GetOldManagerInfo(&oldManager));
    EXPECT_EQ(RecordOf(*oldManager), CHierarchyEdit::OwnerOf(Box(3))->Record());

    {
        CDoingScope step(&Project());
        XVariant assigned;
        assigned.SetObject(person.Get());
        record->SetValue(assigned);
    }
    XPtr<nmTrack::IAssignInfo> joined;
    ASSERT_TRUE(Newest().GetAssignInfo(&joined));
    XPtr<nmTrack::IHumanInfo> target;
    EXPECT_EQ(joined->GetAssignmentBoxInfo(&target), 2) << "the person joined the box";
    ASSERT_TRUE(target);
    EXPECT_EQ(RecordOf(*target), record);
    EXPECT_EQ(target->GetPersonId(), person->AsDataUnknown()->GetId());
}

TEST_F(TrackInfoFixture, AnUnknownDeletionGivesAnEmptyDeletedDescription)
{
    XPtr<CPosition> box(Box(4));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(box.Get()); });
    ASSERT_TRUE(box->IsDeleted());
    XPtr<CTracking::CDelHumInfo> info;
    info.Assign(new CTracking::CDelHumInfo(box.Get(), true));
    EXPECT_EQ(info->GetBox(nullptr), nullptr) << "tracking was off: nothing is known";
    EXPECT_EQ(info->GetPersonId(), -1);
    QString text;
    EXPECT_FALSE(info->GetCommentText(text));
    EXPECT_FALSE(info->GetFieldText(Field(COrgFields::departmentField)->CDataTNamed::GetId(),
                                    text));
    EXPECT_TRUE(info->IsFor(nullptr, nullptr));
    EXPECT_TRUE(info->IsDeleted());
}

TEST_F(TrackInfoFixture, TheObjectIndexFollowsTheDoingsOfTrackedChanges)
{
    SwitchOn();
    XPtr<CPosition> box(Box(3));
    CPosition *manager = box->ParentBox();
    ASSERT_NE(manager, nullptr);
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(box.Get()); });
    struct Finder final : CTracking::IHashEnumer
    {
        Finder(CDataUnknown *of, int with)
            : object(of)
            , property(with)
        {}
        CDataUnknown *object;
        int property;
        bool OnEntry(const CTracking::SIndexEntry &entry) override
        {
            return entry.object.Get() == object && entry.property == property;
        }
    };
    Finder deleted(box.Get(), lcDeleted);
    const CTracking::SIndexEntry *entry = tracking->FindIndexEntry(deleted);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->operation, static_cast<int>(drkLife));
    ASSERT_NE(entry->doing, nullptr);
    EXPECT_EQ(entry->doing->Owner(), &Newest());
    Finder managerEntry(manager, CTracking::managerEntryProperty);
    EXPECT_NE(tracking->FindIndexEntry(managerEntry), nullptr)
        << "a removal is filed under the removed box's manager too";

    EXPECT_FALSE(tracking->AcceptAll());
    EXPECT_TRUE(tracking->Index().empty()) << "accepted doings leave the index";
    Project().UndoRedo(-1);
    ASSERT_FALSE(tracking->IsEmpty());
    EXPECT_NE(tracking->FindIndexEntry(deleted), nullptr) << "undone, they are filed again";
    EXPECT_TRUE(tracking->SetTrackedChart(-1));
    EXPECT_TRUE(tracking->Index().empty());
}

TEST_F(TrackInfoFixture, DependentDoingsLeaveOutTheGivenOnes)
{
    SwitchOn();
    InStep([this](CHierarchyEdit &edit) {
        edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
    });
    InStep([this](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(Box(2)); });
    ASSERT_EQ(tracking->Items().size(), 2u);
    // Every doing that touched an object the searched doing touched.
    struct SharedObjects final : CTracking::IDoingsCollector
    {
        CTracking *tracking = nullptr;
        std::vector<CTrackDoing *> *result = nullptr;
        void SetResult(std::vector<CTrackDoing *> *to) override { result = to; }
        bool Collect(CTrackDoing *doing) override
        {
            for (const auto &[object, own] : tracking->Index()) {
                if (own.doing != doing)
                    continue;
                const auto [from, to] = tracking->Index().equal_range(object);
                for (auto at = from; at != to; ++at) {
                    if (std::find(result->begin(), result->end(), at->second.doing) ==
                        result->end())
                        result->push_back(at->second.doing);
                }
            }
            return true;
        }
    } search;
    search.tracking = tracking;
    std::vector<CTrackDoing *> out{nullptr};
    EXPECT_FALSE(tracking->GetDependentDoings({}, out, search));
    EXPECT_EQ(out.size(), 1u) << "an empty list leaves the output alone";
    const std::vector<CTrackDoing *> moved = tracking->Items().back()->Doings();
    ASSERT_TRUE(tracking->GetDependentDoings(moved, out, search));
    ASSERT_FALSE(out.empty()) << "the removal touched the moved box";
    for (CTrackDoing *doing : out) {
        EXPECT_EQ(std::find(moved.begin(), moved.end(), doing), moved.end());
        EXPECT_EQ(doing->Owner(), &Newest());
    }
}

TEST_F(TrackInfoFixture, ItemsOfferTheirDoingsInEitherDirectionAndARejectRollsBack)
{
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&made, Box(1), -1); });
    ASSERT_GE(Newest().Doings().size(), 2u) << "the box and its person";
    struct Collect final : CTrackItem::IDoingEnumerator
    {
        bool reverse = false;
        std::size_t stopAfter = 100;
        std::vector<CTrackDoing *> seen;
        bool OnDoing(CTrackDoing *doing) override
        {
            seen.push_back(doing);
            return seen.size() >= stopAfter;
        }
        bool IsReverse() override { return reverse; }
    };
    Collect forwards;
    EXPECT_TRUE(Newest().EnumDoings(&forwards));
    EXPECT_EQ(forwards.seen, Newest().Doings());
    Collect backwards;
    backwards.reverse = true;
    backwards.stopAfter = 1;
    EXPECT_FALSE(Newest().EnumDoings(&backwards)) << "stopped early";
    ASSERT_EQ(backwards.seen.size(), 1u);
    EXPECT_EQ(backwards.seen.front(), Newest().Doings().back()) << "newest first";
    EXPECT_FALSE(Newest().EnumDoings(nullptr));

    struct Everything final : CTracking::IItemFilter
    {
        bool Accepts(CTrackItem *) override { return true; }
    } everything;
    EXPECT_TRUE(Newest().CanReject());
    tracking->ApplyToItems(1, {&Newest()});
    EXPECT_TRUE(tracking->IsEmpty()) << "the rejected add leaves the list";
    EXPECT_TRUE(made->IsDeleted()) << "and the box it made goes";
    Project().UndoRedo(-1);
    ASSERT_EQ(tracking->Items().size(), 1u) << "the reject is one step of the history";
    EXPECT_FALSE(made->IsDeleted());
    EXPECT_TRUE(tracking->RejectAll(&everything));
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_TRUE(made->IsDeleted()) << "rejecting everything rolls the add back";
    Project().UndoRedo(-1);
    ASSERT_EQ(tracking->Items().size(), 1u);
    tracking->ApplyToItems(0, {&Newest()});
    EXPECT_TRUE(tracking->IsEmpty()) << "accepting drops the change";
    EXPECT_FALSE(made->IsDeleted()) << "and keeps the model";
    EXPECT_FALSE(tracking->RejectAll(&everything)) << "nothing to reject";
}

} // namespace kvx::test::TrackInfoTest
