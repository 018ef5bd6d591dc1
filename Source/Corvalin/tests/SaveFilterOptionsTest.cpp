// The save filter's options that tidy the project it prepares: field definitions nothing
// refers to are dropped (directly used ones and the ones their formulas are built on stay),
// the saved-file information the host names is cleared (and the hierarchy the file names with
// it), pictures are embedded (in the user's own project unless a copy is saved), and the
// caller's open steps are closed for the option steps and opened again, and the objects the
// clean-ups deleted are announced in the caller's step when the steps recorded them. Saves go to real files
// through the engine's chart-file writer and are read back with its reader.

#include "BoxDesignRecorder.h"
#include "Corvalin/Boundary/CollectFDAction.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/SaveFilter.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "FieldDefFormulaSupport.h"
#include "ObjectStreamFixture.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XSaveChoice.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvx::test::SaveFilterOptionsTest {

using field_def_formula_support::FieldArgument;
using field_def_formula_support::NewField;
using field_def_formula_support::SetFunction;

/// A request to save one object with option bits; every class list whole.
class OptionChoice final : public XSaveChoice, public CObj
{
public:
    OptionChoice(XObj *top, int options)
        : m_top(top)
        , m_options(options)
    {}
    bool solveErrors(XIterator *) override { return true; }
    XObj *getTopChoice() override { return m_top; }
    long getTopLevel() override { return 0; }
    bool enumChoices(int, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return true;
    }
    bool enumExtraChoices(XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    bool enumFlags(int *out) override
    {
        if (out)
            *out = m_options;
        return true;
    }
    bool acceptPrepared(XObj *) override { return true; }

private:
    XObj *m_top;
    int m_options;
};

std::set<long> fieldDefIds(CProject &project)
{
    XPtr<XIterator> all;
    project.GetFieldDefs(&all);
    std::set<long> ids;
    for (const XPtr<XObj> &object : IteratedObjects(all.Get()))
        ids.insert(object->AsFieldDef()->GetId());
    return ids;
}

long undoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    project.GetUndoSteps(&steps);
    return steps ? steps->Count() : 0;
}

class SaveFilterOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.app.backing = &backing;
        project = object_stream::NamedOrganisation(host, 12);
        ASSERT_TRUE(project);
        // Four new fields: `shown` is a directory column and a total of `read`; `total` is
        // a total of `readByTotal` and nothing shows it.
        shown = NewField(*project);
        read = NewField(*project, 0x904);
        total = NewField(*project);
        readByTotal = NewField(*project, 0x904);
        ASSERT_TRUE(shown && read && total && readByTotal);
        SetFunction(*project, *shown, "sum", {FieldArgument(*read)});
        SetFunction(*project, *total, "sum", {FieldArgument(*readByTotal)});
        XPtr<XObj> found;
        ASSERT_TRUE(project->FindChild(ciIndex, CIndex::treeIndexId, &found));
        auto *directory = dynamic_cast<CIndex *>(found.Get());
        ASSERT_TRUE(directory);
        project->OpenStep(0, 0, true);
        XPtr<XChIndexItem> column;
        ASSERT_TRUE(directory->AddField(&column, id(shown), nullptr));
        project->CloseStep(0, false);
    }
    void TearDown() override
    {
        for (CProject *each : {project.Get(), reopened.Get()}) {
            if (each)
                each->ClearHistory(true, true);
        }
    }
    static long id(CFieldDef *fieldDef) { return static_cast<XChFieldDef *>(fieldDef)->GetId(); }
    std::wstring path(const char *name) const
    {
        return dir.filePath(QString::fromLatin1(name)).toStdWString();
    }
    /// Reads `file` back with the engine's readers into `reopened`.
    CProject &readBack(const std::wstring &file)
    {
        XProject *out = nullptr;
        EXPECT_EQ(XOpenProjectFile(&out, &host.app, file.c_str(), 0, -1), prOk);
        reopened.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
        EXPECT_TRUE(reopened);
        return *reopened;
    }
    /// The first chart whose sub-chart holds no box; null when every chart holds one.
    XObj *emptyChart()
    {
        XPtr<XIterator> scenarios;
        project->GetScenarios(&scenarios);
        for (const XPtr<XObj> &scenario : IteratedObjects(scenarios.Get())) {
            XPtr<XIterator> charts;
            dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
            for (const XPtr<XObj> &chart : IteratedObjects(charts.Get())) {
                XPtr<XChSubChart> own;
                int boxes = 0;
                auto *subChart = dynamic_cast<XChart *>(chart.Get())->GetChartSubChart(&own) && own
                                     ? dynamic_cast<CSubChart *>(own->AsDataUnknown())
                                     : nullptr;
                if (subChart)
                    subChart->ForEachPosition(
                        [](XChPosition *position, void *count) {
                            ++*static_cast<int *>(count);
                        },
                        &boxes, true, false);
                if (boxes == 0)
                    return chart.Get();
            }
        }
        return nullptr;
    }
    int chartCount()
    {
        int count = 0;
        XPtr<XIterator> scenarios;
        project->GetScenarios(&scenarios);
        for (const XPtr<XObj> &scenario : IteratedObjects(scenarios.Get())) {
            XPtr<XIterator> charts;
            dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
            count += static_cast<int>(IteratedObjects(charts.Get()).size());
        }
        return count;
    }

    BackingDouble backing;
    object_stream::Host host;
    QTemporaryDir dir;
    XPtr<CProject> project;
    XPtr<CProject> reopened;
    CFieldDef *shown = nullptr;
    CFieldDef *read = nullptr;
    CFieldDef *total = nullptr;
    CFieldDef *readByTotal = nullptr;
    int drawingIds = 100;
};

