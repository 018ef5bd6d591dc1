// Saving through the engine's save entries: the prepared project the save filter hands the
// writer (the request's parts, comment drawings, a project made for the save and taken apart
// with it, a sub-chart selection), and files that a failed save leaves as they were.

#include "ProjectSaveFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectSaveFilterTest {

using namespace kvx::test::ProjectSaveFixture;

TEST_F(ProjectSave, TheSaveFilterPreparesWhatTheRequestNames)
{
    COrgGenerator generator(project(), 30);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CDataUnknown *chart = generator.Charts().front();
    ASSERT_TRUE(chart && !generator.Boxes().empty());
    XObj *user = static_cast<XChProject *>(&project());

    // A position is neither selection, sub-chart, chart nor project: nothing to save.
    TestChoice position(static_cast<XObj *>(generator.Boxes().front()));
    EXPECT_EQ(saveToMemory(&position, 25, nullptr), prNothingToSave);
    EXPECT_EQ(seen.writes, 0);

    // A full copy: the writer sees another project with the same field definitions.
    XPtr<XIterator> all;
    project().GetFieldDefs(&all);
    const std::vector<XPtr<XObj>> userFields = objectsOf(all.Get());
    ASSERT_GE(userFields.size(), 3u);
    TestChoice fullCopy(user);
    fullCopy.options = CSaveFilter::soFullCopy;
    EXPECT_EQ(saveToMemory(&fullCopy, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.fieldDefs, static_cast<int>(userFields.size()));

    // A chart with a list of two field definitions: a new project with exactly those two.
    TestChoice chartOnly(chart);
    chartOnly.fieldDefs = {userFields[0].Get(), userFields[2].Get()};
    EXPECT_EQ(saveToMemory(&chartOnly, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.fieldDefIds, (std::vector<long>{userFields[0]->AsFieldDef()->GetId(),
                                                   userFields[2]->AsFieldDef()->GetId()}));

    // A selection of boxes: a new project with one chart of those boxes.
    auto *chartObject = dynamic_cast<CChart *>(chart);
    ASSERT_TRUE(chartObject);
    XPtr<XChSubChart> root;
    ASSERT_TRUE(chartObject->GetRootSubChart(&root) && root);
    const std::vector<CPosition *> picked(generator.Boxes().begin(), generator.Boxes().begin() + 4);
    XPtr<BoxSelection> selection(new BoxSelection(root.Get(), picked));
    TestChoice selected(static_cast<XObj *>(static_cast<CObj *>(selection.Get())));
    EXPECT_EQ(saveToMemory(&selected, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.boxesPerChart, std::vector<int>{4});

    // A sub-chart: a new project with every box the sub-chart shows.
    TestChoice subChartOnly(static_cast<XObj *>(root.Get()));
    EXPECT_EQ(saveToMemory(&subChartOnly, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.boxesPerChart, std::vector<int>{static_cast<int>(generator.Boxes().size())});

    // A prepared project the request refuses is not written.
    seen = WriterSeen();
    TestChoice refusing(chart);
    refusing.accepts = false;
    EXPECT_EQ(saveToMemory(&refusing, 25, nullptr), prNothingToSave);
    EXPECT_EQ(seen.writes, 0);
}

TEST_F(ProjectSave, CommentDrawingsGoFromTheProjectThatIsWritten)
{
    COrgGenerator generator(project(), 12);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CDataUnknown *chart = generator.Charts().front();
    int nextId = 1000;
    auto newDrawing = [&](std::int16_t type) {
        CDoingScope step(&project());
        XPtr<CDataUnknown> made = project().CreateObject(chart, ciDrawing, nextId++, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        ASSERT_TRUE(drawing);
        drawing->SetFieldValue(CDrawing::tagType, &type, 0);
    };
    newDrawing(CDrawing::typeFreeText);
    newDrawing(CDrawing::typeComment);
    newDrawing(CDrawing::typeComment);
    ASSERT_EQ(drawingsOf(chart), 3);
    XObj *user = static_cast<XChProject *>(&project());

    // On a full copy the user's project keeps its comments.
    TestChoice onCopy(user);
    onCopy.options = CSaveFilter::soFullCopy | CSaveFilter::soDropKind7Drawings;
    EXPECT_EQ(saveToMemory(&onCopy, 25, nullptr), prOk);
    EXPECT_EQ(seen.drawings, 1);
    EXPECT_EQ(drawingsOf(chart), 3);

    // Without the copy the option acts on the user's own project.
    TestChoice onProject(user);
    onProject.options = CSaveFilter::soDropKind7Drawings;
    EXPECT_EQ(saveToMemory(&onProject, 25, nullptr), prOk);
    EXPECT_EQ(seen.drawings, 1);
    EXPECT_EQ(drawingsOf(chart), 1);
}

TEST_F(ProjectSave, AProjectMadeForTheSaveIsTakenApartWithIt)
{
    COrgGenerator generator(project(), 20);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    project().ClearHistory(true, true);
    TestChoice fullCopy(static_cast<XChProject *>(&project()));
    fullCopy.options = CSaveFilter::soFullCopy;
    TestChoice chartOnly(generator.Charts().front());
    TestChoice refused(generator.Charts().front());
    refused.accepts = false;
    for (TestChoice *request : {&fullCopy, &chartOnly, &refused}) {
        HeapBalance balance;
        m_sink = MemorySink();
        SaveProjectThrough(registry(), request, &m_sink, true, 25, 0, nullptr);
    }
}

TEST_F(ProjectSave, ASubChartSelectionOfAnEmptySubChartAnswersItsSubChartAndNoItems)
{
    COrgGenerator generator(project(), 6);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    auto *chart = dynamic_cast<CChart *>(generator.Charts().front());
    ASSERT_TRUE(chart);
    XPtr<XChSubChart> empty;
    {
        CDoingScope step(&project());
        chart->AddSubChart(&empty);
    }
    ASSERT_TRUE(empty);
    TestChoice request(static_cast<XObj *>(empty.Get()));
    XPtr<CSaveSubChartSelection> selection(new CSaveSubChartSelection(&request));
    EXPECT_EQ(selection->GetSubChart(), empty.Get());
    XIterator *items = selection->GetItems() ? selection->GetItems()->AsIterator() : nullptr;
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Count(), 0);

    TestChoice position(static_cast<XObj *>(generator.Boxes().front()));
    XPtr<CSaveSubChartSelection> none(new CSaveSubChartSelection(&position));
    EXPECT_EQ(none->GetSubChart(), nullptr);
    EXPECT_EQ(none->GetItems()->AsIterator()->Count(), 0);
}

TEST_F(ProjectSave, SavingAFileKeepsThePathAndAFailureKeepsTheOldFile)
{
    EXPECT_EQ(XSaveProjectFile(choice(), L"", 29, false), prNoFileName);
    EXPECT_EQ(XSaveProjectFile(choice(), nullptr, 29, false), prNoFileName);
    const std::wstring target = path("chart.zsv");
    EXPECT_EQ(XSaveProjectFile(nullptr, target.c_str(), 29, false), prWrongArgument);
    TestChoice orphan(nullptr);
    EXPECT_EQ(XSaveProjectFile(&orphan, target.c_str(), 29, false), prNoProject);

    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 0, false), prOk);
    EXPECT_EQ(contentOf(target), QByteArray("ZTSAVE"));
    EXPECT_TRUE(versionText1().isEmpty()) << "the path is the caller's to record";
    EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart) << "not the project's own file";

    writeFile(target, "the good old content");
    plan.answer = -3;
    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 25, false), -3);
    EXPECT_EQ(contentOf(target), QByteArray("the good old content"));
    plan.answer = 0;
    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 77, false),
              prNoMatchingFormat);
    EXPECT_EQ(contentOf(target), QByteArray("the good old content"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("chart.zsv")})
        << "no temporary is left behind";

    // Saving over the project's own file, named in another case.
    project().GetVersion()->SetVersionText1(QString::fromStdWString(path("CHART.zsv")));
    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 25, false), prOk);
    EXPECT_EQ(project().VersionInfo().FileType(), 25) << "the own file takes the code";
    EXPECT_EQ(versionText1(), QString::fromStdWString(path("CHART.zsv")));
}

TEST_F(ProjectSave, AFileThatCannotBePutInPlaceAnswers105WithTheSinksError)
{
    const std::wstring target = path("no-such-folder/chart.zsv");
    for (bool writerNotices : {false, true}) {
        SCOPED_TRACE(writerNotices);
        plan.ignoresSinkFailures = !writerNotices;
        SetLastSystemError(0);
        EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 25, false),
                  prWriteFailed);
        EXPECT_NE(GetLastSystemError(), 0u) << "the sink's error word is kept";
        EXPECT_EQ(contentOf(target), QByteArray("<none>"));
    }
}

} // namespace kvx::test::ProjectSaveFilterTest
