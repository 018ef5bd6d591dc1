// The project's typed access to its top-level objects: every class enumerated, found by id and
// made as an undo step of its own; what a caller gets when an object is missing, is of another
// interface or cannot be made; the project style read whole or by members.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "OperationDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"
#include "TopLevelDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ProjectTopLevelTest {

namespace {

using EMake = TopLevelDoubles::EMake;

int IdOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

template <class T> int IdOf(const XPtr<T> &object)
{
    return object ? IdOf(static_cast<XObj *>(object.Get())) : -1;
}

/// The ids of what the iterator yields, from its start.
std::vector<int> IdsOf(XIterator *iterator)
{
    std::vector<int> ids;
    if (!iterator)
        return ids;
    iterator->Reset();
    XPtr<XObj> object;
    while (iterator->Next(object))
        ids.push_back(IdOf(object.Get()));
    return ids;
}

// One class of the project's top-level objects as the typed operations reach it.
struct ClassRow
{
    const char *name;
    int classId;
    std::function<void(CProject &, XPtr<XIterator> *)> enumerate;
    /// The typed find: whether it answered true, with `object` set to what it gave out.
    std::function<bool(CProject &, int id, XPtr<XObj> &object)> find;
};

template <class T> auto Finder(bool (CProject::*get)(int, XPtr<T> *))
{
    return [get](CProject &project, int id, XPtr<XObj> &object) {
        XPtr<T> typed;
        const bool found = (project.*get)(id, &typed);
        object = typed ? XPtr<XObj>(static_cast<XObj *>(typed.Get())) : XPtr<XObj>();
        return found;
    };
}

template <class Fn> auto Enumerator(Fn get)
{
    return [get](CProject &project, XPtr<XIterator> *out) { (project.*get)(out); };
}

const std::vector<ClassRow> &ClassRows()
{
    static const std::vector<ClassRow> rows = {
        {"field definitions", ciFieldDef, Enumerator(&CProject::GetFieldDefs),
         [](CProject &project, int id, XPtr<XObj> &object) {
             XChFieldDef *fieldDef = nullptr;
             const bool found = project.GetFieldDef(id, &fieldDef);
             object.Attach(fieldDef);
             return found;
         }},
        {"criteria", ciCriteria, Enumerator(&CProject::GetCriterias),
         Finder(&CProject::GetCriteria)},
        {"expression groups", ciRefGroup, Enumerator(&CProject::GetExpGroups),
         Finder(&CProject::GetExpGroup)},
        {"profiles", ciProfile, Enumerator(&CProject::GetProfiles), Finder(&CProject::GetProfile)},
        {"reports", ciReport, Enumerator(&CProject::GetReports), Finder(&CProject::GetReport)},
        {"summaries", ciSummary, Enumerator(&CProject::GetSummaries),
         Finder(&CProject::GetSummary)},
        {"constants", ciConstant, Enumerator(&CProject::GetConstants),
         Finder(&CProject::GetConstant)},
        {"directories", ciIndex, Enumerator(&CProject::GetIndexes), Finder(&CProject::GetIndex)},
        {"easy designs", ciEasyDesign, Enumerator(&CProject::GetEasyDesigns),
         Finder(&CProject::GetEasyDesign)},
        {"box designs", ciBoxDesign, Enumerator(&CProject::GetBoxDesigns),
         Finder(&CProject::GetBoxDesign)},
        {"scenarios", ciScenario, Enumerator(&CProject::GetScenarios),
         Finder(&CProject::GetScenario)},
    };
    return rows;
}

} // namespace