TEST_F(SaveFilterOptions, ADefinitionAUsedFormulaReadsStaysAndOnlyUnusedOnesGo)
{
    CCollectFDAction collected(*project);
    std::set<long> candidates;
    for (const XPtr<XObj> &candidate : collected.Candidates())
        candidates.insert(candidate->AsFieldDef()->GetId());
    EXPECT_TRUE(candidates.contains(id(total)));
    EXPECT_TRUE(candidates.contains(id(readByTotal))) << "read only by an unused formula";
    EXPECT_FALSE(candidates.contains(id(shown))) << "a directory column";
    EXPECT_FALSE(candidates.contains(id(read))) << "read by a used formula";
    EXPECT_TRUE(collected.Used().contains(static_cast<XChFieldDef *>(shown)));
    EXPECT_FALSE(collected.Used().contains(static_cast<XChFieldDef *>(read)))
        << "kept through the formula, not used itself";

    const std::set<long> before = fieldDefIds(*project);
    const long steps = undoSteps(*project);
    project->OpenStep(0, 0, true);
    collected.DeleteCandidates();
    project->CloseStep(0, false);
    std::set<long> expected = before;
    for (long gone : candidates)
        expected.erase(gone);
    EXPECT_EQ(fieldDefIds(*project), expected);
    EXPECT_EQ(undoSteps(*project), steps + 1);

    // Everything left is used: a second clean-up deletes nothing and records no step.
    CCollectFDAction again(*project);
    EXPECT_TRUE(again.Candidates().empty());
    project->OpenStep(0, 0, true);
    again.DeleteCandidates();
    project->CloseStep(0, false);
    EXPECT_EQ(undoSteps(*project), steps + 1);

    // The deletion is one undo step.
    EXPECT_EQ(project->UndoRedo(-1), prOk);
    EXPECT_EQ(fieldDefIds(*project), before);
}

