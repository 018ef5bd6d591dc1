// The plug-in as the registry sees it: loaded by path, its two descriptors, which inputs its
// reader recognises, which requests its factories take, and the writer's codes and checks.

#include "ZtmlTestSupport.h"

#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace ZTML::test::ZtmlModuleTest {

/// The code the registry's reader answers for `bytes` with the request `code`; -100 for none.
int readerCode(kvx::CSerializer &registry, int code, const char16_t *extension,
               const QByteArray &bytes)
{
    kvx::test::BytesSource source(bytes);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&source, registry.MaxProbeLength()));
    kvx::XPtr<kvx::XDataReader> reader;
    return registry.FindReader(code, extension, filter.Get(), &reader) && reader ? code : -100;
}

TEST(ZtmlModule, ThePluginLoadsByPathAndExportsOnlyItsEntries)
{
    kvx::CSerializer registry;
    registry.LoadModuleLibrary(ZT_MARQUELLE_PLUGIN);
    ASSERT_EQ(registry.ModuleCount(), 1);
    EXPECT_EQ(registry.MaxProbeLength(), 12);
    EXPECT_EQ(readerCode(registry, -1, nullptr, "<?xml version=\"1.0\"?><a/>"), 4);
    EXPECT_EQ(readerCode(registry, 0, u".ZTML", "<?xml version=\"1.0\"?><a/>"), 4);
    EXPECT_EQ(readerCode(registry, 8, nullptr, "<?xml version=\"1.0\"?><a/>"), -100);
    EXPECT_EQ(readerCode(registry, -1, nullptr, "PK\x03\x04"), -100);

    void *library = dlopen(ZT_MARQUELLE_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    using Getter = void *(*)();
    auto own = reinterpret_cast<Getter>(dlsym(library, "_getMarquelleDllInst"));
    auto resources = reinterpret_cast<Getter>(dlsym(library, "_getMarquelleResInst"));
    ASSERT_TRUE(own && resources);
    EXPECT_EQ(own(), library);
    EXPECT_EQ(resources(), own());
    EXPECT_EQ(dlsym(library, "_ZN4ZTML9IsXmlHeadEPKcl"), nullptr) << "only the entries are exported";
    dlclose(library);
}

TEST(ZtmlModule, TheReaderRecognisesAnXmlDeclarationOnly)
{
    struct Case
    {
        const char *name;
        QByteArray head;
        bool xml;
    } cases[] = {
        {"8-bit", "<?xml", true},
        {"8-bit, longer", "<?xml version=\"1.0\"?>", true},
        {"too short", "<?xm", false},
        {"UTF-8 mark first", "\xEF\xBB\xBF<?xml", false},
        {"no declaration", "<ztml:chart/>", false},
        {"capitals", "<?XML version", false},
        {"UTF-16 little-endian", QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 12), true},
        {"UTF-16 big-endian", QByteArray("\xFE\xFF\0<\0?\0x\0m\0l", 12), true},
        {"UTF-16 cut short", QByteArray("\xFF\xFE<\0?\0x\0m\0", 11), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsXmlHead(c.head.constData(), long(c.head.size())), c.xml) << c.name;
}

TEST(ZtmlModule, TheFactoriesTakeTheirRequestsOnly)
{
    const QByteArray xml = "<?xml version=\"1.0\"?><a/>";
    for (int code : {-1, 0, 4, 8, 1, 5, 12}) {
        SCOPED_TRACE(code);
        kvx::test::BytesSource source(xml);
        kvx::XPtr<kvx::CReadFilter> filter;
        filter.Assign(new kvx::CReadFilter(&source, 12));
        kvx::XPtr<kvx::XDataReader> reader;
        const bool takes = code == -1 || code == 0 || code == 4 || code == 8;
        EXPECT_EQ(CreateZtmlReader(filter.Get(), &reader, code, nullptr), takes);
        EXPECT_EQ(bool(reader), takes);

        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<kvx::XDataWriter> writer;
        const bool writes = code == 0 || code == 4;
        EXPECT_EQ(CreateZtmlWriter(sink.Get(), &writer, code, nullptr), writes);
        EXPECT_EQ(bool(writer), writes);
        if (writer) {
            EXPECT_EQ(writer->GetVersion(), 65778);
        }
    }
}

TEST(ZtmlModule, AnEmptyProjectWritesTheWholeSkeleton)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    int result = -1;
    const QByteArray bytes = WrittenDocument(*project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"));
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    std::unique_ptr<zt::platform::XmlDocument> document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->select("/ztml:chart/ztml:parameters/ztml:extcmd").size(), 7u);
    EXPECT_EQ(document->select("/ztml:chart/ztml:styles/*").size(), 14u);
    EXPECT_EQ(document->select("/ztml:chart/*").size(), 7u);
    EXPECT_EQ(document->select("/ztml:chart/@*").size(), 1u) << "the schema location alone";
    EXPECT_TRUE(bytes.contains("xsi:schemaLocation=\"urn:tarnwick:ztml ZTML.xsd\""));
    EXPECT_EQ(document->select("//ztml:parameter").size(), 0u);
}

TEST(ZtmlModule, OpenedThroughTheRegistryABadDocumentChangesNothing)
{
    kvx::CSerializer registry;
    registry.AddModule(&MakeSerializerModule);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int code;
    } cases[] = {
        {"not well formed", Skeleton().left(100), 106},
        {"another vocabulary", "<?xml version=\"1.0\"?><html/>", 154},
        {"a number past its bounds",
         Skeleton("<ztml:parameter paramID=\"4294967296\">0</ztml:parameter>"), 154},
        {"a chart document", Skeleton(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
        // The project as it was before the open (a second new project would differ in the
        // moment it was made).
        const kvx::test::CProjectRecording before = kvx::test::CProjectRecording::Take(*project);
        kvx::test::BytesSource source(c.bytes);
        EXPECT_EQ(registry.OpenProject(static_cast<kvx::XChProject *>(project.Get()), &source, -1,
                                       nullptr),
                  c.code);
        const std::vector<std::string> differences = kvx::test::CProjectComparer::Differences(
            before, kvx::test::CProjectRecording::Take(*project));
        EXPECT_TRUE(differences.empty()) << (differences.empty() ? "" : differences.front());
    }
}

TEST(ZtmlModule, ASinkThatFailsFailsTheSave)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    kvx::XPtr<KeepingSink> sink;
    sink.Assign(new KeepingSink);
    sink->failing = true;
    kvx::XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink.Get()));
    EXPECT_EQ(writer->WriteProject(project.Get()), 153);
    EXPECT_EQ(sink->writes, 1) << "the document goes to the sink in one piece";
}

TEST(ZtmlModule, AProjectWithoutASubChartReportsItBeforeASave)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    kvx::XPtr<KeepingSink> sink;
    sink.Assign(new KeepingSink);
    kvx::XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink.Get()));
    kvx::XPtr<kvx::XIterator> errors;
    ASSERT_TRUE(writer->CheckBeforeSave(project.Get(), &errors));
    ASSERT_TRUE(errors);
    ASSERT_EQ(errors->xiGetSize(), 1);
}

} // namespace ZTML::test::ZtmlModuleTest