TEST(ProjectTopLevel, EveryClassIsEnumeratedFoundAndCastToItsInterface)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    for (const ClassRow &row : ClassRows()) {
        SCOPED_TRACE(row.name);
        row.enumerate(*project, nullptr); // only the walk: nothing to hand out
        XPtr<XIterator> before;
        row.enumerate(*project, &before);
        ASSERT_TRUE(before) << "an iterator even when the class has no objects";
        const std::vector<int> idsBefore = IdsOf(before.Get());

        XPtr<XObj> made;
        const int id = project->Creation().CreateTopLevel(row.classId, -1, &made);
        ASSERT_NE(id, -1);
        EXPECT_EQ(IdOf(made.Get()), id);

        XPtr<XIterator> after;
        row.enumerate(*project, &after);
        std::vector<int> expected = idsBefore;
        expected.push_back(id);
        EXPECT_EQ(IdsOf(after.Get()), expected) << "the new object comes last";

        XPtr<XObj> found;
        EXPECT_TRUE(row.find(*project, id, found));
        EXPECT_TRUE(found.Equals(made.Get())) << "the object made, through its interface";
        EXPECT_TRUE(project->FindTopLevel(row.classId, id, nullptr)) << "a null out tests";

        // An object of the class that is not of its interface is not given out. Field
        // definitions have no such form: the engine's class makes every one.
        if (row.classId == ciFieldDef)
            continue;
        doubles.SetMake(row.classId, EMake::Plain);
        XPtr<XObj> plain;
        const int plainId = project->Creation().CreateTopLevel(row.classId, -1, &plain);
        ASSERT_NE(plainId, -1);
        EXPECT_TRUE(plain) << "the bare form gives out any object";
        found = made;
        EXPECT_FALSE(row.find(*project, plainId, found));
        EXPECT_FALSE(found);
        EXPECT_TRUE(project->FindTopLevel(row.classId, plainId, nullptr));
        doubles.SetMake(row.classId, EMake::Typed);
    }
    EXPECT_EQ(project->GetStepDepth(), 0);
}

TEST(ProjectTopLevel, AnEmptyClassGivesAnEmptyIteratorAndANullOutIsAllowed)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    for (const ClassRow &row : ClassRows()) {
        // Built-in objects of the classes that the test program can make (expression group 0).
        if (CDataHolder::FindCreator(row.classId))
            continue;
        SCOPED_TRACE(row.name);
        row.enumerate(*project, nullptr);
        XPtr<XIterator> out;
        row.enumerate(*project, &out);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->Count(), 0);
        XPtr<XObj> object;
        EXPECT_FALSE(out->Next(object));
    }
    XPtr<XIterator> out;
    project->EnumTopLevel(ciReport, &out);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Count(), 0);
}

TEST(ProjectTopLevel, NewProfileTwiceGivesTwoIdsEachAnsweredByTheCallThatMadeIt)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    const long steps = UndoSteps(*project);
    XPtr<XChProfile> first;
    XPtr<XChProfile> second;
    const int firstId = project->NewProfile(&first);
    const int secondId = project->NewProfile(&second);
    ASSERT_NE(firstId, -1);
    ASSERT_NE(secondId, -1);
    EXPECT_NE(firstId, secondId);
    EXPECT_EQ(IdOf(first), firstId);
    EXPECT_EQ(IdOf(second), secondId);
    EXPECT_EQ(UndoSteps(*project), steps + 2) << "each call is a step of its own";

    XPtr<XChProfile> found;
    EXPECT_TRUE(project->GetProfile(firstId, &found));
    EXPECT_TRUE(found.Equals(first));
    EXPECT_TRUE(project->GetProfile(secondId, &found));
    EXPECT_TRUE(found.Equals(second));
    EXPECT_EQ(project->NewProfile(nullptr), secondId + 1) << "a null out still makes one";
}

TEST(ProjectTopLevel, AFindLooksOnlyInItsOwnClass)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChReport> report;
    const int reportId = project->NewReport(&report);
    ASSERT_NE(project->NewProfile(nullptr), -1);
    XPtr<XChProfile> profile;
    const int profileId = project->NewProfile(&profile);
    ASSERT_NE(profileId, -1);
    ASSERT_NE(profileId, reportId) << "an id that only a profile has";

    XPtr<XChReport> out = report;
    EXPECT_FALSE(project->GetReport(profileId, &out));
    EXPECT_FALSE(out) << "a failed find empties out";
    EXPECT_FALSE(project->FindTopLevel(ciReport, profileId, nullptr));
    EXPECT_TRUE(project->GetProfile(profileId, nullptr));
    EXPECT_TRUE(project->GetReport(reportId, &out));
    EXPECT_TRUE(out.Equals(report));

    XPtr<XChSummary> summary;
    EXPECT_FALSE(project->GetSummary(reportId, &summary));
    EXPECT_FALSE(project->GetCriteria(12345, nullptr));
}

