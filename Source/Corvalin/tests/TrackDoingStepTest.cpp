// A tracked doing's step: shared holds that release the step's records with the last holder,
// the stored-form fields kept by the undo keeper (recorded, undoable, foreign bytes refused),
// rolling a doing back, the fix-ups made around a replay, and the readers of the doing's
// information.

#include "Corvalin/Tracking/SelfDestroyDoing.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Corvalin/Tracking/TrackInformation.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XTrackInfo.h"
#include "TrackingFixture.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::TrackDoingStepTest {

namespace tk = track_kind;

TEST_F(TrackingFixture, TheLastHolderOfAStepReleasesItsRecords)
{
    const long before = tracking->refCount();
    CSelfDestroyDoing first;
    {
        XPtr<CDoing> step;
        step.Assign(new CDoing());
        const std::int32_t was = 1;
        const std::int32_t now = 2;
        step->RecordValue(tracking, CTracking::tagIdentify1, &was, 0, &now, 0);
        ASSERT_TRUE(step->Seal());
        EXPECT_EQ(tracking->refCount(), before + 1) << "a record holds its object";
        first = CSelfDestroyDoing(step.Get());
    }
    CSelfDestroyDoing second = first;
    first.Reset();
    ASSERT_TRUE(second);
    EXPECT_EQ(tracking->refCount(), before + 1) << "one holder is left";
    second.Reset();
    EXPECT_EQ(tracking->refCount(), before) << "the last holder released the records";
    EXPECT_FALSE(CSelfDestroyDoing(nullptr));
}

class TrackedMove : public TrackingFixture
{
protected:
    void SetUp() override
    {
        TrackingFixture::SetUp();
        SwitchOn();
        before = CHierarchyEdit::OwnerOf(Box(2));
        InStep([this](CHierarchyEdit &edit) {
            edit.MoveBoxInCharts(Box(2), Box(1), CHierarchyEdit::mdUnder);
        });
        ASSERT_EQ(tracking->Items().size(), 1u);
        doing = tracking->Items().front()->Doings().front();
        ASSERT_NE(doing->Step(), nullptr);
    }

    CPosition *before = nullptr;
    CTrackDoing *doing = nullptr;
};

TEST_F(TrackedMove, TheStoredFormIsRecordedAndForeignBytesAreRefused)
{
    const std::size_t filed = tracking->Index().size();
    ASSERT_GT(filed, 0u);
    const QByteArray head0 = doing->Keeper().Head();
    const QByteArray form0 = doing->Keeper().StoredForm();
    ASSERT_FALSE(head0.isEmpty()) << "the identity table of the step's objects";
    ASSERT_GT(form0.size(), 1);
    EXPECT_EQ(form0.front(), 1) << "the stored form's version";
    const std::vector<unsigned char> records = doing->Step()->CopyBytes();

    const QByteArray buffer("an undo buffer from outside");
    {
        CDoingScope step(&Project());
        doing->SetFieldValue(CTrackDoing::tagStepBuffer, buffer.constData(), buffer.size());
        doing->SetFieldValue(CTrackDoing::tagStepBuffer, nullptr, 0);
    }
    EXPECT_EQ(doing->Keeper().Head(), head0) << "a whole buffer is never split into records";
    EXPECT_EQ(doing->Keeper().StoredForm(), form0);
    EXPECT_EQ(tracking->Index().size(), filed);

    const QByteArray head("head bytes");
    const QByteArray body("body bytes, not records");
    {
        CDoingScope step(&Project());
        doing->SetFieldValue(CTrackDoing::tagStepHead, head.constData(), head.size());
        doing->SetFieldValue(CTrackDoing::tagStepBody, body.constData(), body.size());
    }
    EXPECT_EQ(doing->Keeper().Head(), head);
    EXPECT_TRUE(doing->Keeper().StoredForm().isEmpty()) << "bytes that are no stored form";
    EXPECT_EQ(doing->Step(), nullptr);
    EXPECT_FALSE(doing->CanReject());
    EXPECT_LT(tracking->Index().size(), filed) << "nothing of the doing is filed";
    // Asked to reject it anyway, the tracking says it could not and keeps the change listed
    // (and the box where the change put it).
    CTrackItem *item = doing->Owner();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(tracking->Reject(item)) << "a change that cannot be played back is not rejected";
    EXPECT_FALSE(item->IsDeleted());
    EXPECT_EQ(tracking->Items().size(), 1u);
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1));

    Project().UndoRedo(-1);
    EXPECT_EQ(doing->Keeper().Head(), head0) << "setting the stored form is undoable";
    EXPECT_EQ(doing->Keeper().StoredForm(), form0);
    ASSERT_NE(doing->Step(), nullptr) << "rebuilt from its identities";
    EXPECT_EQ(doing->Step()->CopyBytes(), records);
    EXPECT_TRUE(doing->CanReject());
    EXPECT_EQ(tracking->Index().size(), filed);
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1));

    XPtr<CTrackDoing> kept(doing);
    EXPECT_FALSE(tracking->AcceptAll());
    EXPECT_TRUE(kept->Keeper().Head().isEmpty()) << "a deleted doing empties its fields";
    EXPECT_TRUE(kept->Keeper().StoredForm().isEmpty());
    EXPECT_TRUE(tracking->Index().empty());
    Project().UndoRedo(-1);
    EXPECT_EQ(kept->Keeper().Head(), head0) << "and gets them back with its undo";
    EXPECT_EQ(kept->Keeper().StoredForm(), form0);
    EXPECT_EQ(tracking->Index().size(), filed);
    ASSERT_NE(kept->Step(), nullptr);
    EXPECT_EQ(kept->Step()->CopyBytes(), records);
}

