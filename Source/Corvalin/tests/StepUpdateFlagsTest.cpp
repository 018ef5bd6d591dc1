// What a step's update tells its observers about the organisation edits: the word of every
// object reported, the class words and the lists of created and deleted objects, for the build
// of a generated organisation and for the edits a user makes on it (boxes added beside, under and
// as assistants, a branch moved, a person assigned, a branch deleted), each step undone and
// redone. The words are compared with the ones the engine gave when this guard was written, so
// that reporting less often (once a step instead of at every attach) keeps what each step says.
// Since boxes hold their connectors, a step that takes boxes away (a deletion, the undo of an
// add) lists their connectors among the deleted objects; every other word stayed as it was.
// The undo of the build no longer reports the two built-in directories: the replayed deletion of
// the fields no longer refills them with a column the build never had.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::StepUpdateFlagsTest {

namespace {

constexpr int boxCount = 60;

/// The classes an update may file objects of: the model's own and the few numbered above.
std::vector<int> ReportedClasses()
{
    std::vector<int> classes;
    for (int classId = ciGridLine; classId <= ciTracking; ++classId)
        classes.push_back(classId);
    for (int classId = ciSummaryItem; classId <= ciCriteria; ++classId)
        classes.push_back(classId);
    return classes;
}

long ListCount(CUpdateInfo &update, int kind, int classId)
{
    XPtr<XIterator> list;
    return update.GetObjects(kind, classId, &list) && list ? list->Count() : 0;
}

/// One line per reported object (its class, id, where it hangs and its word) and one per class
/// (its word and the lengths of its lists), sorted, so that the text does not depend on where
/// the objects live in memory.
std::string Describe(CUpdateInfo &update)
{
    std::vector<std::string> lines;
    char line[160];
    for (const int classId : ReportedClasses()) {
        for (CDataUnknown *object : update.ReportedObjects(classId)) {
            int holderClass = 0;
            int holderId = 0;
            int chartId = 0;
            // A deleted object's holder and chart may be gone already.
            const bool deleted = object->IsDeleted();
            if (CDataUnknown *holder = deleted ? nullptr : object->GetHolder()) {
                holderClass = holder->GetClassId();
                holderId = holder->GetId();
            }
            if (CPosition *box = deleted ? nullptr : object->AsBox())
                chartId = box->ChartObject() ? box->ChartObject()->GetId() : 0;
            std::snprintf(line, sizeof line, "object %d #%d in %d#%d chart %d gone %d: %#x",
                          classId, object->GetId(), holderClass, holderId, chartId, deleted ? 1 : 0,
                          update.GetObjectFlags(static_cast<XObject *>(object)));
            lines.emplace_back(line);
        }
        const int word = update.GetClassFlags(classId);
        const long created = ListCount(update, ufCreated, classId);
        const long gone = ListCount(update, ufDeleted, classId);
        const long kind8 = ListCount(update, ufKind8, classId);
        if (word || created || gone || kind8) {
            std::snprintf(line, sizeof line, "class %d: %#x, %ld created, %ld deleted, %ld kind 8",
                          classId, word, created, gone, kind8);
            lines.emplace_back(line);
        }
    }
    lines.emplace_back(update.HasChanges() ? "changed" : "unchanged");
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string &each : lines)
        text += each + '\n';
    return text;
}

/// FNV-1a over the description: one number a step to keep in the table below.
std::uint64_t Digest(const std::string &text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

class StepUpdateFlags : public ProjectTeardownFixture
{
protected:
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// Runs `change` as one step, then undoes and redoes it; the description of each of the
    /// three updates, in that order.
    std::vector<std::string> StepUndoRedo(const std::function<void()> &change)
    {
        std::vector<std::string> seen;
        CUpdateInfo &update = Project().Steps().Update();
        Project().OpenStep(0, 0, true);
        change();
        EXPECT_EQ(Project().FinishStep(), &update);
        seen.push_back(Describe(update));
        update.Reset();
        for (const int direction : {-1, 1}) {
            EXPECT_EQ(Project().UndoRedo(direction), 0);
            seen.push_back(Describe(update));
            update.Reset();
        }
        return seen;
    }

    std::unique_ptr<COrgGenerator> generator;
};

struct EditCase
{
    const char *name;
    std::function<void(COrgGenerator &)> change;
    std::uint64_t digests[3]; ///< the step, its undo, its redo
};

} // namespace

TEST_F(StepUpdateFlags, EveryEditOfAnOrganisationReportsTheSameWordsStepUndoAndRedo)
{
    generator = std::make_unique<COrgGenerator>(Project(), boxCount);
    const auto addUnder = [](COrgGenerator &org, std::size_t at, int how) {
        CHierarchyEdit edit(*org.Hierarchy());
        XPtr<CPosition> made;
        CPosition *anchor = org.Boxes().at(at);
        if (how == 0)
            edit.AddSubordinate(&made, anchor, -1);
        else if (how == 1)
            edit.AddCoWorker(&made, anchor, false, -1);
        else
            edit.AddAssistant(&made, anchor, -1);
        ASSERT_TRUE(made);
    };
    const std::vector<EditCase> cases{
        {"the build",
         [](COrgGenerator &org) { ASSERT_EQ(org.Build(), COrgGenerator::EBuild::Built); },
         {10561616135556067093ull, 1145251056540756234ull, 387461094675371871ull}},
        {"a subordinate",
         [&](COrgGenerator &org) { addUnder(org, 7, 0); },
         {7859028338098597886ull, 6986271658656568021ull, 13954001870744800419ull}},
        {"a co-worker",
         [&](COrgGenerator &org) { addUnder(org, 12, 1); },
         {4343162958271681817ull, 4338318125296453450ull, 12781973282544230322ull}},
        {"an assistant",
         [&](COrgGenerator &org) { addUnder(org, 3, 2); },
         {427356870796738749ull, 10974576381060585997ull, 3990154035393678920ull}},
        {"a branch moved",
         [](COrgGenerator &org) {
             CHierarchyEdit edit(*org.Hierarchy());
             EXPECT_EQ(edit.MoveBoxUnder(org.Boxes().at(4), org.Boxes().at(9), false),
                       EMoveResult::Moved);
         },
         {10801487026526676259ull, 234616661950980593ull, 6619355268841368756ull}},
        {"a new person assigned",
         [](COrgGenerator &org) {
             XPtr<XChPerson> person;
             ASSERT_NE(org.Scenario()->CreatePerson(&person), -1);
             XVariant value;
             value.SetObject(person.Get());
             org.Boxes().at(20)->Record()->SetValue(value);
         },
         {18090654283192459113ull, 14111223925161172451ull, 4594597044151641465ull}},
        {"a branch deleted",
         [](COrgGenerator &org) {
             CHierarchyEdit edit(*org.Hierarchy());
             edit.DeleteBoxInCharts(org.Boxes().at(5));
         },
         {14564291249641939622ull, 9301941819946254522ull, 2799827813384835741ull}},
    };
    const char *phases[] = {"step", "undo", "redo"};
    for (const EditCase &edit : cases) {
        SCOPED_TRACE(edit.name);
        const std::vector<std::string> seen = StepUndoRedo([&] { edit.change(*generator); });
        ASSERT_EQ(seen.size(), 3u);
        for (std::size_t phase = 0; phase < 3; ++phase) {
            SCOPED_TRACE(phases[phase]);
            EXPECT_EQ(Digest(seen[phase]), edit.digests[phase]) << seen[phase];
        }
    }
}

} // namespace kvx::test::StepUpdateFlagsTest
