// The serializer registry: which reader or writer a request by format code, extension or
// content reaches, in which order the factories are asked, and how modules are registered.

#include "Corvalin/Boundary/EngineSerializerModule.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "BytesSource.h"
#include "Corvalin/Boundary/XReadBytes.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvx::test::SerializerTest {

class FakeReader final : public XDataReader, public CObj
{
public:
    explicit FakeReader(int servedCode)
        : servedCode(servedCode)
    {}
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(XDataFactory *) override { return 0; }
    const int servedCode;
};

class FakeWriter final : public XDataWriter, public CObj
{
public:
    explicit FakeWriter(int servedCode)
        : servedCode(servedCode)
    {}
    bool CheckBeforeSave(XProject *, XPtr<XIterator> *errors) override
    {
        if (errors)
            *errors = nullptr;
        return false;
    }
    int Begin(sm::XAccessFilter *) override { return 0; }
    int WriteProject(XDataFactory *) override { return 0; }
    const int servedCode;
};

/// One call of a fake factory: which family was asked, with which request code.
struct Call
{
    char family;
    int code;
    bool operator==(const Call &) const = default;
};
std::vector<Call> calls;

/// Whether the source starts with `magic` (looked at without consuming it).
bool startsWith(XReadFilter *source, const char *magic)
{
    const char *bytes = nullptr;
    const long held = source ? source->Peek(&bytes) : 0;
    const auto length = static_cast<long>(std::strlen(magic));
    return held >= length && std::memcmp(bytes, magic, static_cast<std::size_t>(length)) == 0;
}

// The fake formats behave as the engine's factories are to: the template reader takes 0 and
// the template codes above 2 (never -1); the chart reader takes 0, -1 and the chart codes, and
// for 0 and -1 looks for its magic; the viewer reader does the same with its own magic.
// Every reader hands out its default version for 0 and -1.

bool templateReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    calls.push_back({'t', code});
    const bool accepted = (code == 0 && startsWith(source, "TMPL")) || (code > 2 && code % 4 == 2);
    *out = accepted ? XPtr<XDataReader>(new FakeReader(code == 0 ? 18 : code)) : nullptr;
    return accepted;
}

bool chartReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    calls.push_back({'c', code});
    const bool accepted =
        ((code == 0 || code == -1) && startsWith(source, "UOCF")) || (code > 0 && code % 4 == 1);
    *out = accepted ? XPtr<XDataReader>(new FakeReader(code <= 0 ? 25 : code)) : nullptr;
    return accepted;
}

bool viewerReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    calls.push_back({'v', code});
    const bool accepted =
        ((code == 0 || code == -1) && startsWith(source, "QYV5")) || (code > 0 && code % 4 == 3);
    *out = accepted ? XPtr<XDataReader>(new FakeReader(code <= 0 ? 31 : code)) : nullptr;
    return accepted;
}

bool chartWriter(XSaveFilter *, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    calls.push_back({'w', code});
    const bool accepted = code == 0 || (code > 0 && code % 4 == 1);
    *out = accepted ? XPtr<XDataWriter>(new FakeWriter(code == 0 ? 25 : code)) : nullptr;
    return accepted;
}

/// The engine's rows with the fake factories in place (no writer for templates and viewer
/// files, so that a writer lookup skips them).
XSerializerModule *fakeFormats()
{
    std::vector<SerializerDescriptor> rows;
    for (int code : {30, 26, 22, 18, 14, 10, 6, 2})
        rows.push_back({code, u".ztxt", 4, &templateReader, nullptr});
    for (int code : {1, 5, 9, 13, 17, 21, 25, 29})
        rows.push_back({code, u".ztx", 10, &chartReader, &chartWriter});
    for (int code : {31, 27, 23, 19, 15, 11, 7, 3})
        rows.push_back({code, u".qyv", code == 3 ? 1 : 56, &viewerReader, nullptr});
    return new XSerializerModule(std::move(rows));
}

/// A plug-in format of the other kind, with a longer probe than every engine row.
bool pluginReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    calls.push_back({'p', code});
    const bool accepted = code == 4 || ((code == 0 || code == -1) && startsWith(source, "PLUG"));
    *out = accepted ? XPtr<XDataReader>(new FakeReader(4)) : nullptr;
    return accepted;
}