TEST(ProjectTopLevel, ACreateIsOneUndoStepOrPartOfTheStepAlreadyOpen)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    const long steps = UndoSteps(*project);
    XPtr<XChReport> report;
    const int id = project->NewReport(&report);
    ASSERT_NE(id, -1);
    EXPECT_EQ(project->GetStepDepth(), 0);
    EXPECT_EQ(UndoSteps(*project), steps + 1);

    project->UndoRedo(-1);
    EXPECT_FALSE(project->GetReport(id, nullptr)) << "undo takes the report away";
    XPtr<XIterator> reports;
    project->GetReports(&reports);
    EXPECT_TRUE(IdsOf(reports.Get()).empty());
    project->UndoRedo(1);
    EXPECT_TRUE(project->GetReport(id, nullptr)) << "redo brings it back";

    project->OpenStep(0, 0, true);
    XPtr<XChSummary> a;
    XPtr<XChSummary> b;
    const int aId = project->NewSummary(&a);
    const int bId = project->NewSummary(&b);
    EXPECT_EQ(project->GetStepDepth(), 1) << "the inner steps only count";
    project->CloseStep(0, false);
    EXPECT_EQ(UndoSteps(*project), steps + 2) << "both in the one outer step";
    project->UndoRedo(-1);
    EXPECT_FALSE(project->GetSummary(aId, nullptr));
    EXPECT_FALSE(project->GetSummary(bId, nullptr));
    EXPECT_TRUE(project->GetReport(id, nullptr));
}

TEST(ProjectTopLevel, ConstantsAreMadeAsBareModelObjects)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    doubles.SetMake(ciConstant, EMake::Plain);
    XPtr<XObj> constant;
    const int id = project->Creation().CreateTopLevel(ciConstant, -1, &constant);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(constant) << "no interface is asked of a constant made this way";
    EXPECT_EQ(IdOf(constant.Get()), id);
    XPtr<XObj> found;
    EXPECT_TRUE(project->FindTopLevel(ciConstant, id, &found));
    EXPECT_TRUE(found.Equals(constant.Get()));
    EXPECT_FALSE(project->GetConstant(id, nullptr)) << "it is no XChConstant";

    doubles.SetMake(ciConstant, EMake::Typed);
    const int next = project->Creation().CreateTopLevel(ciConstant, -1, &constant);
    EXPECT_GT(next, id);
    XPtr<XChConstant> typed;
    EXPECT_TRUE(project->GetConstant(next, &typed));
    EXPECT_EQ(typed->GetId(), next);
}

TEST(ProjectTopLevel, ACreateWhoseObjectIsNotOfTheInterfaceAnswersMinusOneAndClosesItsStep)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChReport> out;
    const int typedId = project->NewReport(&out);
    ASSERT_NE(typedId, -1);
    const long steps = UndoSteps(*project);

    doubles.SetMake(ciReport, EMake::Plain);
    EXPECT_EQ(project->NewReport(&out), -1);
    EXPECT_FALSE(out) << "out gets the failed cast";
    EXPECT_EQ(project->GetStepDepth(), 0) << "the step is closed";
    EXPECT_EQ(UndoSteps(*project), steps + 1) << "what was made is in the history";
    ASSERT_FALSE(doubles.made.empty());
    const auto [classId, madeId] = doubles.made.back();
    EXPECT_EQ(classId, int(ciReport));
    EXPECT_TRUE(project->FindTopLevel(ciReport, madeId, nullptr)) << "and in the model";
    XPtr<XIterator> reports;
    project->GetReports(&reports);
    EXPECT_EQ(IdsOf(reports.Get()), (std::vector<int>{typedId, madeId}));
}

TEST(ProjectTopLevel, ACreateThatMakesNothingLeavesOutAsItWas)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChSummary> out;
    ASSERT_NE(project->NewSummary(&out), -1);
    XPtr<XChSummary> kept = out;
    const long steps = UndoSteps(*project);

    doubles.SetMake(ciSummary, EMake::Nothing);
    EXPECT_EQ(project->NewSummary(&out), -1);
    EXPECT_TRUE(out.Equals(kept));
    EXPECT_EQ(project->GetStepDepth(), 0);
    EXPECT_EQ(UndoSteps(*project), steps) << "an empty step leaves no history";

    // An id already taken: the project refuses the second object of that id.
    XPtr<XChBoxDesign> design;
    ASSERT_EQ(project->NewBoxDesign(&design, 7), 7);
    XPtr<XChBoxDesign> again = design;
    EXPECT_EQ(project->NewBoxDesign(&again, 7), -1);
    EXPECT_TRUE(again.Equals(design));
    XPtr<XChBoxDesign> found;
    EXPECT_TRUE(project->GetBoxDesign(7, &found));
    EXPECT_TRUE(found.Equals(design)) << "the first design stays";
    XPtr<XIterator> designs;
    project->GetBoxDesigns(&designs);
    EXPECT_EQ(IdsOf(designs.Get()), std::vector<int>{7});
}