TEST_F(SaveFilterOptions, AFileSavedWithoutUnusedFieldsReadsBackWithoutThem)
{
    // The charts' box designs are set again first (recorded here, so that the designs the
    // set-up would derive do not decide which fields count as shown).
    box_design_recorder::BoxDesignRecorder designs;
    const std::set<long> before = fieldDefIds(*project);
    XObj *user = static_cast<XChProject *>(project.Get());
    OptionChoice choice(user, CSaveFilter::soFullCopy | CSaveFilter::soTidyFieldDefs);
    const std::wstring file = path("tidy.ztx");
    ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), 29, false), prOk);
    EXPECT_EQ(fieldDefIds(*project), before) << "the user's project keeps its fields";
    std::set<XChSubChart *> own;
    for (const auto &call : designs.calls) {
        EXPECT_EQ(call.chart, nullptr);
        EXPECT_EQ(call.assigner, nullptr);
        EXPECT_FALSE(call.flag);
        own.insert(call.subChart);
    }
    EXPECT_EQ(own.size(), static_cast<std::size_t>(chartCount())) << "each chart's own sub-chart";
    EXPECT_EQ(designs.calls.size(), own.size());

    // Exactly what the clean-up finds unused in the user's project is missing: the two
    // fields of the unused total, and the generated person fields that no box, directory or
    // report shows (their values alone do not count).
    std::set<long> expected = before;
    const CCollectFDAction collected(*project);
    for (const XPtr<XObj> &unused : collected.Candidates())
        expected.erase(unused->AsFieldDef()->GetId());
    const std::set<long> saved = fieldDefIds(readBack(file));
    EXPECT_EQ(saved, expected);
    EXPECT_TRUE(saved.contains(id(shown)));
    EXPECT_TRUE(saved.contains(id(read)));
    EXPECT_FALSE(saved.contains(id(total)));
    EXPECT_FALSE(saved.contains(id(readByTotal)));

    // Without the option every field is written.
    OptionChoice plain(user, CSaveFilter::soFullCopy);
    const std::wstring whole = path("whole.ztx");
    ASSERT_EQ(XSaveProjectFile(&plain, whole.c_str(), 29, false), prOk);
    EXPECT_EQ(fieldDefIds(readBack(whole)), before);
}

TEST_F(SaveFilterOptions, TheDesignsSetAgainShowWhatTheBoxesShow)
{
    // The designs set again from the charts' boxes show what those boxes show, so the fields
    // nothing shows go. A chart without a box at level 1 is the exception: its design for
    // every level shows every field, and so keeps them all.
    const std::set<long> before = fieldDefIds(*project);
    std::set<long> unused;
    const CCollectFDAction collected(*project);
    for (const XPtr<XObj> &candidate : collected.Candidates())
        unused.insert(candidate->AsFieldDef()->GetId());
    ASSERT_TRUE(unused.contains(id(total)));
    struct Case
    {
        const char *name;
        bool withEmptyChart;
    };
    for (const Case &c : {Case{"a chart without boxes", true}, Case{"boxes in every chart", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.withEmptyChart) {
            // The new project's own chart, which holds no box, is deleted by the user.
            ASSERT_EQ(project->ExecuteCommand(XCommand(emptyChart())), prOk);
            ASSERT_EQ(emptyChart(), nullptr);
        } else {
            ASSERT_NE(emptyChart(), nullptr);
        }
        OptionChoice choice(static_cast<XChProject *>(project.Get()),
                            CSaveFilter::soFullCopy | CSaveFilter::soTidyFieldDefs);
        const std::wstring file = path(c.withEmptyChart ? "empty.ztx" : "boxes.ztx");
        ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), 29, false), prOk);
        std::set<long> expected = before;
        if (!c.withEmptyChart) {
            for (long gone : unused)
                expected.erase(gone);
        }
        EXPECT_EQ(fieldDefIds(readBack(file)), expected);
    }
}

TEST_F(SaveFilterOptions, OptionStepsRunOutsideTheCallersStepsWhichAreOpenedAgain)
{
    // The whole project, tidied in place inside two steps of the caller: they are closed for
    // the option's own undoable steps and open again afterwards.
    box_design_recorder::BoxDesignRecorder designs;
    project->ClearHistory(true, true);
    OptionChoice choice(static_cast<XChProject *>(project.Get()), CSaveFilter::soTidyFieldDefs);
    project->OpenStep(0, 0, true);
    project->OpenStep(0, 0, true);
    {
        XPtr<CSaveFilter> filter(new CSaveFilter(&choice, nullptr));
        EXPECT_EQ(filter->PreparedProject(), project.Get());
        EXPECT_EQ(project->GetStepDepth(), 2);
        EXPECT_FALSE(fieldDefIds(*project).contains(id(total)));
        EXPECT_FALSE(fieldDefIds(*project).contains(id(readByTotal)));
    }
    project->CloseStep(0, false);
    project->CloseStep(0, false);
    ASSERT_GE(undoSteps(*project), 1);
    while (undoSteps(*project) > 0 && !fieldDefIds(*project).contains(id(total)))
        ASSERT_EQ(project->UndoRedo(-1), prOk);
    EXPECT_TRUE(fieldDefIds(*project).contains(id(total))) << "the deletion can be undone";
    EXPECT_TRUE(fieldDefIds(*project).contains(id(readByTotal)));
}

