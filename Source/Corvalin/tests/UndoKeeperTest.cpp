// The undo keeper: identities of live objects made and resolved, a step stored with its
// identity table and rebuilt (with the very objects a deletion took away, through the table),
// stored forms of another version or with damaged records refused, and tracked changes saved
// and reopened through the viewer format keeping their undo data.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/UndoKeeper.h"
#include "Corvalin/Tracking/UndoKeeperConvert.h"
#include "Corvalin/Tracking/Unid.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/ZtStreamManager.h"
#include "ObjectStreamFixture.h"
#include "TrackingChoicesFixture.h"
#include "ViewerReopen.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kvx::test::UndoKeeperTest {

namespace tk = track_kind;

class UndoKeeperFixture : public TrackingChoicesFixture
{
protected:
    CTrackDoing *NewestDoing() const { return tracking->Items().front()->Doings().front(); }
    std::vector<unsigned char> BytesOf(CDoing *step) const
    {
        return step ? step->CopyBytes() : std::vector<unsigned char>();
    }
    CDataUnknown *Root() { return static_cast<CDataUnknown *>(&Project()); }
};

TEST_F(UndoKeeperFixture, ALiveBoxResolvesThroughItsChartAndOwnId)
{
    Unid unid;
    MakeUnid(Box(3), unid);
    EXPECT_EQ(Unid::ClassOf(unid.object), ciPosition);
    EXPECT_EQ(Unid::IdOf(unid.object), Box(3)->GetId());
    EXPECT_EQ(unid.owner, 0);
    EXPECT_EQ(unid.chart, Unid::Key(ciChart, TrackedChartId()));
    EXPECT_EQ(ResolveUnid(unid, Root()), Box(3));

    unsigned char stored[Unid::storedSize];
    unid.Store(stored);
    EXPECT_EQ(Unid::Read(stored), unid) << "24 bytes, each key low word first";
    EXPECT_EQ(stored[8 + 4], 0) << "no owner";

    Unid elsewhere = unid;
    elsewhere.chart = Unid::Key(ciChart, 999999);
    EXPECT_EQ(ResolveUnid(elsewhere, Root()), nullptr) << "no such chart";
    EXPECT_EQ(ResolveUnid(Unid(), Root()), nullptr);

    CFieldVal *value = DepartmentOf(Box(3));
    ASSERT_NE(value, nullptr);
    MakeUnid(value, unid);
    EXPECT_EQ(ResolveUnid(unid, Root()), value) << "a person's field value through its person";
}

TEST_F(UndoKeeperFixture, AStoredEditRebuildsTheSameRecords)
{
    SwitchOn();
    Type(DepartmentOf(Box(3)), QStringLiteral("Edited"));
    CTrackDoing *doing = NewestDoing();
    ASSERT_NE(doing->Step(), nullptr);
    const QByteArray stored = doing->Keeper().StoredForm();
    ASSERT_GT(stored.size(), 1);
    EXPECT_EQ(stored.front(), 1) << "the version";
    EXPECT_EQ(doing->Keeper().Head().size() % CUndoKeeper::tableEntrySize, 0);
    EXPECT_FALSE(doing->Keeper().Head().isEmpty());

    // A keeper that knows nothing resolves every identity through the project.
    CUndoKeeper fresh;
    fresh.SetProject(Root());
    fresh.Load(stored.constData(), static_cast<int>(stored.size()));
    ASSERT_EQ(fresh.StoredForm(), stored);
    CSelfDestroyDoing rebuilt = fresh.GetStep();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(BytesOf(rebuilt.Get()), BytesOf(doing->Step()))
        << "converted twice, the records come back in their order with the same objects";
    EXPECT_FALSE(fresh.Refused());
}