TEST(ProjectTopLevel, ABoxDesignAskedByIdIsTheOneFiledNowAcrossItsMakingUndoRedoAndDeletion)
{
    // Every new field value asks for the default design by id, and the answer is kept between
    // the questions: each way a design arrives or leaves must show in the next answer.
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    const CDefaultsStore &defaults = project->Defaults();
    EXPECT_EQ(defaults.BoxDesignOf(3), nullptr);
    XPtr<XChBoxDesign> design;
    ASSERT_EQ(project->NewBoxDesign(&design, 3), 3);
    CDataUnknown *made = design->AsDataUnknown();
    EXPECT_EQ(defaults.BoxDesignOf(3), made) << "made after a question found nothing";
    EXPECT_EQ(defaults.BoxDesignOf(4), nullptr);
    EXPECT_EQ(defaults.BoxDesignOf(3), made) << "another id asked between";
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(defaults.BoxDesignOf(3), nullptr) << "its making undone";
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(defaults.BoxDesignOf(3), made) << "redone";
    {
        CDoingScope step(project.Get());
        project->DeleteObject(made);
    }
    EXPECT_EQ(defaults.BoxDesignOf(3), nullptr) << "deleted";
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(defaults.BoxDesignOf(3), made) << "its deletion undone";
    XPtr<XChBoxDesign> other;
    ASSERT_EQ(project->NewBoxDesign(&other, 4), 4);
    EXPECT_EQ(defaults.BoxDesignOf(4), other->AsDataUnknown());
}

TEST(ProjectTopLevel, ACreateTheClosingStepTakesBackAnswersMinusOne)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChReport> out;
    ASSERT_NE(project->NewReport(&out), -1);
    XPtr<XChReport> kept = out;
    const long steps = UndoSteps(*project);

    doubles.SetMake(ciReport, EMake::FailingTyped);
    EXPECT_EQ(project->NewReport(&out), -1) << "no id of an object that is gone";
    EXPECT_TRUE(out.Equals(kept));
    const int madeId = doubles.made.back().second;
    EXPECT_FALSE(project->GetReport(madeId, nullptr));
    EXPECT_EQ(project->GetStepDepth(), 0);
    EXPECT_EQ(UndoSteps(*project), steps);

    doubles.SetMake(ciReport, EMake::Typed);
    EXPECT_NE(project->NewReport(&out), -1) << "the failure stays with its step";
}

TEST(ProjectTopLevel, ANewCriteriaGetsItsExpressionGroupAndSharesItsCounter)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChCriteria> criteria;
    ASSERT_EQ(project->NewCriteria(&criteria, 40), 40);
    EXPECT_EQ(criteria->GetId(), 40);
    XPtr<XChExpGroup> group;
    EXPECT_TRUE(project->GetExpGroup(40, &group)) << "the project gives a criteria its group";

    const int next = project->NewCriteria(nullptr, -1);
    EXPECT_GT(next, 40);
    XPtr<XObj> made;
    EXPECT_GT(project->Creation().CreateTopLevel(ciRefGroup, -1, &made), next)
        << "one counter for both";
}

TEST(ProjectTopLevel, FieldDefinitionsAreMadeWithTheGivenOrNextId)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChFieldDef> given;
    ASSERT_EQ(project->NewFieldDef(&given, 12), 12);
    EXPECT_EQ(given->GetId(), 12);
    XPtr<XChFieldDef> next;
    EXPECT_EQ(project->NewFieldDef(&next, -1), 13);
    XPtr<XIterator> fieldDefs;
    project->GetFieldDefs(&fieldDefs);
    EXPECT_EQ(IdsOf(fieldDefs.Get()), (std::vector<int>{12, 13}));
}

TEST(ProjectTopLevel, DirectoriesLeaveTheBuiltInIndexesOutOfTheirList)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject(); // makes the built-in indexes -1, -2 and -3
    XPtr<XIterator> user;
    project->GetIndexes(&user);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Count(), 0);

    XPtr<XChIndex> second;
    ASSERT_TRUE(project->GetIndex(-2, &second));
    EXPECT_EQ(second->GetId(), -2);

    XPtr<XChIndex> index;
    const int id = project->NewIndex(&index);
    ASSERT_NE(id, -1);
    EXPECT_TRUE(id < -3 || id > -1);
    project->GetIndexes(&user);
    EXPECT_EQ(IdsOf(user.Get()), std::vector<int>{id});
    XPtr<XIterator> every;
    project->EnumTopLevel(ciIndex, &every);
    EXPECT_EQ(IdsOf(every.Get()), (std::vector<int>{-1, -2, -3, id}));
}