TEST_F(SaveFilterOptions, TheDeletedDefinitionsAndCommentsAreAnnouncedWhenTheStepsRecordedThem)
{
    // The user's own project, saved inside a step of the caller with the field clean-up and
    // the comment drawings deleted: when the option steps record, exactly the objects they
    // deleted are announced in the caller's step (the definitions under their class id, the
    // drawings as deleted); under the undo lock they record nothing, and nothing is announced.
    box_design_recorder::BoxDesignRecorder designs;
    struct Case
    {
        const char *name;
        bool locked;
    };
    for (const Case c : {Case{"recorded", false}, Case{"under the undo lock", true}}) {
        SCOPED_TRACE(c.name);
        // A field of its own for each case: nothing shows it.
        CFieldDef *spare = NewField(*project);
        ASSERT_TRUE(spare);
        std::set<CDataUnknown *> unused;
        std::vector<XPtr<XObj>> held;
        const CCollectFDAction collected(*project);
        for (const XPtr<XObj> &candidate : collected.Candidates()) {
            unused.insert(candidate->AsDataUnknown());
            held.push_back(candidate);
        }
        ASSERT_TRUE(unused.contains(spare));
        XObj *chart = emptyChart();
        ASSERT_TRUE(chart);
        std::set<CDataUnknown *> comments;
        for (std::int16_t type : {CDrawing::typeComment, CDrawing::typeFreeText,
                                  CDrawing::typeComment}) {
            CDoingScope step(project.Get());
            XPtr<CDataUnknown> made =
                project->CreateObject(chart->AsDataUnknown(), ciDrawing, ++drawingIds, nullptr);
            auto *drawing = dynamic_cast<CDrawing *>(made.Get());
            ASSERT_TRUE(drawing);
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
            if (type == CDrawing::typeComment) {
                comments.insert(drawing);
                held.emplace_back(static_cast<XObject *>(drawing));
            }
        }

        OptionChoice choice(static_cast<XChProject *>(project.Get()),
                            CSaveFilter::soTidyFieldDefs | CSaveFilter::soDropKind7Drawings);
        project->OpenStep(0, 0, true);
        {
            std::optional<CUndoLocker> lock;
            if (c.locked)
                lock.emplace(&project->Services(), 1);
            XPtr<CSaveFilter> filter(new CSaveFilter(&choice, nullptr));
            ASSERT_EQ(filter->PreparedProject(), project.Get());
        }
        auto *update = dynamic_cast<CUpdateInfo *>(project->FinishStep());
        ASSERT_TRUE(update);
        const std::vector<CDataUnknown *> definitions = update->ReportedObjects(ciFieldDef);
        const std::vector<CDataUnknown *> drawings = update->ReportedObjects(ciDrawing);
        // The words the objects were announced with.
        std::set<int> definitionWords;
        for (CDataUnknown *each : definitions)
            definitionWords.insert(update->GetObjectFlags(static_cast<XObject *>(each)));
        std::set<int> drawingWords;
        for (CDataUnknown *each : drawings)
            drawingWords.insert(update->GetObjectFlags(static_cast<XObject *>(each)));
        update->Reset();

        EXPECT_FALSE(fieldDefIds(*project).contains(id(spare))) << "deleted in either case";
        XPtr<XIterator> left;
        chart->AsDataUnknown()->GetChildren(ciDrawing, &left);
        for (const XPtr<XObj> &drawing : IteratedObjects(left.Get()))
            EXPECT_FALSE(comments.contains(drawing->AsDataUnknown())) << "deleted in either case";
        if (c.locked) {
            EXPECT_TRUE(definitions.empty());
            EXPECT_TRUE(drawings.empty());

        } else {
            EXPECT_EQ(std::set<CDataUnknown *>(definitions.begin(), definitions.end()), unused);
            EXPECT_EQ(std::set<CDataUnknown *>(drawings.begin(), drawings.end()), comments);
            EXPECT_EQ(definitionWords, std::set<int>{ciFieldDef});
            EXPECT_EQ(drawingWords, std::set<int>{ufDeleted});
        }
    }
}