XSerializerModule *pluginFormat()
{
    return new XSerializerModule(
        {{8, u".pgx", 80, nullptr, nullptr}, {4, u".pgml", 12, &pluginReader, nullptr}});
}

XSerializerModule *noModule()
{
    return nullptr;
}

XSerializerModule *throwingModule()
{
    throw std::runtime_error("the library failed to start");
}

/// What a reader lookup answers: whether found, the code reported, the version made.
struct Found
{
    bool found;
    int code;
    int served;
};

Found findReader(CSerializer &registry, int code, const char16_t *extension,
                 const QByteArray &bytes)
{
    BytesSource source(bytes);
    XPtr<CReadFilter> filter(new CReadFilter(&source, registry.MaxProbeLength()));
    XPtr<XDataReader> reader;
    const bool found = registry.FindReader(code, extension, filter.Get(), &reader);
    auto *fake = dynamic_cast<FakeReader *>(reader.Get());
    EXPECT_EQ(found, fake != nullptr);
    return {found, code, fake ? fake->servedCode : 0};
}

TEST(Serializer, EngineModuleHasItsRowsInOrder)
{
    std::unique_ptr<XSerializerModule> module(MakeEngineSerializerModule());
    ASSERT_EQ(module->Count(), 24);
    const int codes[24] = {30, 26, 22, 18, 14, 10, 6,  2,  1,  5,  9, 13,
                           17, 21, 25, 29, 31, 27, 23, 19, 15, 11, 7, 3};
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const SerializerDescriptor &row = module->Descriptors()[i];
        EXPECT_EQ(row.code, codes[i]);
        const std::u16string extension = row.extension;
        EXPECT_EQ(extension, i < 8 ? u".ztxt" : i < 16 ? u".ztx" : u".qyv");
        EXPECT_EQ(row.probeLength, i < 8 ? 4 : i < 16 ? 10 : i < 23 ? 56 : 1);
    }
}

TEST(Serializer, MaxProbeLengthCoversEveryDescriptor)
{
    CSerializer registry;
    EXPECT_EQ(registry.MaxProbeLength(), 0);
    registry.AddModule(&MakeEngineSerializerModule);
    EXPECT_EQ(registry.MaxProbeLength(), 56);
    // The plug-in's longest row has no factories and still counts.
    registry.AddModule(&pluginFormat);
    EXPECT_EQ(registry.MaxProbeLength(), 80);
}

TEST(Serializer, LookupByExtensionReportsTheFirstRow)
{
    CSerializer registry;
    registry.AddModule(&fakeFormats);
    struct Row
    {
        const char16_t *extension;
        QByteArray bytes;
        Found expected;
        std::vector<Call> asked;
    };
    const Row rows[] = {
        {u".ztx", "UOCF-chart", {true, 1, 25}, {{'c', 0}}},
        {u".ZTX", "UOCF-chart", {true, 1, 25}, {{'c', 0}}},
        {u".ztxt", "TMPL-template", {true, 30, 18}, {{'t', 0}}},
        {u".Qyv", "QYV5-viewer", {true, 31, 31}, {{'v', 0}}},
        {u".ztx", "QYV5-viewer", {false, 0, 0}, std::vector<Call>(8, Call{'c', 0})},
        {u".zip", "UOCF-chart", {false, 0, 0}, {}},
        {nullptr, "UOCF-chart", {false, 0, 0}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bytes.toStdString());
        calls.clear();
        const Found found = findReader(registry, 0, row.extension, row.bytes);
        EXPECT_EQ(found.found, row.expected.found);
        EXPECT_EQ(found.code, row.expected.code);
        EXPECT_EQ(found.served, row.expected.served);
        // Only the rows of the extension are asked, each with the request code 0.
        EXPECT_EQ(calls, row.asked);
    }
}