TEST_F(UndoKeeperFixture, ADeletedBoxComesBackThroughTheIdentityTable)
{
    SwitchOn();
    XPtr<CPosition> removed(Box(3));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    ASSERT_TRUE(removed->IsDeleted());
    // The box leaves each chart showing it; the doing of the tracked chart names it there.
    Unid unid;
    MakeUnid(removed.Get(), unid);
    CTrackDoing *doing = nullptr;
    for (CTrackDoing *each : tracking->Items().front()->Doings()) {
        if (tk::ChangeOf(each->GetKind()) == tk::tkDelete && each->Keeper().Ids().count(unid))
            doing = each;
    }
    ASSERT_NE(doing, nullptr);
    ASSERT_NE(doing->Step(), nullptr);

    CUndoKeeper keeper;
    keeper.SetProject(Root());
    QByteArray stored;
    QByteArray table;
    ASSERT_GT(keeper.Store(stored, table, *doing->Step()), 1);
    EXPECT_EQ(stored, doing->Keeper().StoredForm()) << "the doing keeps the same stored form";
    EXPECT_EQ(ResolveUnid(unid, Root()), nullptr) << "navigation no longer finds the box";
    EXPECT_EQ(keeper.LoadIdTable(table.constData(), static_cast<int>(table.size())), true);
    EXPECT_TRUE(keeper.Ids().empty()) << "addresses from bytes are never followed";

    keeper.Load(stored.constData(), static_cast<int>(stored.size()));
    EXPECT_FALSE(keeper.GetStep()) << "a record whose box cannot be found is refused";
    EXPECT_TRUE(keeper.Refused());

    // The doing's own keeper holds the box in its table: rebuilt, the step names it again.
    CUndoKeeper &own = const_cast<CUndoKeeper &>(doing->Keeper());
    EXPECT_EQ(own.FindObject(unid, false), removed.Get());
    QByteArray saved;
    ASSERT_GT(own.SaveIdTable(saved), 0);
    EXPECT_TRUE(own.LoadIdTable(saved.constData(), static_cast<int>(saved.size())));
    EXPECT_EQ(own.FindObject(unid, false), removed.Get()) << "its own addresses are taken";
    const std::vector<unsigned char> before = BytesOf(doing->Step());
    own.Load(stored.constData(), static_cast<int>(stored.size()));
    CSelfDestroyDoing rebuilt = own.GetStep();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(BytesOf(rebuilt.Get()), before) << "the very same deleted box";
}

TEST_F(UndoKeeperFixture, TrackedStepsBuildTheirStoredFormsInOnePooledStream)
{
    SwitchOn();
    CFieldVal *value = DepartmentOf(Box(3));
    Type(value, QStringLiteral("First"));
    const std::size_t streams = nmStream::GetStreamManager().StreamCount();
    ASSERT_GT(streams, 0u);
    for (const char *text : {"Second", "Third", "Fourth"})
        Type(value, QString::fromLatin1(text));
    EXPECT_EQ(nmStream::GetStreamManager().StreamCount(), streams) << "no stream made per step";
    ASSERT_FALSE(tracking->Items().empty());
    EXPECT_FALSE(NewestDoing()->Keeper().StoredForm().isEmpty());
}

