// The access filter: whole-chart reads and saves, their guard against nesting, loading on
// demand through an attached data set, copies and the C entry point that makes filters.

#include "Smorvale/AccessFilter/AccessFilter.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataSet.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XDataWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace sm;
using kvx::XPtr;

namespace {

// The filter only passes the factory on, so the tests name factories by addresses of their
// own; nothing ever looks behind them.
alignas(16) char g_factoryTokens[2][16];
kvx::XDataFactory *factoryToken(int which)
{
    return reinterpret_cast<kvx::XDataFactory *>(g_factoryTokens[which]);
}

long countOf(kvx::XObj *object)
{
    const auto *counted = dynamic_cast<const kvx::CObj *>(object);
    return counted ? counted->refCount() : -1;
}

/// One call that a double received: the operation and the pointer it was given.
struct Call
{
    std::string operation;
    const void *argument;
    bool operator==(const Call &) const = default;
};

class CTestReader : public kvx::CObj, public kvx::XDataReader
{
public:
    CTestReader(int optionsAnswer, int readAnswer)
        : m_optionsAnswer(optionsAnswer)
        , m_readAnswer(readAnswer)
    {}
    int QueryOptions(XAccessFilter *filter) override
    {
        calls.push_back({"QueryOptions", filter});
        if (onQueryOptions)
            onQueryOptions();
        return m_optionsAnswer;
    }
    int Read(kvx::XDataFactory *target) override
    {
        calls.push_back({"Read", target});
        if (onRead)
            onRead();
        return m_readAnswer;
    }

    std::vector<Call> calls;
    std::function<void()> onQueryOptions;
    std::function<void()> onRead;

private:
    int m_optionsAnswer;
    int m_readAnswer;
};

class CTestWriter : public kvx::CObj, public kvx::XDataWriter
{
public:
    CTestWriter(int beginAnswer, int writeAnswer)
        : m_beginAnswer(beginAnswer)
        , m_writeAnswer(writeAnswer)
    {}
    bool CheckBeforeSave(kvx::XProject *project, XPtr<kvx::XIterator> *) override
    {
        calls.push_back({"CheckBeforeSave", project});
        return false;
    }
    int Begin(XAccessFilter *filter) override
    {
        calls.push_back({"Begin", filter});
        if (onBegin)
            onBegin();
        return m_beginAnswer;
    }
    int WriteProject(kvx::XDataFactory *source) override
    {
        calls.push_back({"WriteProject", source});
        if (onWrite)
            onWrite();
        return m_writeAnswer;
    }

    std::vector<Call> calls;
    std::function<void()> onBegin;
    std::function<void()> onWrite;

private:
    int m_beginAnswer;
    int m_writeAnswer;
};

/// A persistent object that keeps only a load state; everything else answers nothing.
class CLoadStateObject : public kvx::CObj, public kvx::XDataUnknown
{
public:
    explicit CLoadStateObject(int stateWord)
        : stateWord(stateWord)
    {}
    int GetLoadState() override { return stateWord & int(kvx::dsLoadStateMask); }
    void SetLoadState(int state) override
    {
        ++setLoadStateCalls;
        stateWord = (stateWord & ~int(kvx::dsLoadStateMask)) | (state & int(kvx::dsLoadStateMask));
    }

    int stateWord;
    int setLoadStateCalls = 0;

    int GetClassId() override { return -1; }
    int GetId() override { return 0; }
    void DoEnum(kvx::XDataIterator &) override {}
    void Finalize() override {}
    bool GetProp(kvx::XProperty *, bool) override { return false; }
    void SetProp(kvx::XProperty *) override {}
    bool GetValue(kvx::XVariant &) override { return false; }
    void SetValue(const kvx::XVariant &) override {}
    void GetChildren(int, XPtr<kvx::XIterator> *) override {}
    bool FindChild(int, int, XPtr<kvx::XObj> *) override { return false; }
    int ExchAttr(int, const void *, int) override { return 0; }
    void SetKeyNumber(int) override {}
    std::unique_ptr<kvx::IExternAction> GetExternActionPtr(kvx::EExtAction) override
    {
        return nullptr;
    }
    bool IsMarked() override { return false; }
    bool Attach() override { return false; }
    void Detach() override {}
    bool AcceptChild(kvx::CDataUnknown *) override { return false; }
    void RemoveChild(kvx::CDataUnknown *) override {}
    void WriteFields(kvx::XAction &) override {}
    void RemapRefs(kvx::XRecache &) override {}
    void OnObjectDeleted(XDataUnknown *) override {}
    void OnObjectCreated(XDataUnknown *) override {}
    void OnFieldTypeChanging(kvx::XObj *, int) override {}
    void OnFieldTypeChanged(kvx::XObj *, int) override {}
    void OnFieldKindChanging(kvx::XObj *, int) override {}
    void OnFieldKindChanged(kvx::XObj *, int) override {}
    void OnFieldFlagChanging(kvx::XObj *) override {}
    void OnFieldFlagChanged(kvx::XObj *) override {}
    void ApplyTypeChanges(const std::map<kvx::XObj *, const kvx::ITypeChange *> &) override {}
    void ApplyValueSubstitutions(int, std::shared_ptr<kvx::nsField::Score>) override {}
};

/// Records each load with the load state the object had at that moment.
class CTestDataSet : public kvx::CObj, public kvx::XDataSet
{
public:
    struct Load
    {
        std::string part;
        kvx::XDataUnknown *object;
        int loadStateSeen;
        bool operator==(const Load &) const = default;
    };

