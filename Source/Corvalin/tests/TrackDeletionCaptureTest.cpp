// What a tracked deletion captures about the objects it took away (the delete-item post-step):
// the capture leaves the model and the history as the deletion left them, a deletion handed on
// keeps what it captured while it waited, and the captured information brings each deletion
// of a saved and reopened chart back when rejected; and which tracked doings the undoers
// replay.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Tracking/ItemInspector.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Undoer.h"
#include "Corvalin/Tracking/Unid.h"
#include "ObjectStreamFixture.h"
#include "TrackingChoicesFixture.h"
#include "ViewerReopen.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::TrackDeletionCaptureTest {

namespace tk = track_kind;

class DeletionCapture : public TrackingChoicesFixture
{
protected:
    void Delete(CPosition *box)
    {
        InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(box); });
    }
    static std::vector<QByteArray> InformationOf(CTrackItem &item)
    {
        std::vector<QByteArray> information;
        for (CTrackDoing *doing : item.Doings())
            information.push_back(doing->Information());
        return information;
    }
    static bool AnyInformation(CTrackItem &item)
    {
        for (CTrackDoing *doing : item.Doings()) {
            if (!doing->Information().isEmpty())
                return true;
        }
        return false;
    }
    XPtr<CProject> Reopened() { return object_stream::ReopenedThroughViewerFile(host, Project()); }

    object_stream::Host host;
};

TEST_F(DeletionCapture, TheCaptureLeavesTheModelAndTheHistoryAsTheDeletionLeftThem)
{
    SwitchOn();
    XPtr<CPosition> box(Box(3));
    XPtr<CFieldVal> value(DepartmentOf(box.Get()));
    const QString department = TextOf(value.Get());
    Delete(box.Get());
    ASSERT_EQ(tracking->Items().size(), 1u);
    CTrackItem &item = *tracking->Items().front();
    EXPECT_EQ(tk::ChangeOf(item.GetFlags()), tk::tkDelete);
    EXPECT_GT(item.Doings().size(), 1u) << "the box left more than one chart";
    EXPECT_TRUE(AnyInformation(item)) << "captured while waiting for the record's deletion";
    for (CTrackDoing *doing : item.Doings()) {
        if (doing->Information().isEmpty())
            continue;
        EXPECT_EQ(tk::ChangeOf(doing->GetKind()), tk::tkDelete);
        EXPECT_EQ(doing->Information().front(), 1) << "an information buffer of version 1";
        EXPECT_GT(doing->Information().size(), 1) << "with an entry";
    }
    EXPECT_TRUE(box->IsDeleted()) << "redone after the capture";
    EXPECT_EQ(tracking->Items().size(), 1u) << "the capture is no tracked change";

    // One step of the history: undone, the box is back with its value and the change goes.
    Project().UndoRedo(-1);
    EXPECT_FALSE(box->IsDeleted());
    EXPECT_EQ(TextOf(DepartmentOf(box.Get())), department);
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(1);
    EXPECT_TRUE(box->IsDeleted());
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(AnyInformation(*tracking->Items().front())) << "redone with its information";
}

namespace {
/// Counts the life records of one object in a step.
class LifeRecordCount final : public IBufObjEnumer
{
public:
    explicit LifeRecordCount(CDataUnknown *object)
        : m_object(object)
    {}
    std::uint32_t GetMask() override { return 0xFFFFFFFFu; }
    bool Visit(CDataUnknown **slot, int, std::uint32_t operation, int) override
    {
        if (slot && *slot == m_object && operation == drkLife)
            ++count;
        return true;
    }
    int count = 0;

private:
    CDataUnknown *m_object;
};
} // namespace

TEST_F(DeletionCapture, TheCapturesUndoAndRedoAreNotRecordedInTheUsersStep)
{
    XPtr<CPosition> box(Box(3));
    const CUndoHistory &history = Project().Steps().History();
    auto lifeRecordsOfTheBox = [&] {
        LifeRecordCount count(box.Get());
        if (!history.UndoList().empty())
            CDoing::EnumObjects(history.UndoList().front().Get(), count);
        return count.count;
    };
    Delete(box.Get());
    const int untracked = lifeRecordsOfTheBox();
    ASSERT_GT(untracked, 0);
    Project().UndoRedo(-1);
    ASSERT_FALSE(box->IsDeleted());

    SwitchOn();
    Delete(box.Get());
    ASSERT_EQ(tracking->Items().size(), 1u);
    ASSERT_TRUE(AnyInformation(*tracking->Items().front())) << "the capture ran";
    EXPECT_EQ(lifeRecordsOfTheBox(), untracked)
        << "the box leaves once in the history, as without tracking";
    EXPECT_EQ(CUndoLocker::ValueOf(&Project().Services()), 0) << "the lock is given back";

    Project().UndoRedo(-1);
    EXPECT_FALSE(box->IsDeleted());
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(1);
    EXPECT_TRUE(box->IsDeleted());
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(AnyInformation(*tracking->Items().front()))
        << "the information was recorded: redone with the deletion";
}