TEST_F(SaveFilterOptions, InsideACallersBatchTheOptionsRunAndTheBatchAndItsStepArePutBack)
{
    box_design_recorder::BoxDesignRecorder designs;
    const long totalId = id(total);
    OptionChoice choice(static_cast<XChProject *>(project.Get()), CSaveFilter::soTidyFieldDefs);
    project->BeginBatch();
    const int steps = project->GetStepDepth();
    ASSERT_EQ(project->Steps().Mode().BatchDepth(), 1);
    {
        XPtr<CSaveFilter> filter(new CSaveFilter(&choice, nullptr));
        EXPECT_EQ(filter->PreparedProject(), project.Get());
        EXPECT_EQ(project->Steps().Mode().BatchDepth(), 1);
        EXPECT_EQ(project->GetStepDepth(), steps);
        EXPECT_FALSE(fieldDefIds(*project).contains(totalId)) << "tidied as in any step";
        EXPECT_TRUE(fieldDefIds(*project).contains(id(shown)));
    }
    EXPECT_TRUE(IsResultSuccess(project->EndBatch()));
    EXPECT_FALSE(project->Steps().Mode().IsInBatch());
    EXPECT_EQ(project->GetStepDepth(), 0);
}

TEST_F(SaveFilterOptions, TheSavedFileInformationTheHostNamesIsNotWritten)
{
    CProjectParameters &parameters = project->Parameters();
    XVariant text;
    text.SetText(QStringLiteral("the data source"));
    for (int parameter : {3100, 3102})
        ASSERT_TRUE(parameters.SetParamValue(parameter, 0, text));
    backing.paramLists = {{1, {3100, 0}}, {2, {3102, 0}}};
    OptionChoice choice(static_cast<XChProject *>(project.Get()),
                        CSaveFilter::soFullCopy | CSaveFilter::soSettingsCleanUp);
    const std::wstring file = path("cleared.ztx");
    ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), 29, false), prOk);
    XVariant value;
    EXPECT_TRUE(parameters.GetParamValue(3100, 0, value)) << "the user's project keeps it";

    CProject &saved = readBack(file);
    EXPECT_FALSE(saved.Parameters().GetParamValue(3100, 0, value)) << "named by the host";
    ASSERT_TRUE(saved.Parameters().GetParamValue(3102, 0, value)) << "of another list";
    EXPECT_EQ(value.GetText(), QStringLiteral("the data source"));
}

/// The positions every chart of `project` shows, chart by chart.
std::vector<CPosition *> positionsOf(CProject &project)
{
    std::vector<CPosition *> found;
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenario : IteratedObjects(scenarios.Get())) {
        XPtr<XIterator> charts;
        dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
        for (const XPtr<XObj> &chart : IteratedObjects(charts.Get())) {
            XPtr<XChSubChart> own;
            auto *subChart = dynamic_cast<XChart *>(chart.Get())->GetChartSubChart(&own) && own
                                 ? dynamic_cast<CSubChart *>(own->AsDataUnknown())
                                 : nullptr;
            if (!subChart)
                continue;
            subChart->ForEachPosition(
                [](XChPosition *position, void *into) {
                    if (auto *own = dynamic_cast<CPosition *>(position->AsDataUnknown()))
                        static_cast<std::vector<CPosition *> *>(into)->push_back(own);
                },
                &found, true, false);
        }
    }
    return found;
}

/// How the picture of `position`'s box background is held (PictureStyle's source kinds); -1
/// without one.
int backgroundSource(CPosition &position)
{
    XPropAuto<CBoxStyleProp> style(CBoxStyle::mBackground);
    position.GetProp(&style, false);
    auto *picture = dynamic_cast<CPictureUrl *>(style.m_background.m_picture.Get());
    return picture ? picture->m_sourceKind : -1;
}

