// Saving through the registry and the engine's save entries: which writer a request reaches,
// what the project records (result, file type, saved time), refused save errors, templates and
// viewer files saved as other kinds, formulas an older writer cannot hold.

#include "ProjectSaveFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectSaveTest {

using namespace kvx::test::ProjectSaveFixture;

TEST_F(ProjectSave, TheRequestReachesTheWriterAndEverySuccessIsAnsweredAs0)
{
    struct Row
    {
        const char *what;
        int fileType;
        const wchar_t *extension;
        int answer;
        int result;
        int askedCode; ///< what the factory was asked; -100 when no factory was
    };
    const Row rows[] = {
        {"an exact format code", 25, nullptr, 0, 0, 25},
        {"by extension, case aside", 0, L".ZSV", 0, 0, 0},
        {"probing tries the extension first", -1, L".zsvv", 0, 0, 0},
        {"probing without an extension finds no writer", -1, nullptr, 0, 106, -1},
        {"a code no row serves", 77, nullptr, 0, 106, -100},
        {"an extension no row has", 0, L".doc", 0, 106, -100},
        {"the writer's success code", 25, nullptr, 7, 0, 25},
        {"the writer's failure", 25, nullptr, -3, -3, 25},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        seen = WriterSeen();
        plan.answer = row.answer;
        EXPECT_EQ(saveToMemory(choice(), row.fileType, row.extension), row.result);
        EXPECT_EQ(seen.askedCode, row.askedCode);
        EXPECT_EQ(project().GetStepDepth(), 0);
        EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart)
            << "a save to another sink keeps the project's file type";
        const bool wrote = row.result == 0 || row.answer < 0;
        EXPECT_EQ(m_sink.bytes, wrote ? QByteArray("ZTSAVE") : QByteArray());
        if (wrote) {
            EXPECT_EQ(seen.root, static_cast<XObj *>(static_cast<XChProject *>(&project())))
                << "a whole project is written as it is";
        }
    }
}

TEST_F(ProjectSave, WithoutARequestOrAProjectNothingIsSaved)
{
    EXPECT_EQ(saveToMemory(nullptr, 25, nullptr), prWrongArgument);
    TestChoice orphan(nullptr);
    EXPECT_EQ(saveToMemory(&orphan, 25, nullptr), prWrongArgument);
    EXPECT_EQ(seen.writes, 0);
}

TEST_F(ProjectSave, ATemplateProjectNeedsATemplateOrViewerCode)
{
    XSetFileType(static_cast<XChProject *>(&project()), ftCurrentTemplate, ttFolder2);
    struct Row
    {
        int fileType;
        const wchar_t *extension;
        int result;
    };
    const Row rows[] = {
        {0, L".zsvt", 106}, {-1, L".zsvt", 106}, {29, nullptr, 106},
        {30, nullptr, 0},   {31, nullptr, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fileType);
        seen = WriterSeen();
        EXPECT_EQ(saveToMemory(choice(), row.fileType, row.extension), row.result);
        EXPECT_EQ(seen.writes, row.result == 0 ? 1 : 0);
        EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentTemplate);
        EXPECT_EQ(project().GetVersion()->GetTemplateType(), ttFolder2)
            << "a template keeps its template type";
    }
}

TEST_F(ProjectSave, SaveErrorsTheRequestRefusesStopTheSaveWith11)
{
    plan.reportsErrors = true;
    TestChoice refusing(static_cast<XChProject *>(&project()));
    EXPECT_EQ(saveToMemory(&refusing, 25, nullptr), prStopped);
    EXPECT_EQ(seen.writes, 0);
    EXPECT_TRUE(m_sink.bytes.isEmpty()) << "nothing is written";

    TestChoice solving(static_cast<XChProject *>(&project()));
    solving.solves = true;
    EXPECT_EQ(saveToMemory(&solving, 25, nullptr), prOk);
    EXPECT_EQ(seen.writes, 1);

    EXPECT_EQ(saveToMemory(choice(), 25, nullptr), prStopped)
        << "a project refuses every save error itself";
}