TEST(UndoKeeperStoredForms, OnlyVersionOneWithWholeRecordsIsKept)
{
    // One life record of an identity (header, object, code, length).
    QByteArray record(4 + 24 + 4 + 4, '\0');
    const std::uint32_t header = drkLife | drfOld | drfNew;
    std::memcpy(record.data(), &header, 4);
    Unid unid{Unid::Key(ciPosition, 7), 0, Unid::Key(ciChart, 1)};
    unid.Store(reinterpret_cast<unsigned char *>(record.data()) + 4);
    const std::int32_t code = lcDeleted;
    std::memcpy(record.data() + 28, &code, 4);
    const std::uint32_t length = static_cast<std::uint32_t>(record.size());
    std::memcpy(record.data() + 32, &length, 4);

    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool kept;
    };
    QByteArray longer = QByteArray(1, '\1') + record;
    longer[longer.size() - 4] = static_cast<char>(length + 1);
    const Case cases[] = {
        {"version 1", QByteArray(1, '\1') + record, true},
        {"version 2", QByteArray(1, '\2') + record, false},
        {"version 0xFF (not -1)", QByteArray(1, '\xFF') + record, false},
        {"version 0x80", QByteArray(1, '\x80') + record, false},
        {"version byte alone", QByteArray(1, '\1'), false},
        {"a length past the buffer", longer, false},
        {"a cut record", (QByteArray(1, '\1') + record).left(20), false},
    };
    for (const Case &c : cases) {
        CUndoKeeper keeper;
        keeper.Load(c.bytes.constData(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(!keeper.StoredForm().isEmpty(), c.kept) << c.what;
        if (!c.kept) {
            EXPECT_TRUE(keeper.Refused()) << c.what;
        }
        QByteArray copy;
        EXPECT_EQ(keeper.GetStored(copy), c.kept ? static_cast<int>(c.bytes.size()) : 0) << c.what;
    }
}

TEST(UndoKeeperStoredForms, TablesAndEmptyInput)
{
    CUndoKeeper keeper;
    QByteArray out;
    EXPECT_EQ(keeper.SaveIdTable(out), -1) << "an empty table";
    const QByteArray short27(27, '\0');
    EXPECT_TRUE(keeper.LoadIdTable(short27.constData(), 27));
    EXPECT_TRUE(keeper.Ids().empty());
    EXPECT_FALSE(keeper.LoadIdTable(nullptr, 0));
    QByteArray table;
    EXPECT_EQ(keeper.Store(out, table, nullptr, 0), -1);
    const unsigned char junk[3] = {1, 2, 3};
    EXPECT_EQ(keeper.Store(out, table, junk, 3), -1) << "no records: nothing converted";
    keeper.Load(nullptr, 0);
    EXPECT_FALSE(keeper.GetStep());
    EXPECT_FALSE(keeper.Refused()) << "no data given, none refused";
}

// ---- saved and reopened through the viewer format ----

class ReopenedTracking : public UndoKeeperFixture
{
protected:
    /// Writes the project as a viewer file and reads it into a new project.
    XPtr<CProject> Reopened() { return object_stream::ReopenedThroughViewerFile(host, Project()); }
    /// The stored forms of the doings of `tracking`, newest change first.
    static std::vector<QByteArray> StoredForms(CTracking &tracking)
    {
        std::vector<QByteArray> forms;
        for (const XPtr<CTrackItem> &item : tracking.Items()) {
            for (CTrackDoing *doing : item->Doings())
                forms.push_back(doing->Keeper().StoredForm());
        }
        return forms;
    }

    object_stream::Host host;
};

TEST_F(ReopenedTracking, EditsAddsAndAssignmentsKeepTheirUndoData)
{
    SwitchOn();
    Type(DepartmentOf(Box(3)), QStringLiteral("Edited"));
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made);
    {
        CDoingScope step(&Project());
        Box(5)->Record()->SetValue(XVariant());
    }
    ASSERT_EQ(tracking->Items().size(), 3u);
    const std::vector<QByteArray> forms = StoredForms(*tracking);

    XPtr<CProject> copy = Reopened();
    CTracking *reopened = CTracking::Of(copy.Get());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Items().size(), 3u);
    EXPECT_EQ(StoredForms(*reopened), forms) << "field 49 written and read as it was";
    for (const XPtr<CTrackItem> &item : reopened->Items()) {
        for (CTrackDoing *doing : item->Doings()) {
            EXPECT_NE(doing->Step(), nullptr) << "kind " << doing->GetKind();
            EXPECT_TRUE(doing->CanReject());
        }
        EXPECT_TRUE(reopened->CanReject(item.Get())) << item->GetFlags();
    }
    EXPECT_FALSE(reopened->Index().empty()) << "rebuilt steps are filed in the object index";
}

TEST_F(ReopenedTracking, AReopenedEditIsRejectedAsBeforeSaving)
{
    SwitchOn();
    CFieldVal *value = DepartmentOf(Box(3));
    const QString before = TextOf(value);
    Type(value, QStringLiteral("Edited"));
    const std::int32_t boxId = Box(3)->GetId();

    XPtr<CProject> copy = Reopened();
    CTracking *reopened = CTracking::Of(copy.Get());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Items().size(), 1u);
    CTrackDoing *doing = reopened->Items().front()->Doings().front();
    ASSERT_NE(doing->Step(), nullptr);
    // The reopened value, found by navigation, is the one the rebuilt step names.
    Unid unid;
    MakeUnid(value, unid);
    auto *again = dynamic_cast<CFieldVal *>(ResolveUnid(unid, copy.Get()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TextOf(again), QStringLiteral("Edited"));
    EXPECT_TRUE(reopened->Reject(reopened->Items().front().Get()));
    EXPECT_EQ(TextOf(again), before) << "rejected in the reopened chart";
    EXPECT_TRUE(reopened->IsEmpty());
    (void)boxId;
}