    void LoadAttributes(kvx::XDataUnknown *object) override
    {
        loads.push_back({"attributes", object, object->GetLoadState()});
        if (onLoad)
            onLoad();
    }
    void LoadChildren(kvx::XDataUnknown *object) override
    {
        loads.push_back({"children", object, object->GetLoadState()});
        if (onLoad)
            onLoad();
    }

    std::vector<Load> loads;
    std::function<void()> onLoad;
};

XPtr<CAccessFilter> makeFilter(int factory = 0)
{
    return XPtr<CAccessFilter>(new CAccessFilter(factoryToken(factory)));
}

} // namespace

TEST(AccessFilter, StartsIdleWithItsFactoryAndNoDataSet)
{
    const auto filter = makeFilter(1);
    EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
    EXPECT_EQ(filter->dataFactory(), factoryToken(1));
    EXPECT_EQ(filter->dataSet(), nullptr);
}

TEST(AccessFilter, ReadCallsTheReaderInOrderInReadingModeAndRestoresIdle)
{
    const auto filter = makeFilter(0);
    XPtr<CTestReader> reader(new CTestReader(0, 0));
    std::vector<int> modesSeen;
    reader->onQueryOptions = [&] { modesSeen.push_back(filter->mode()); };
    reader->onRead = [&] { modesSeen.push_back(filter->mode()); };

    EXPECT_EQ(filter->ReadChart(reader.Get()), 0);

    const std::vector<Call> expected = {
        {"QueryOptions", static_cast<XAccessFilter *>(filter.Get())},
        {"Read", factoryToken(0)},
    };
    EXPECT_EQ(reader->calls, expected);
    EXPECT_EQ(modesSeen, (std::vector<int>{CAccessFilter::amReading, CAccessFilter::amReading}));
    EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
}

TEST(AccessFilter, SaveCallsTheWriterInOrderInWritingModeAndRestoresIdle)
{
    const auto filter = makeFilter(1);
    XPtr<CTestWriter> writer(new CTestWriter(0, 0));
    std::vector<int> modesSeen;
    writer->onBegin = [&] { modesSeen.push_back(filter->mode()); };
    writer->onWrite = [&] { modesSeen.push_back(filter->mode()); };

    EXPECT_EQ(filter->SaveChart(writer.Get()), 0);

    // The pre-save check is not the filter's business.
    const std::vector<Call> expected = {
        {"Begin", static_cast<XAccessFilter *>(filter.Get())},
        {"WriteProject", factoryToken(1)},
    };
    EXPECT_EQ(writer->calls, expected);
    EXPECT_EQ(modesSeen, (std::vector<int>{CAccessFilter::amWriting, CAccessFilter::amWriting}));
    EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
}

TEST(AccessFilter, TheFirstAnswerDecidesWhetherTheSecondOperationRuns)
{
    struct Row
    {
        const char *why;
        int firstAnswer;
        int secondAnswer;
        int result;
        bool secondCalled;
    };
    const Row rows[] = {
        {"both succeed", 0, 0, 0, true},
        {"the read or write fails: its code is the result", 0, 107, 107, true},
        {"a negative code of the read or write", 0, -6, -6, true},
        {"refused before: the refusal is the result", 5, 0, 5, false},
        {"a negative refusal", -1, 0, -1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const auto filter = makeFilter();

        XPtr<CTestReader> reader(new CTestReader(row.firstAnswer, row.secondAnswer));
        EXPECT_EQ(filter->ReadChart(reader.Get()), row.result);
        ASSERT_EQ(reader->calls.size(), row.secondCalled ? 2u : 1u);
        EXPECT_EQ(reader->calls.front().operation, "QueryOptions");
        EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);

        XPtr<CTestWriter> writer(new CTestWriter(row.firstAnswer, row.secondAnswer));
        EXPECT_EQ(filter->SaveChart(writer.Get()), row.result);
        ASSERT_EQ(writer->calls.size(), row.secondCalled ? 2u : 1u);
        EXPECT_EQ(writer->calls.front().operation, "Begin");
        EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
    }
}