TEST_F(SaveFilterOptions, EmbeddingPicturesActsOnTheUsersOwnProjectUnlessACopyIsSaved)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picturePath = dir.filePath(QStringLiteral("staff.png"));
    ASSERT_TRUE(image.save(picturePath, "PNG"));
    const std::vector<CPosition *> positions = positionsOf(*project);
    ASSERT_FALSE(positions.empty());
    CPosition &shown = *positions.front();
    {
        XPtr<kvxpu::IPUPicture> source;
        ASSERT_TRUE(project->Pictures().GetPictureForFile(&source, picturePath, psFile));
        CDoingScope step(project.Get());
        XPropAuto<CBoxStyleProp> style(CBoxStyle::mBackground);
        style.m_background.SetType(bkPicture);
        style.m_background.m_picture = source;
        shown.SetProp(&style);
    }
    ASSERT_EQ(backgroundSource(shown), psFile) << "a link to the file";

    // Saved as a full copy, the copy's pictures are embedded and the user's stay links.
    const std::wstring copied = path("embedded-copy.ztx");
    OptionChoice onCopy(static_cast<XChProject *>(project.Get()),
                        CSaveFilter::soFullCopy | CSaveFilter::soEmbedPictures);
    ASSERT_EQ(XSaveProjectFile(&onCopy, copied.c_str(), 29, false), prOk);
    EXPECT_EQ(backgroundSource(shown), psFile);
    const std::vector<CPosition *> read = positionsOf(readBack(copied));
    ASSERT_EQ(read.size(), positions.size());
    EXPECT_EQ(backgroundSource(*read.front()), psData) << "the file holds the picture";

    // Saved as itself, the user's own project holds the picture from then on.
    const std::wstring own = path("embedded-own.ztx");
    OptionChoice onProject(static_cast<XChProject *>(project.Get()), CSaveFilter::soEmbedPictures);
    ASSERT_EQ(XSaveProjectFile(&onProject, own.c_str(), 29, false), prOk);
    EXPECT_EQ(backgroundSource(shown), psData);
    EXPECT_EQ(backgroundSource(*positionsOf(readBack(own)).front()), psData);
}

TEST_F(SaveFilterOptions, ACopySavedWithTheCleanUpNamesNoHierarchyWhileTheUsersProjectDoes)
{
    CHierarchy *chosen = nullptr;
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenario : IteratedObjects(scenarios.Get())) {
        XPtr<XIterator> hierarchies;
        dynamic_cast<XChScenario *>(scenario.Get())->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &each : IteratedObjects(hierarchies.Get())) {
            if (auto *hierarchy = dynamic_cast<CHierarchy *>(each->AsDataUnknown()))
                chosen = hierarchy;
        }
    }
    ASSERT_TRUE(chosen);
    chosen->MakeCurrent(nullptr);
    ASSERT_TRUE(chosen->IsCurrent());
    const std::int64_t key = chosen->GetKey64();

    struct Case
    {
        const char *file;
        int options;
        std::int64_t named;
    };
    for (const Case c :
         {Case{"copy.ztx", CSaveFilter::soFullCopy, key},
          Case{"cleaned-copy.ztx", CSaveFilter::soFullCopy | CSaveFilter::soSettingsCleanUp,
               XObject::noKey}}) {
        SCOPED_TRACE(c.file);
        OptionChoice choice(static_cast<XChProject *>(project.Get()), c.options);
        const std::wstring file = path(c.file);
        ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), 29, false), prOk);
        CProjectFileInfo stored;
        ASSERT_EQ(XGetProjectFileInfo(&stored, file.c_str(), CProjectFileInfo::frSavedValue), 0);
        EXPECT_EQ(stored.savedValue, c.named);
        CProjectFileInfo own;
        project->FileInfo().GetFileInfo(own, CProjectFileInfo::frSavedValue);
        EXPECT_EQ(own.savedValue, key) << "the user's project names its hierarchy";
        EXPECT_TRUE(chosen->IsCurrent());
    }
}

} // namespace kvx::test::SaveFilterOptionsTest
