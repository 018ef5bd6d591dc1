// The commands that read and write whole charts through the project's access filter, and the
// change-tracking command.

#include "CommandTestFixture.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kvx::test {

namespace {

class TestReader final : public CObj, public XDataReader
{
public:
    static XPtr<TestReader> Make(int answer)
    {
        XPtr<TestReader> reader;
        reader.Assign(new TestReader);
        reader->m_answer = answer;
        return reader;
    }
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(XDataFactory *target) override
    {
        readInto = target;
        return m_answer;
    }
    XDataFactory *readInto = nullptr;

private:
    int m_answer = 0;
};

class TestWriter final : public CObj, public XDataWriter
{
public:
    static XPtr<TestWriter> Make(int answer, bool throws)
    {
        XPtr<TestWriter> writer;
        writer.Assign(new TestWriter);
        writer->m_answer = answer;
        writer->m_throws = throws;
        return writer;
    }
    bool CheckBeforeSave(XProject *, XPtr<XIterator> *) override { return false; }
    int Begin(sm::XAccessFilter *) override { return 0; }
    int WriteProject(XDataFactory *source) override
    {
        if (m_throws)
            throw std::runtime_error("disk full");
        written = source;
        return m_answer;
    }
    XDataFactory *written = nullptr;

private:
    int m_answer = 0;
    bool m_throws = false;
};

} // namespace

TEST(ProjectCommandChart, ReadResults)
{
    struct Row
    {
        const char *what;
        bool reader;
        int answer;
        int result;
    };
    const Row rows[] = {
        {"a read", true, 0, 0},
        {"a success code is stored as 0", true, 5, 0},
        {"a failure stays", true, -3, -3},
        {"a failure above 9 stays", true, 12, 12},
        {"no reader", false, 0, 200},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        auto reader = TestReader::Make(row.answer);
        XPtr<CmdNode> notReader = f.Node(1);
        XObj *value = row.reader ? static_cast<XObj *>(reader.Get()) : AsObj(notReader.Get());
        EXPECT_EQ(f.project->ExecuteCommand(XCommand(ckReadChart, value, nullptr)), row.result);
        EXPECT_EQ(reader->readInto,
                  row.reader ? static_cast<XDataFactory *>(f.project.Get()) : nullptr);
    }
}

TEST(ProjectCommandChart, WriteResults)
{
    struct Row
    {
        const char *what;
        bool writer;
        int answer;
        bool throws;
        int result;
    };
    const Row rows[] = {
        {"a save", true, 0, false, 1},
        {"another success code", true, 7, false, 1},
        {"a failure stays", true, -3, false, -3},
        {"a save that throws is a failure", true, 0, true, -1},
        {"no writer", false, 0, false, 200},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        auto writer = TestWriter::Make(row.answer, row.throws);
        XObj *value = row.writer ? static_cast<XObj *>(writer.Get()) : nullptr;
        EXPECT_EQ(f.project->ExecuteCommand(XCommand(ckWriteChart, value, nullptr)), row.result);
        EXPECT_EQ(f.project->GetStepDepth(), 0);
    }
}

TEST(ProjectCommandChart, AReadInsideAReadIsRefused)
{
    HeapBalance balance;
    Fixture f;
    // The reader issues a second read command while the first runs.
    class NestingReader final : public CObj, public XDataReader
    {
    public:
        int QueryOptions(sm::XAccessFilter *) override { return 0; }
        int Read(XDataFactory *) override
        {
            auto inner = TestReader::Make(0);
            innerResult = project->ExecuteCommand(XCommand(ckReadChart, inner.Get(), nullptr));
            return 0;
        }
        CProject *project = nullptr;
        int innerResult = 0;
    };
    XPtr<NestingReader> reader;
    reader.Assign(new NestingReader);
    reader->project = f.project.Get();
    f.project->ExecuteCommand(XCommand(ckReadChart, reader.Get(), nullptr));
    EXPECT_EQ(reader->innerResult, 200);
    EXPECT_EQ(f.project->GetResult(), 0) << "the outer read stores its own answer";
}

TEST(ProjectCommandTrack, HandsTheOperationToTheTracking)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> tracking = f.Node(0, ciTracking, f.project.Get());
    ASSERT_TRUE(tracking);
    XPtr<CmdNode> a = f.Node(1);
    XPtr<CmdNode> b = f.Node(2);
    auto targets = ListOf({AsObj(a.Get()), AsObj(b.Get())});
    f.project->ExecuteCommand(
        XCommand::ForInteger(ckTrack, 6, static_cast<XObj *>(targets.Get())));
    auto empty = ListOf({});
    f.project->ExecuteCommand(XCommand::ForInteger(ckTrack, 7, static_cast<XObj *>(empty.Get())));
    XCommand text(ckTrack, nullptr, AsObj(a.Get()));
    text.m_value.SetText(u"6");
    f.project->ExecuteCommand(text);
    EXPECT_EQ(f.log.events, std::vector<std::string>{"track 6 on 2 targets"});
    EXPECT_EQ(f.project->GetResult(), 0);
}

} // namespace kvx::test