TEST(AccessFilter, NestedReadsAndSavesAreRefusedWithoutTouchingTheirReaderOrWriter)
{
    // Each outer operation tries a nested read and a nested save at each of its two steps.
    struct Row
    {
        const char *why;
        bool outerIsSave;
        bool nestInFirstStep;
    };
    const Row rows[] = {
        {"inside the reader's preparation", false, true},
        {"inside the read", false, false},
        {"inside the writer's start", true, true},
        {"inside the write", true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const auto filter = makeFilter();
        XPtr<CTestReader> innerReader(new CTestReader(0, 0));
        XPtr<CTestWriter> innerWriter(new CTestWriter(0, 0));
        std::vector<int> nestedAnswers;
        const std::function<void()> nest = [&] {
            nestedAnswers.push_back(filter->ReadChart(innerReader.Get()));
            nestedAnswers.push_back(filter->SaveChart(innerWriter.Get()));
        };

        int outerResult = -100;
        if (row.outerIsSave) {
            XPtr<CTestWriter> writer(new CTestWriter(0, 9));
            (row.nestInFirstStep ? writer->onBegin : writer->onWrite) = nest;
            outerResult = filter->SaveChart(writer.Get());
            EXPECT_EQ(writer->calls.size(), 2u);
        } else {
            XPtr<CTestReader> reader(new CTestReader(0, 9));
            (row.nestInFirstStep ? reader->onQueryOptions : reader->onRead) = nest;
            outerResult = filter->ReadChart(reader.Get());
            EXPECT_EQ(reader->calls.size(), 2u);
        }

        EXPECT_EQ(outerResult, 9);
        EXPECT_EQ(nestedAnswers, (std::vector<int>{CAccessFilter::kBusy, CAccessFilter::kBusy}));
        EXPECT_TRUE(innerReader->calls.empty());
        EXPECT_TRUE(innerWriter->calls.empty());
        EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
    }
}

TEST(AccessFilter, AnExceptionFromTheReaderOrWriterLeavesTheFilterIdle)
{
    const auto filter = makeFilter();
    XPtr<CTestReader> throwingReader(new CTestReader(0, 0));
    throwingReader->onRead = [] { throw std::runtime_error("damaged chart"); };
    EXPECT_THROW(filter->ReadChart(throwingReader.Get()), std::runtime_error);
    EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);

    XPtr<CTestWriter> throwingWriter(new CTestWriter(0, 0));
    throwingWriter->onBegin = [] { throw std::runtime_error("disk full"); };
    EXPECT_THROW(filter->SaveChart(throwingWriter.Get()), std::runtime_error);
    EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
    EXPECT_EQ(throwingWriter->calls.size(), 1u);

    // Later reads are not refused as nested.
    XPtr<CTestReader> reader(new CTestReader(0, 3));
    EXPECT_EQ(filter->ReadChart(reader.Get()), 3);
    EXPECT_EQ(reader->calls.size(), 2u);
}

TEST(AccessFilter, AMissingReaderOrWriterIsRefused)
{
    const auto filter = makeFilter();
    EXPECT_EQ(filter->ReadChart(nullptr), CAccessFilter::kMissingArgument);
    EXPECT_EQ(filter->SaveChart(nullptr), CAccessFilter::kMissingArgument);
    EXPECT_EQ(filter->mode(), CAccessFilter::amIdle);
}