TEST_F(ReopenedTracking, AReopenedAddAndAssignmentAreRejectedOrAcceptedAsBeforeSaving)
{
    SwitchOn();
    XPtr<CPosition> made;
    InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&made, Box(1), -1); });
    ASSERT_TRUE(made);
    CRecord *record = Box(5)->Record();
    XPtr<XChPerson> person;
    record->GetPerson(&person);
    ASSERT_TRUE(person);
    const int personId = person->AsDataUnknown()->GetId();
    {
        CDoingScope step(&Project());
        record->SetValue(XVariant());
    }
    ASSERT_EQ(tracking->Items().size(), 2u);
    Unid madeUnid;
    MakeUnid(made.Get(), madeUnid);
    Unid recordUnid;
    MakeUnid(record, recordUnid);
    auto personOf = [](CDataUnknown *held) {
        XPtr<XChPerson> shown;
        if (auto *reopenedRecord = dynamic_cast<CRecord *>(held))
            reopenedRecord->GetPerson(&shown);
        return shown ? shown->AsDataUnknown()->GetId() : -1;
    };

    for (bool reject : {true, false}) {
        XPtr<CProject> copy = Reopened();
        CTracking *reopened = CTracking::Of(copy.Get());
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->Items().size(), 2u);
        XPtr<CDataUnknown> box(ResolveUnid(madeUnid, copy.Get()));
        CDataUnknown *reopenedRecord = ResolveUnid(recordUnid, copy.Get());
        ASSERT_TRUE(box);
        ASSERT_NE(reopenedRecord, nullptr);
        EXPECT_EQ(personOf(reopenedRecord), -1) << "saved unassigned";
        XPtr<CTrackItem> assignment(reopened->Items().front());
        XPtr<CTrackItem> add(reopened->Items().back());
        if (reject) {
            EXPECT_TRUE(reopened->Reject(assignment.Get()));
            EXPECT_EQ(personOf(reopenedRecord), personId) << "the person is back in the box";
            EXPECT_TRUE(reopened->Reject(add.Get()));
            EXPECT_TRUE(box->IsDeleted()) << "the added box goes";
        } else {
            EXPECT_TRUE(reopened->Accept(assignment.Get()));
            EXPECT_TRUE(reopened->Accept(add.Get()));
            EXPECT_EQ(personOf(reopenedRecord), -1);
            EXPECT_FALSE(box->IsDeleted()) << "accepting keeps the model";
        }
        EXPECT_TRUE(reopened->IsEmpty()) << (reject ? "rejected" : "accepted");
        copy->ClearHistory(true, true);
    }
}

namespace {
std::vector<int> g_replayedForwards;
track_fixer::MakerFn g_engineFixers = nullptr;
/// Notes the kind of each doing played forwards, then asks the engine's own fixers.
std::unique_ptr<ITrackFixer> noteForwardReplay(CTrackDoing &doing, int mode)
{
    if (mode == track_fixer::fmForward)
        g_replayedForwards.push_back(doing.GetKind());
    return g_engineFixers ? g_engineFixers(doing, mode) : nullptr;
}
} // namespace

TEST_F(ReopenedTracking, AReopenedVacatingIsReplayedAndRejectedAsBeforeSaving)
{
    SwitchOn();
    CRecord *record = Box(5)->Record();
    XPtr<XChPerson> person;
    record->GetPerson(&person);
    ASSERT_TRUE(person);
    const int personId = person->AsDataUnknown()->GetId();
    {
        CDoingScope step(&Project());
        record->SetValue(XVariant());
    }
    ASSERT_EQ(tracking->Items().size(), 1u);
    ASSERT_EQ(tracking->Items().front()->GetFlags(), tk::tkPersonAssigned);
    ASSERT_EQ(tracking->Items().front()->Doings().size(), 1u);
    EXPECT_EQ(tracking->Items().front()->Doings().front()->GetKind(), tk::tkPersonAssigned)
        << "the assignment's step carries the assignment's kind";
    Unid recordUnid;
    MakeUnid(record, recordUnid);

    g_replayedForwards.clear();
    g_engineFixers = track_fixer::RegisterMaker(&noteForwardReplay);
    XPtr<CProject> copy = Reopened();
    track_fixer::RegisterMaker(g_engineFixers);
    ASSERT_FALSE(g_replayedForwards.empty()) << "reading the tracking plays the vacating again";
    for (int kind : g_replayedForwards)
        EXPECT_EQ(kind, tk::tkPersonAssigned) << "forwards, as an assignment";

    CTracking *reopened = CTracking::Of(copy.Get());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Items().size(), 1u);
    auto *again = dynamic_cast<CRecord *>(ResolveUnid(recordUnid, copy.Get()));
    ASSERT_NE(again, nullptr);
    XPtr<XChPerson> shown;
    again->GetPerson(&shown);
    EXPECT_FALSE(shown) << "the replay leaves the box vacated";
    EXPECT_TRUE(reopened->Reject(reopened->Items().front().Get()));
    shown = nullptr;
    again->GetPerson(&shown);
    ASSERT_TRUE(shown) << "rejected: the person is back";
    EXPECT_EQ(shown->AsDataUnknown()->GetId(), personId);
    EXPECT_TRUE(reopened->IsEmpty());
}