TEST(Serializer, ProbingAsksEveryReaderInOrder)
{
    CSerializer registry;
    registry.AddModule(&fakeFormats);
    registry.AddModule(&pluginFormat);

    // A viewer file: every template row and every chart row is asked and refuses with -1.
    calls.clear();
    Found found = findReader(registry, -1, nullptr, "QYV5 and more");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.code, 31);
    ASSERT_EQ(calls.size(), 17u);
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], (Call{i < 8 ? 't' : i < 16 ? 'c' : 'v', -1}));

    // A template file without an extension is taken by the first chart row.
    calls.clear();
    found = findReader(registry, -1, nullptr, "UOCF template");
    EXPECT_EQ(found.code, 1);
    EXPECT_EQ(calls.size(), 9u);

    // The plug-in's module comes after the engine's: asked last, it reports its own row.
    calls.clear();
    found = findReader(registry, -1, nullptr, "PLUG");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.code, 4);
    EXPECT_EQ(calls.size(), 25u);

    // Unknown content: all 25 readers asked, the request code kept.
    calls.clear();
    found = findReader(registry, -1, nullptr, "garbage!");
    EXPECT_FALSE(found.found);
    EXPECT_EQ(found.code, -1);
    EXPECT_EQ(calls.size(), 25u);

    // An empty source is no format either.
    found = findReader(registry, -1, u".ztx", QByteArray());
    EXPECT_FALSE(found.found);
}

TEST(Serializer, ACodeAsksOnlyItsRow)
{
    CSerializer registry;
    registry.AddModule(&fakeFormats);
    calls.clear();
    Found found = findReader(registry, 13, u".qyv", "anything");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.code, 13);
    EXPECT_EQ(found.served, 13);
    EXPECT_EQ(calls, (std::vector<Call>{{'c', 13}}));

    // Code 2's row is asked and refuses: no other row serves 2.
    calls.clear();
    found = findReader(registry, 2, nullptr, "TMPL");
    EXPECT_FALSE(found.found);
    EXPECT_EQ(found.code, 2);
    EXPECT_EQ(calls, (std::vector<Call>{{'t', 2}}));
}

TEST(Serializer, WriterLookupSkipsRowsWithoutAWriter)
{
    CSerializer registry;
    registry.AddModule(&fakeFormats);
    struct Row
    {
        int code;
        const char16_t *extension;
        bool found;
        int reported;
        int served;
    };
    const Row rows[] = {
        {0, u".ztx", true, 1, 25},  {29, nullptr, true, 29, 29}, {-1, nullptr, false, -1, 0},
        {0, u".ztxt", false, 0, 0}, {30, nullptr, false, 30, 0}, {0, u".qyv", false, 0, 0},
    };
    // The chart writer takes no -1: a writer is never chosen by probing.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        int code = row.code;
        XPtr<XDataWriter> writer;
        EXPECT_EQ(registry.FindWriter(code, row.extension, nullptr, &writer), row.found);
        EXPECT_EQ(code, row.reported);
        auto *fake = dynamic_cast<FakeWriter *>(writer.Get());
        EXPECT_EQ(fake ? fake->servedCode : 0, row.served);
    }
}

TEST(Serializer, EveryRegistrationAddsAModule)
{
    CSerializer registry;
    registry.AddModule(&fakeFormats);
    registry.AddModule(&fakeFormats);
    EXPECT_EQ(registry.ModuleCount(), 2);
    // Lookups end at the first of the two.
    calls.clear();
    EXPECT_TRUE(findReader(registry, -1, nullptr, "QYV5").found);
    EXPECT_EQ(calls.size(), 17u);

    // A module function that makes nothing or throws adds nothing.
    registry.AddModule(&noModule);
    registry.AddModule(&throwingModule);
    registry.AddModule(nullptr);
    EXPECT_EQ(registry.ModuleCount(), 2);
}

TEST(Serializer, TheEngineRegistryTakesModulesThroughTheEntryPoint)
{
    CSerializer &engine = CSerializer::Instance();
    const int before = engine.ModuleCount();
    ASSERT_GE(before, 1);
    EXPECT_GE(engine.MaxProbeLength(), 56);

    XAddSerializer(&throwingModule);
    XAddSerializer(&noModule);
    EXPECT_EQ(engine.ModuleCount(), before);

    XAddSerializer(&pluginFormat);
    EXPECT_EQ(engine.ModuleCount(), before + 1);
    EXPECT_GE(engine.MaxProbeLength(), 80);
    const Found found = findReader(engine, 0, u".PGML", "PLUG-data");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.code, 4);
}

} // namespace kvx::test::SerializerTest