TEST(AccessFilter, GetAccessClearsTheGivenBitsBeforeLoadingWhatTheyName)
{
    constexpr int attrs = kvx::dsAttributesNotLoaded;
    constexpr int children = kvx::dsChildrenNotLoaded;
    constexpr int otherLoadBit = 0x40000;
    struct Row
    {
        const char *why;
        int loadState;
        std::int32_t flags;
        int loadStateAfter;
        std::vector<std::string> loads;
    };
    const Row rows[] = {
        {"both bits: both cleared, attributes first",
         attrs | children,
         attrs | children,
         0,
         {"attributes", "children"}},
        {"attributes only", attrs | children, attrs, children, {"attributes"}},
        {"children only", attrs | children, children, attrs, {"children"}},
        {"a bit that is not set still loads", attrs, children, attrs, {"children"}},
        {"other load-state bits stay", attrs | otherLoadBit, attrs, otherLoadBit, {"attributes"}},
        {"no flags: nothing changes or loads", attrs | children, 0, attrs | children, {}},
        {"a bit that names no part is cleared but loads nothing",
         otherLoadBit | attrs,
         otherLoadBit,
         attrs,
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const auto filter = makeFilter();
        XPtr<CTestDataSet> dataSet(new CTestDataSet);
        filter->xxDataSet(dataSet.Get());
        // Bits outside the load state must survive untouched.
        const int otherStateBits = int(kvx::dsAttached) | 0x0300;
        XPtr<CLoadStateObject> object(new CLoadStateObject(otherStateBits | row.loadState));

        filter->GetAccess(object.Get(), row.flags);

        EXPECT_EQ(object->stateWord, otherStateBits | row.loadStateAfter);
        ASSERT_EQ(dataSet->loads.size(), row.loads.size());
        for (std::size_t i = 0; i < row.loads.size(); ++i) {
            EXPECT_EQ(dataSet->loads[i].part, row.loads[i]);
            EXPECT_EQ(dataSet->loads[i].object, static_cast<kvx::XDataUnknown *>(object.Get()));
            // Cleared before any load, so reads made while loading do not come back.
            EXPECT_EQ(dataSet->loads[i].loadStateSeen, row.loadStateAfter);
        }
    }
}

TEST(AccessFilter, GetAccessWithoutADataSetOnlyClearsTheBits)
{
    const auto filter = makeFilter();
    XPtr<CTestDataSet> dataSet(new CTestDataSet);
    filter->xxDataSet(dataSet.Get());
    EXPECT_EQ(countOf(dataSet.Get()), 2);
    filter->xxDataSet(nullptr);
    EXPECT_EQ(filter->dataSet(), nullptr);
    EXPECT_EQ(countOf(dataSet.Get()), 1);

    XPtr<CLoadStateObject> object(
        new CLoadStateObject(kvx::dsAttributesNotLoaded | kvx::dsChildrenNotLoaded));
    filter->GetAccess(object.Get(), kvx::dsAttributesNotLoaded | kvx::dsChildrenNotLoaded);
    EXPECT_EQ(object->stateWord, 0);
    EXPECT_TRUE(dataSet->loads.empty());
}

TEST(AccessFilter, GetAccessWithoutAnObjectDoesNothing)
{
    const auto filter = makeFilter();
    XPtr<CTestDataSet> dataSet(new CTestDataSet);
    filter->xxDataSet(dataSet.Get());
    filter->GetAccess(nullptr, kvx::dsAttributesNotLoaded | kvx::dsChildrenNotLoaded);
    EXPECT_TRUE(dataSet->loads.empty());
}

TEST(AccessFilter, ADataSetThatDetachesItselfWhileLoadingFinishesTheRequest)
{
    const auto filter = makeFilter();
    auto *dataSet = new CTestDataSet;
    filter->xxDataSet(dataSet); // the filter holds the only reference
    XPtr<CLoadStateObject> object(
        new CLoadStateObject(kvx::dsAttributesNotLoaded | kvx::dsChildrenNotLoaded));

    // The data set outlives its own detachment until the request is done: both parts load.
    int loadsSeen = 0;
    dataSet->onLoad = [&] {
        ++loadsSeen;
        filter->xxDataSet(nullptr);
    };
    filter->GetAccess(object.Get(), kvx::dsAttributesNotLoaded | kvx::dsChildrenNotLoaded);
    EXPECT_EQ(loadsSeen, 2);
    EXPECT_EQ(filter->dataSet(), nullptr);
}

TEST(AccessFilter, AttachingCountsTheDataSetAndReplacingReleasesTheFormer)
{
    XPtr<CTestDataSet> first(new CTestDataSet);
    XPtr<CTestDataSet> second(new CTestDataSet);
    {
        const auto filter = makeFilter();
        filter->xxDataSet(first.Get());
        filter->xxDataSet(second.Get());
        EXPECT_EQ(countOf(first.Get()), 1);
        EXPECT_EQ(countOf(second.Get()), 2);
        EXPECT_EQ(filter->dataSet(), static_cast<kvx::XDataSet *>(second.Get()));
    }
    // The filter's last release dropped its reference.
    EXPECT_EQ(countOf(second.Get()), 1);
}

TEST(AccessFilter, CopiesTakeOverFactoryDataSetAndMode)
{
    XPtr<CTestDataSet> dataSet(new CTestDataSet);
    const auto original = makeFilter(1);
    original->xxDataSet(dataSet.Get());

    XPtr<CAccessFilter> copy(new CAccessFilter(*original));
    EXPECT_EQ(copy->dataFactory(), factoryToken(1));
    EXPECT_EQ(copy->dataSet(), static_cast<kvx::XDataSet *>(dataSet.Get()));
    EXPECT_EQ(copy->mode(), CAccessFilter::amIdle);
    EXPECT_EQ(countOf(dataSet.Get()), 3);
    // A copy is a new object with its own count.
    EXPECT_EQ(countOf(copy.Get()), 1);
    EXPECT_EQ(countOf(original.Get()), 1);

    // The copy reads for the original's factory and loads through the same data set.
    XPtr<CTestReader> reader(new CTestReader(0, 0));
    EXPECT_EQ(copy->ReadChart(reader.Get()), 0);
    ASSERT_EQ(reader->calls.size(), 2u);
    EXPECT_EQ(reader->calls[1], (Call{"Read", factoryToken(1)}));
    XPtr<CLoadStateObject> object(new CLoadStateObject(kvx::dsChildrenNotLoaded));
    copy->GetAccess(object.Get(), kvx::dsChildrenNotLoaded);
    EXPECT_EQ(dataSet->loads.size(), 1u);

    // Assignment replaces the target's factory and data set and releases its former one.
    XPtr<CTestDataSet> otherDataSet(new CTestDataSet);
    const auto target = makeFilter(0);
    target->xxDataSet(otherDataSet.Get());
    *target = *original;
    EXPECT_EQ(target->dataFactory(), factoryToken(1));
    EXPECT_EQ(target->dataSet(), static_cast<kvx::XDataSet *>(dataSet.Get()));
    EXPECT_EQ(countOf(otherDataSet.Get()), 1);
    EXPECT_EQ(countOf(dataSet.Get()), 4);
    EXPECT_EQ(countOf(target.Get()), 1);

    *target = *target;
    EXPECT_EQ(countOf(dataSet.Get()), 4);
}

TEST(AccessFilter, ACopyMadeDuringAReadTakesOverTheBusyMode)
{
    const auto original = makeFilter(0);
    XPtr<CAccessFilter> copy;
    XPtr<CTestReader> reader(new CTestReader(0, 0));
    XPtr<CTestReader> innerReader(new CTestReader(0, 0));
    int nestedAnswer = -100;
    reader->onRead = [&] {
        copy.Attach(new CAccessFilter(*original));
        copy->AddRef();
        nestedAnswer = copy->ReadChart(innerReader.Get());
    };
    EXPECT_EQ(original->ReadChart(reader.Get()), 0);

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->mode(), CAccessFilter::amReading);
    EXPECT_EQ(nestedAnswer, CAccessFilter::kBusy);
    EXPECT_TRUE(innerReader->calls.empty());
    EXPECT_EQ(original->mode(), CAccessFilter::amIdle);

    // Assigning from the idle original takes over its idle mode again.
    *copy = *original;
    EXPECT_EQ(copy->mode(), CAccessFilter::amIdle);
}