TEST_F(TrackedMove, RejectingTheDoingsRollsTheMoveBack)
{
    ASSERT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1));
    CTrackItem *item = tracking->Items().front().Get();
    const std::vector<CTrackDoing *> doings = item->Doings();
    XPtr<nmTrack::ICaster> described;
    ASSERT_TRUE(item->GetInfo(&described));
    XPtr<nmTrack::IMoveInfo> move;
    ASSERT_TRUE(item->GetMoveInfo(&move));
    XPtr<nmTrack::IHumanInfo> subject;
    EXPECT_TRUE(move->GetSubjectInfo(&subject)) << "the move is described";
    {
        CDoingScope step(&Project());
        for (auto at = doings.rbegin(); at != doings.rend(); ++at)
            EXPECT_TRUE((*at)->RejectStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), before);
    EXPECT_TRUE(item->Doings().empty()) << "every doing left its item";
    XPtr<nmTrack::ICaster> again;
    ASSERT_TRUE(item->GetInfo(&again));
    EXPECT_NE(again.Get(), described.Get()) << "the description is made afresh";
    XPtr<nmTrack::IMoveInfo> emptied;
    ASSERT_TRUE(item->GetMoveInfo(&emptied));
    EXPECT_FALSE(emptied->GetSubjectInfo(&subject)) << "an item without doings changed nothing";
    EXPECT_TRUE(tracking->Doings().empty());
    EXPECT_EQ(tracking->Items().size(), 1u) << "the rollback of the doings is not tracked";
    Project().UndoRedo(-1);
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1)) << "the rollback is one step of the history";
    EXPECT_EQ(item->Doings().size(), doings.size());
}

namespace {
std::vector<int> g_fixerModes;
int g_fixersAlive = 0;

class CountingFixer final : public ITrackFixer
{
public:
    CountingFixer() { ++g_fixersAlive; }
    ~CountingFixer() override { --g_fixersAlive; }
};

std::unique_ptr<ITrackFixer> makeCountingFixer(CTrackDoing &, int mode)
{
    g_fixerModes.push_back(mode);
    return std::make_unique<CountingFixer>();
}
} // namespace

TEST_F(TrackedMove, AReplayRunsInsideTheFixerMadeForIt)
{
    g_fixerModes.clear();
    const track_fixer::MakerFn engineMaker = track_fixer::RegisterMaker(&makeCountingFixer);
    {
        CDoingScope step(&Project());
        EXPECT_TRUE(doing->UndoStep());
        EXPECT_TRUE(doing->RedoStep());
        CountingFixer given;
        EXPECT_TRUE(doing->UndoStep(&given));
        EXPECT_TRUE(doing->RedoStep(&given));
    }
    track_fixer::RegisterMaker(engineMaker);
    EXPECT_EQ(g_fixerModes, (std::vector<int>{track_fixer::fmBackward, track_fixer::fmForward}))
        << "a fixer is made only when none is given";
    EXPECT_EQ(g_fixersAlive, 0) << "the fixers end with their replays";
    EXPECT_EQ(CHierarchyEdit::OwnerOf(Box(2)), Box(1));
}

namespace {
QByteArray g_applied;
bool applyInformation(const QByteArray &information, CDataUnknown *project)
{
    g_applied = project ? information : QByteArray();
    return true;
}
bool resurrectFromInformation(const QByteArray &, CDataUnknown *, ITrackResurrectHandler &handler)
{
    handler.OnResurrected(nullptr);
    return true;
}
struct Handler final : ITrackResurrectHandler
{
    int calls = 0;
    void OnResurrected(CDataUnknown *) override { ++calls; }
};
} // namespace

TEST_F(TrackedMove, TheInformationGoesToItsReadersWhenThereIsSome)
{
    Handler handler;
    // The engine's readers are put back at the end.
    const track_information::ApplyFn engineApply = track_information::Applier();
    const track_information::ResurrectFn engineResurrect = track_information::Resurrector();
    EXPECT_NE(engineApply, nullptr) << "the deleted-object information registers its readers";
    track_information::RegisterReaders(nullptr, nullptr);
    EXPECT_FALSE(doing->ApplyInformation()) << "no information";
    const QByteArray information("what the step touched");
    {
        CDoingScope step(&Project());
        doing->SetFieldValue(CTrackDoing::tagInformation, information.constData(),
                             information.size());
    }
    EXPECT_FALSE(doing->ApplyInformation()) << "no reader";
    track_information::RegisterReaders(&applyInformation, &resurrectFromInformation);
    EXPECT_TRUE(doing->ApplyInformation());
    EXPECT_EQ(g_applied, information);
    EXPECT_FALSE(doing->ResurrectFromInformation(nullptr));
    EXPECT_TRUE(doing->ResurrectFromInformation(&handler));
    EXPECT_EQ(handler.calls, 1);
    track_information::RegisterReaders(engineApply, engineResurrect);
}

} // namespace kvx::test::TrackDoingStepTest
