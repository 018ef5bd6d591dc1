// A read into a project in use that fails (a chart file cut inside a record, a record its
// reader refuses, bytes that are no chart file, a viewer file that ends inside its content)
// leaves the project as it was: the same content, the same undo and redo steps, and a read
// that follows still works. A read that succeeds replaces the content as before.

#include "ChartFileFixture.h"
#include "Corvalin/Project/ProjectFileOperations.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ProjectReadKeepTest {

using namespace chart_file;

long stepsOf(CProject &project, bool undo)
{
    XPtr<XIterator> steps;
    if (undo)
        project.GetUndoSteps(&steps);
    else
        project.GetRedoSteps(&steps);
    return steps ? steps->Count() : 0;
}

/// Where the first record of `tag` starts in a written chart file, or -1.
long recordOffset(const QByteArray &file, std::uint16_t tag)
{
    struct Visitor final : ZTX::IRecordVisitor
    {
        explicit Visitor(std::uint16_t wanted)
            : wanted(wanted)
        {}
        void OnRecord(const ZTX::CStreamRecord &record) override
        {
            if (found < 0 && record.tag == wanted)
                found = record.offset;
        }
        std::uint16_t wanted;
        long found = -1;
    } visitor(tag);
    ZTX::WalkRecordStream(file.constData(), long(file.size()), &visitor);
    return visitor.found;
}

/// What the open leaves out of a comparison by design: the dates the save and the open give
/// the project, and its key counter.
CComparerDrops byDesign()
{
    return CComparerDrops::SaveAndOpenDates();
}

struct Files
{
    QByteArray chart;
    QByteArray viewer;
};

struct Case
{
    const char *name;
    std::function<QByteArray(const Files &)> bytes;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"ChartFileCutInsideARecord",
         [](const Files &files) {
             const long at = recordOffset(files.chart, 4); // the file information record
             EXPECT_GT(at, 0);
             return files.chart.left(qsizetype(at) + 6);
         }},
        {"ChartFileWithARefusedRecord",
         [](const Files &files) {
             // The second word of record 2 names the kind of file: 7 is none.
             QByteArray bytes = files.chart;
             const long at = recordOffset(bytes, 2);
             EXPECT_GT(at, 0);
             bytes[qsizetype(at) + 6] = char(7);
             bytes[qsizetype(at) + 7] = char(0);
             return bytes;
         }},
        {"NoChartFile", [](const Files &) { return QByteArray(512, 'x'); }},
        {"ViewerFileCutInsideItsContent",
         [](const Files &files) { return files.viewer.left(files.viewer.size() / 2); }},
    };
    return all;
}

class ProjectReadKeep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XPtr<CProject> other = organisation(host, 25);
        ASSERT_TRUE(other);
        files.chart = saved(*other, ftCurrentChart);
        files.viewer = saved(*other, ftCurrentViewer);
        other->ClearHistory(true, true);
    }
    void TearDown() override
    {
        for (XPtr<CProject> &each : made) {
            if (each)
                each->ClearHistory(true, true);
        }
    }
    /// A project in use: an organisation, with one step more to undo and one to redo.
    CProject &usedProject()
    {
        made.push_back(organisation(host, 40));
        CProject &project = *made.back();
        for (int value : {7, 8}) {
            XVariant stored;
            stored.SetInt(value);
            EXPECT_TRUE(project.Parameters().SetParamValue(1266, -1, stored));
        }
        project.UndoRedo(-1);
        EXPECT_GT(stepsOf(project, true), 0);
        EXPECT_EQ(stepsOf(project, false), 1);
        return project;
    }
    /// A project in use emptied and read from `bytes` as every read did before it kept the
    /// project on a failure.
    CProject &plainlyRead(const QByteArray &bytes)
    {
        CProject &project = usedProject();
        BytesSource source(bytes);
        EXPECT_EQ(ReadIntoNewProject(project, &source, -1, nullptr), 0);
        return project;
    }

    Host host;
    Files files;
    std::vector<XPtr<CProject>> made;
};

// After a failed read the project holds what it held and its steps, and a read of a good file
// that follows succeeds and reads that file.
TEST_F(ProjectReadKeep, AFailedReadLeavesTheProjectAsItWas)
{
    CProject &reference = plainlyRead(files.chart);
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        CProject &project = usedProject();
        const CProjectRecording before = CProjectRecording::Take(project);
        const long undo = stepsOf(project, true);
        const long redo = stepsOf(project, false);
        BytesSource source(c.bytes(files));
        const int result = static_cast<XProject &>(project).ReadFrom(&source, -1, nullptr);
        EXPECT_FALSE(IsResultSuccess(result)) << result;
        for (const std::string &difference :
             CProjectComparer::Differences(before, CProjectRecording::Take(project)))
            ADD_FAILURE() << difference;
        EXPECT_EQ(stepsOf(project, true), undo);
        EXPECT_EQ(stepsOf(project, false), redo);
        // The steps are the project's own still: the undone step comes back.
        project.UndoRedo(1);
        EXPECT_EQ(stepsOf(project, true), undo + 1);
        project.UndoRedo(-1);

        BytesSource good(files.chart);
        EXPECT_EQ(static_cast<XProject &>(project).ReadFrom(&good, -1, nullptr), 0);
        for (const std::string &difference :
             CProjectComparer::Differences(reference, project, byDesign()))
            ADD_FAILURE() << difference;
    }
}

// A failed open of a file into the project in use keeps it too, and leaves no failure pending.
TEST_F(ProjectReadKeep, AFailedOpenFileLeavesTheProjectAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cut.ztx"));
    writeFile(path, cases().front().bytes(files));
    CProject &project = usedProject();
    const CProjectRecording before = CProjectRecording::Take(project);
    const long undo = stepsOf(project, true);
    const int result = static_cast<XProject &>(project).OpenFile(path.toStdWString().c_str(), 0);
    EXPECT_FALSE(IsResultSuccess(result)) << result;
    for (const std::string &difference :
         CProjectComparer::Differences(before, CProjectRecording::Take(project)))
        ADD_FAILURE() << difference;
    EXPECT_EQ(stepsOf(project, true), undo);
    // No failure stays pending: the next edit is one more step, and a good file reads.
    XVariant stored;
    stored.SetInt(9);
    EXPECT_TRUE(project.Parameters().SetParamValue(1266, -1, stored));
    EXPECT_EQ(stepsOf(project, true), undo + 1);
    const QString good = dir.filePath(QStringLiteral("good.ztx"));
    writeFile(good, files.chart);
    EXPECT_EQ(static_cast<XProject &>(project).OpenFile(good.toStdWString().c_str(), 0), 0);
}

// A read that succeeds replaces the content as the plain read does, and leaves no steps to
// undo or redo.
TEST_F(ProjectReadKeep, AGoodReadReplacesTheContent)
{
    for (const QByteArray *bytes : {&files.chart, &files.viewer}) {
        CProject &project = usedProject();
        BytesSource source(*bytes);
        ASSERT_EQ(static_cast<XProject &>(project).ReadFrom(&source, -1, nullptr), 0);
        for (const std::string &difference :
             CProjectComparer::Differences(plainlyRead(*bytes), project, byDesign()))
            ADD_FAILURE() << difference;
        EXPECT_EQ(stepsOf(project, true), 0);
        EXPECT_EQ(stepsOf(project, false), 0);
    }
}

} // namespace kvx::test::ProjectReadKeepTest