TEST(AccessFilter, CreateEntryPointRefusesMissingArguments)
{
    XAccessFilter *out = reinterpret_cast<XAccessFilter *>(g_factoryTokens[1]);
    EXPECT_EQ(XCreateAccessFilter(nullptr, factoryToken(0)), -2);
    EXPECT_EQ(XCreateAccessFilter(nullptr, nullptr), -2);
    EXPECT_EQ(XCreateAccessFilter(&out, nullptr), -2);
    EXPECT_EQ(out, nullptr);
}

TEST(AccessFilter, CreateEntryPointHandsOutOneCountedReference)
{
    XPtr<XAccessFilter> filter;
    ASSERT_EQ(XCreateAccessFilter(&filter, factoryToken(1)), 0);
    ASSERT_TRUE(filter);
    EXPECT_EQ(countOf(filter.Get()), 1);

    auto *made = dynamic_cast<CAccessFilter *>(filter.Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->dataFactory(), factoryToken(1));
    EXPECT_EQ(made->mode(), CAccessFilter::amIdle);
    EXPECT_EQ(made->dataSet(), nullptr);

    // The one reference is the caller's: dropping it destroys the filter, which lets go of its
    // data set.
    XPtr<CTestDataSet> dataSet(new CTestDataSet);
    filter->xxDataSet(dataSet.Get());
    EXPECT_EQ(countOf(dataSet.Get()), 2);
    filter.Release();
    EXPECT_EQ(countOf(dataSet.Get()), 1);
}