TEST_F(DeletionCapture, ADeletionAfterAnUndoneOneIsCapturedOnItsOwn)
{
    SwitchOn();
    XPtr<CPosition> first(Box(3));
    XPtr<CPosition> second(Box(5));
    Delete(first.Get());
    ASSERT_EQ(tracking->Items().size(), 1u);
    Project().UndoRedo(-1);
    ASSERT_TRUE(tracking->IsEmpty()) << "the waiting deletion was undone";
    ASSERT_FALSE(first->IsDeleted());

    Delete(second.Get());
    EXPECT_TRUE(second->IsDeleted());
    EXPECT_FALSE(first->IsDeleted());
    ASSERT_EQ(tracking->Items().size(), 1u) << "the undone deletion is not handed on";
    EXPECT_TRUE(AnyInformation(*tracking->Items().front()));
    EXPECT_EQ(tracking->Inspector().Pending(), tracking->Items().front().Get());
}

TEST_F(DeletionCapture, AHandedOnDeletionKeepsWhatItCapturedAndBothComeBackAfterReopening)
{
    SwitchOn();
    XPtr<CPosition> first(Box(3));
    XPtr<CPosition> second(Box(5));
    Unid firstUnid;
    MakeUnid(first.Get(), firstUnid);
    Unid secondUnid;
    MakeUnid(second.Get(), secondUnid);
    Delete(first.Get());
    ASSERT_EQ(tracking->Items().size(), 1u);
    XPtr<CTrackItem> firstItem(tracking->Items().front());
    const std::vector<QByteArray> captured = InformationOf(*firstItem);
    ASSERT_TRUE(AnyInformation(*firstItem));
    EXPECT_EQ(tracking->Inspector().Pending(), firstItem.Get());

    // The second deletion hands the first on (no partner came) and waits in its place.
    Delete(second.Get());
    ASSERT_EQ(tracking->Items().size(), 2u);
    EXPECT_NE(tracking->Inspector().Pending(), firstItem.Get());
    EXPECT_EQ(InformationOf(*firstItem), captured) << "not captured again";
    EXPECT_TRUE(AnyInformation(*tracking->Items().front()));

    XPtr<CProject> copy = Reopened();
    CTracking *reopened = CTracking::Of(copy.Get());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Items().size(), 2u);
    EXPECT_EQ(ResolveUnid(firstUnid, copy.Get()), nullptr);
    EXPECT_EQ(ResolveUnid(secondUnid, copy.Get()), nullptr);
    for (const XPtr<CTrackItem> &item : reopened->Items())
        EXPECT_TRUE(reopened->CanReject(item.Get()));
    // Oldest first, so that each deletion is rejected on its own.
    const std::vector<XPtr<CTrackItem>> items = reopened->Items();
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        EXPECT_TRUE(reopened->Reject(item->Get()));
    EXPECT_NE(ResolveUnid(firstUnid, copy.Get()), nullptr) << "the first box is back";
    EXPECT_NE(ResolveUnid(secondUnid, copy.Get()), nullptr) << "the second box is back";
    EXPECT_TRUE(reopened->IsEmpty());
    copy->ClearHistory(true, true);
}

TEST_F(DeletionCapture, UndoersReplayTheDoingsOfDeletionsAndNeverEdits)
{
    SwitchOn();
    Type(DepartmentOf(Box(2)), QStringLiteral("Edited"));
    {
        CDoingScope step(&Project());
        Box(5)->Record()->SetValue(XVariant());
    }
    Delete(Box(3));
    ASSERT_EQ(tracking->Items().size(), 3u);
    using D = CUndoer::EDecision;
    const CUndoerSave undoer(false, nullptr, nullptr);
    const CUndoerOpen redoer(true, nullptr, nullptr);
    int seen[8] = {};
    for (const XPtr<CTrackDoing> &doing : tracking->Doings()) {
        const int change = tk::ChangeOf(doing->GetKind());
        ++seen[change];
        const bool replayed = change == tk::tkDelete || change == tk::tkAssign;
        EXPECT_EQ(undoer.Decide(*doing), replayed ? D::Undo : D::Skip) << doing->GetKind();
        EXPECT_EQ(redoer.Decide(*doing), replayed ? D::Redo : D::Skip) << doing->GetKind();
    }
    EXPECT_GT(seen[tk::tkEdit], 0);
    EXPECT_GT(seen[tk::tkAssign], 0) << "the vacating's step has the assignment's kind";
    EXPECT_GT(seen[tk::tkDelete], 0);
}

TEST_F(DeletionCapture, NothingIsCapturedWhileTheTrackingIsOff)
{
    XPtr<CPosition> box(Box(3));
    Delete(box.Get());
    EXPECT_TRUE(box->IsDeleted());
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_TRUE(tracking->Doings().empty());
}

} // namespace kvx::test::TrackDeletionCaptureTest