TEST_F(ProjectSave, AFailingSinkIsAFailedSave)
{
    m_sink = MemorySink();
    m_sink.failWrites = true;
    EXPECT_EQ(SaveProjectThrough(registry(), choice(), &m_sink, false, 25, 0, nullptr),
              prWriteFailed);
}

TEST_F(ProjectSave, TheOwnFileTakesTheCodeAndTheSavedTimeOnlyOnSuccess)
{
    double before = 0;
    const bool hadTime = project().GetDate(2, before);
    ASSERT_FALSE(hadTime) << "a new project was never saved";

    // Another sink: neither file type nor time change.
    EXPECT_EQ(saveToMemory(choice(), 25, nullptr), prOk);
    EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart);
    double time = 0;
    EXPECT_FALSE(project().GetDate(2, time));

    // The own file, failing: both stay as they were.
    plan.answer = -3;
    EXPECT_EQ(saveToMemory(choice(), 25, nullptr, 0x2), -3);
    EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart);
    EXPECT_FALSE(project().GetDate(2, time));

    // The own file, succeeding: the code and the time are recorded.
    plan.answer = 0;
    EXPECT_EQ(saveToMemory(choice(), 25, nullptr, 0x2), prOk);
    EXPECT_EQ(project().VersionInfo().FileType(), 25);
    EXPECT_TRUE(project().GetDate(2, time));
    EXPECT_GT(time, 0.0);
}

TEST_F(ProjectSave, AViewerFileMayRecordTheChartKind)
{
    struct Row
    {
        int before;
        int flags;
        int written; ///< the file type of the project while the writer runs
    };
    // Flag 0x1 records the project's own chart kind, or 29 for kind 1 or another kind.
    const Row rows[] = {{25, 0x1, 25}, {1, 0x1, 29}, {27, 0x1, 29}, {25, 0, 31}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.before * 10 + row.flags);
        XSetFileType(static_cast<XChProject *>(&project()), static_cast<EFileType>(row.before),
                     ttNone);
        EXPECT_EQ(saveToMemory(choice(), 31, nullptr, row.flags), prOk);
        EXPECT_EQ(seen.fileType, row.written);
        EXPECT_EQ(project().VersionInfo().FileType(), row.before)
            << "not the own file: the file type comes back";
    }
}

TEST_F(ProjectSave, AnOlderWriterGetsFormulasItCannotHoldAsPlainFields)
{
    CFieldDef *plain = NewField(project(), 0x101);
    CFieldDef *money = NewField(project(), 0x103);
    CFieldDef *summed = NewField(project());
    CFieldDef *measured = NewField(project());
    ASSERT_TRUE(plain && money && summed && measured);
    SetFunction(project(), *summed, "sum", {FieldArgument(*money)});
    SetFunction(project(), *measured, "len", {FieldArgument(*plain)});
    ASSERT_EQ(summed->GetKind(), 3);
    ASSERT_EQ(measured->GetKind(), 3);

    plan.version = 0x500F2; // before 6.0: no text functions
    EXPECT_EQ(saveToMemory(choice(), 13, nullptr), prOk);
    EXPECT_EQ(summed->GetKind(), 3) << "a formula the version holds stays";
    EXPECT_EQ(measured->GetKind(), 1) << "a formula it cannot hold becomes a plain field";

    CFieldDef *again = NewField(project());
    ASSERT_TRUE(again);
    SetFunction(project(), *again, "len", {FieldArgument(*plain)});
    TestChoice keeping(static_cast<XChProject *>(&project()));
    keeping.options = CSaveFilter::soDropFormulas;
    EXPECT_EQ(saveToMemory(&keeping, 13, nullptr), prOk);
    EXPECT_EQ(again->GetKind(), 1) << "dropping formulas turns every formula field plain";
    EXPECT_EQ(summed->GetKind(), 1);
}

} // namespace kvx::test::ProjectSaveTest