namespace {

// The project's own project style (the field-category defaults of category -1), defining the
// grid switch, the ruler switch and the report title.
XPtr<DefaultsMapNode> StoreProjectStyle(CProject &project)
{
    XPtr<DefaultsMapNode> categories;
    categories.Assign(new DefaultsMapNode(&project, ciProject));
    EXPECT_TRUE(project.InsertObject(categories.Get()));
    XPtr<DefaultsEntry> entry;
    entry.Assign(new DefaultsEntry);
    categories->entries[-1] = entry;
    XPtr<StoredPropNode> stored;
    stored.Assign(new StoredPropNode(&project, 1));
    EXPECT_TRUE(XCreateProp(&stored->value, xpProjectStyle));
    auto &style = dynamic_cast<CProjectStyle &>(*stored->value);
    style.m_showGrid = 1;
    style.m_showRuler = 0;
    style.m_reportTitle.SetText(u"Staff");
    stored->value->SetMembers(CProjectStyle::mShowGrid | CProjectStyle::mShowRuler |
                              CProjectStyle::mReportTitle);
    entry->stored[xpProjectStyle] = stored;
    return categories;
}

} // namespace

TEST(ProjectTopLevel, TheProjectStyleIsReadByTheMembersAsked)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPropAuto<CProjectStyleProp> started(CProjectStyle::mShowGrid);
    EXPECT_TRUE(project->GetProjectStyle(started)) << "a new project keeps its starting style";
    EXPECT_EQ(started.m_members, CProjectStyle::mShowGrid);

    XPtr<DefaultsMapNode> categories = StoreProjectStyle(*project);
    XProject &asked = *project;
    XPropAuto<CProjectStyleProp> two(CProjectStyle::mShowGrid | CProjectStyle::mShowComments);
    two.m_showGrid = 0;
    EXPECT_TRUE(asked.GetProjectStyle(two));
    EXPECT_EQ(two.m_members, CProjectStyle::mShowGrid) << "only what is asked and kept";
    EXPECT_EQ(two.m_showGrid, 1);

    XPropAuto<CProjectStyleProp> every(0);
    EXPECT_TRUE(asked.GetProjectStyle(every)) << "asking for nothing asks for everything";
    EXPECT_EQ(every.m_members,
              CProjectStyle::mShowGrid | CProjectStyle::mShowRuler | CProjectStyle::mReportTitle);
    EXPECT_EQ(every.m_reportTitle.GetText(), QStringLiteral("Staff"));
}

TEST(ProjectTopLevel, TypedCastsGoByWhatTheObjectIs)
{
    HeapBalance balance;
    TopLevelDoubles doubles;
    XPtr<CProject> project = AttachedProject();
    XPtr<XChSummary> summary;
    ASSERT_NE(project->NewSummary(&summary), -1);
    XObj *object = summary.Get();
    EXPECT_TRUE(QueryFrom<XChSummary>(object, nullptr)) << "a null out only tests";
    XPtr<XChIndexItem> item;
    EXPECT_FALSE(QueryFrom(object, &item));
    EXPECT_FALSE(item);
    XPtr<XChTracking> tracking;
    EXPECT_FALSE(QueryFrom<XChTracking>(nullptr, &tracking));

    XPtr<XChFieldDef> fieldDef;
    ASSERT_NE(project->NewFieldDef(&fieldDef, -1), -1);
    XPtr<XChFieldDef> again;
    EXPECT_TRUE(QueryFrom(static_cast<XObj *>(fieldDef.Get()), &again));
    EXPECT_TRUE(again.Equals(fieldDef));
    XPtr<XChScenario> scenario;
    EXPECT_FALSE(QueryFrom(static_cast<XObj *>(fieldDef.Get()), &scenario));
}

TEST(PropertyHolders, ADesignItemStyleHolderKeepsOnlyItsTwoPresenceBits)
{
    const std::int32_t rows[][2] = {{0x1F, 0x3}, {0x2, 0x2}, {0x1F004, 0x0}, {-1, 0x3}};
    for (const auto &row : rows) {
        XPropAuto<CDesignItemStyleProp> style(row[0]);
        EXPECT_EQ(style.GetMembers(), row[1]) << std::hex << row[0];
    }
}

} // namespace kvx::test::ProjectTopLevelTest