TEST_F(ReopenedTracking, AReopenedDeletionComesBackWithItsValuesOrGoesAsBeforeSaving)
{
    SwitchOn();
    XPtr<CPosition> removed(Box(3));
    const QString department = TextOf(DepartmentOf(removed.Get()));
    ASSERT_FALSE(department.isEmpty());
    Unid boxUnid;
    MakeUnid(removed.Get(), boxUnid);
    Unid valueUnid;
    MakeUnid(DepartmentOf(removed.Get()), valueUnid);
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    ASSERT_TRUE(removed->IsDeleted());
    ASSERT_EQ(tracking->Items().size(), 1u);
    bool informed = false;
    for (CTrackDoing *doing : tracking->Items().front()->Doings())
        informed = informed || !doing->Information().isEmpty();
    EXPECT_TRUE(informed) << "the deletion wrote what it took away";
    EXPECT_TRUE(removed->IsDeleted()) << "the capture redid the deletion";

    for (bool reject : {true, false}) {
        XPtr<CProject> copy = Reopened();
        CTracking *reopened = CTracking::Of(copy.Get());
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->Items().size(), 1u);
        EXPECT_EQ(ResolveUnid(boxUnid, copy.Get()), nullptr) << "still deleted once reopened";
        EXPECT_FALSE(reopened->KeptObjects().empty()) << "the resurrected objects are kept";
        CTrackItem *item = reopened->Items().front().Get();
        for (CTrackDoing *doing : item->Doings()) {
            EXPECT_TRUE(doing->CanReject()) << "kind " << doing->GetKind();
            EXPECT_NE(doing->Step(), nullptr) << "kind " << doing->GetKind();
        }
        EXPECT_TRUE(reopened->CanReject(item));
        if (reject) {
            EXPECT_TRUE(reopened->Reject(item));
            EXPECT_NE(ResolveUnid(boxUnid, copy.Get()), nullptr) << "the box is back";
            auto *value = dynamic_cast<CFieldVal *>(ResolveUnid(valueUnid, copy.Get()));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(TextOf(value), department) << "with its field value";
        } else {
            EXPECT_TRUE(reopened->Accept(item));
            EXPECT_EQ(ResolveUnid(boxUnid, copy.Get()), nullptr) << "accepting keeps it deleted";
        }
        EXPECT_TRUE(reopened->IsEmpty()) << (reject ? "rejected" : "accepted");
        copy->ClearHistory(true, true);
    }
}

TEST_F(ReopenedTracking, ARefusedStepStaysListedAndCannotBeRejected)
{
    SwitchOn();
    XPtr<CPosition> removed(Box(3));
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(removed.Get()); });
    {
        // Saved as by a version that kept no information about deleted objects.
        CDoingScope step(&Project());
        for (CTrackDoing *doing : tracking->Items().front()->Doings())
            doing->SetFieldValue(CTrackDoing::tagInformation, nullptr, 0);
    }
    XPtr<CProject> copy = Reopened();
    CTracking *reopened = CTracking::Of(copy.Get());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Items().size(), 1u) << "the file opens with its change listed";
    EXPECT_TRUE(reopened->KeptObjects().empty()) << "nothing to bring back";
    CTrackItem *item = reopened->Items().front().Get();
    bool refused = false;
    for (CTrackDoing *doing : item->Doings())
        refused = refused || !doing->CanReject();
    EXPECT_TRUE(refused) << "the deleted box is not in the file: its step cannot be rebuilt";
    EXPECT_FALSE(reopened->CanReject(item));
}

} // namespace kvx::test::UndoKeeperTest
