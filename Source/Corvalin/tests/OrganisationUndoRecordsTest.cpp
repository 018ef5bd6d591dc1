// The undo records of a generated organisation's build and of a deletion of scattered boxes
// in a shuffled order: held in fewer bytes than their stored form, stored and converted to ids
// the same from the doing as from its stored bytes, held again from those bytes the same, and
// played by undo and redo back to the same stored project.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Undo/Doing.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgGenerator.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace kvx::test::OrganisationUndoRecordsTest {

using object_stream::Host;
using object_stream::NewProject;

/// Object fields as the class and id of the object named (0 for none), as a kept step names
/// its objects.
class CIdFields final : public IBufObjConverter
{
public:
    int GetFieldSize(int side) override
    {
        return side == 0 ? int(sizeof(void *)) : side == 1 ? int(2 * sizeof(std::int32_t)) : -1;
    }
    bool ConvertField(const unsigned char *source, unsigned char *target) override
    {
        CDataUnknown *object = nullptr;
        std::memcpy(&object, source, sizeof object);
        const std::int32_t named[2] = {object ? object->GetClassId() : 0,
                                       object ? object->GetId() : 0};
        std::memcpy(target, named, sizeof named);
        return true;
    }
    int Write(const void *bytes, int length) override
    {
        const auto *from = static_cast<const unsigned char *>(bytes);
        out.insert(out.end(), from, from + length);
        return length;
    }
    std::vector<unsigned char> out;
};

/// Checks the newest step of the project's history: held in at most `heldTenths` tenths of its
/// stored form, its stored form and its records by id the same made from the doing or from the
/// stored bytes, and a doing held again from those bytes the same.
void checkNewestStep(CProject &project, CDataUnknown *counted, std::size_t heldTenths)
{
    ASSERT_FALSE(project.Steps().History().UndoList().empty());
    CDoing *doing = project.Steps().History().UndoList().front().Get();
    const std::vector<unsigned char> stored = doing->CopyBytes();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.size(), doing->ByteCount());
    EXPECT_LT(doing->HeldBytes() * 10, doing->ByteCount() * heldTenths)
        << doing->HeldBytes() << " bytes held of " << doing->ByteCount();
    EXPECT_TRUE(CDoing::CheckStoredRecords(stored.data(), int(stored.size()), sizeof(void *)));

    CIdFields fromDoing, fromBytes;
    ASSERT_TRUE(CDoing::ConvertRecords(doing, fromDoing));
    ASSERT_TRUE(CDoing::ConvertRecords(fromBytes, stored.data(), int(stored.size())));
    EXPECT_TRUE(fromDoing.out == fromBytes.out);

    const std::int32_t before = counted->GetRefCount();
    XPtr<CDoing> again;
    again.Assign(new CDoing);
    ASSERT_TRUE(CDoing::InitFromBuffer(again.Get(), stored.data(), int(stored.size())));
    EXPECT_TRUE(again->CopyBytes() == stored);
    EXPECT_EQ(again->HeldBytes(), doing->HeldBytes());
    again->Execute(dmFree);
    EXPECT_EQ(counted->GetRefCount(), before);
}

TEST(OrganisationUndoRecords, BuildAndShuffledDeletionAreHeldDenserAndStoredAndPlayedAsBefore)
{
    Host host;
    XPtr<CProject> project = NewProject(host, true);
    ASSERT_TRUE(project);
    COrgGenerator generator(*project, 1500);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    ASSERT_FALSE(generator.Boxes().empty());
    // The build: creations, the records' persons and the persons' tables.
    checkNewestStep(*project, generator.Boxes().front(), 6);
    object_stream::NameChartsAndSubCharts(*project);
    const QByteArray built = object_stream::WrittenStream(*project);

    // Every second box without subordinates, in a shuffled order, deleted in one step.
    std::vector<CPosition *> leaves, targets;
    for (CPosition *box : generator.Boxes()) {
        if (box->Children().empty())
            leaves.push_back(box);
    }
    for (std::size_t at = 0; at < leaves.size(); at += 2)
        targets.push_back(leaves[at]);
    std::shuffle(targets.begin(), targets.end(), std::mt19937(20261229));
    ASSERT_GE(targets.size(), 300u);
    XPtr<CDataUnknown> deletedBox(targets.front());
    {
        CDoingScope step(project.Get());
        CHierarchyEdit edit(*generator.Hierarchy());
        for (CPosition *box : targets)
            edit.DeleteBoxInCharts(box);
    }
    // The deletion: the boxes' values and links as well.
    checkNewestStep(*project, deletedBox.Get(), 7);
    const QByteArray deleted = object_stream::WrittenStream(*project);
    EXPECT_NE(deleted, built);

    struct Play
    {
        int direction;
        const QByteArray &expected;
        const char *what;
    };
    for (const Play &play : {Play{-1, built, "deletion undone"}, Play{1, deleted, "redone"},
                             Play{-1, built, "undone again"}}) {
        ASSERT_EQ(project->UndoRedo(play.direction), 0) << play.what;
        EXPECT_TRUE(object_stream::WrittenStream(*project) == play.expected) << play.what;
    }
    // The build undone takes the organisation, its redo brings the same back.
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(object_stream::WrittenStream(*project) == built);
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_TRUE(object_stream::WrittenStream(*project) == built) << "the build redone";
    deletedBox.Release();
    project->ClearHistory(true, true);
}

} // namespace kvx::test::OrganisationUndoRecordsTest
