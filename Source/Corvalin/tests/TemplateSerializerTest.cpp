// The template reader and writer over the chart-file ones: a template is a chart file whose
// project carries a template code; the ".ztxt" rows refuse anything else.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/TemplateFormat.h"
#include "Corvalin/Templates/TemplateReader.h"
#include "Corvalin/Templates/TemplateWriter.h"

namespace kvx::test::TemplateSerializerTest {

using namespace chart_file;

XPtr<CProject> openedAs(Host &host, const QByteArray &bytes, int fileType,
                        const wchar_t *extension, int &result)
{
    BytesSource source(bytes);
    XProject *out = nullptr;
    result = XOpenProject(&out, &host.app, &source, fileType, extension);
    XPtr<CProject> project;
    project.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
    return project;
}

class TemplateSerializer : public ChartFileWriter
{};

TEST_F(TemplateSerializer, TheEngineModuleServesTemplatesThroughTheTemplateFactories)
{
    std::unique_ptr<XSerializerModule> module(MakeEngineSerializerModule());
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(module->Descriptors()[row].code, 30 - 4 * row);
        EXPECT_EQ(module->Descriptors()[row].reader, &CreateTemplateReader);
        EXPECT_EQ(module->Descriptors()[row].writer, &CreateTemplateWriter);
    }
    SerializerDescriptor rows[8];
    FillTemplateDescriptors(rows);
    ClearDescriptors(rows, 8);
    for (const SerializerDescriptor &row : rows) {
        EXPECT_EQ(row.code, -1);
        EXPECT_EQ(row.reader, nullptr);
        EXPECT_EQ(row.extension, nullptr);
    }
}

TEST_F(TemplateSerializer, AChartFileOpenedAsATemplateGives106AndReadsAsAChart)
{
    const QByteArray chart = saved(*project, 29);
    int result = -1;
    XPtr<CProject> asTemplate = openedAs(host, chart, 0, L".ztxt", result);
    EXPECT_EQ(result, prNoMatchingFormat);
    EXPECT_FALSE(asTemplate);
    XPtr<CProject> asChart = openedAs(host, chart, 0, L".ztx", result);
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(asChart);
    asChart->ClearHistory(true, true);
}

TEST_F(TemplateSerializer, ATemplateRoundTripsWithItsType)
{
    struct Row
    {
        int code;
        int templateType;
        int readType;
    };
    for (const Row row : {Row{30, 3, 30}, Row{30, 0, 30}, Row{30, 2, 30}}) {
        SCOPED_TRACE(row.code);
        XSetFileType(static_cast<XChProject *>(project.Get()), ftCurrentTemplate,
                     ETemplateType(row.templateType));
        int answer = -1;
        const QByteArray bytes = saved(*project, row.code, L".ztxt", &answer);
        ASSERT_EQ(answer, 0);
        int result = -1;
        XPtr<CProject> read = openedAs(host, bytes, 0, L".ztxt", result);
        EXPECT_EQ(result, 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->VersionInfo().TemplateType(), row.templateType);
        EXPECT_EQ(read->VersionInfo().FileType(), row.readType);
        EXPECT_EQ(COrgCensus::Take(*read), COrgCensus::Take(*project));
        read->ClearHistory(true, true);
    }
}

TEST_F(TemplateSerializer, TheFactoriesRefuseCode2AndProjectsWithoutATemplateType)
{
    CSerializer registry;
    registry.AddModule(&MakeEngineSerializerModule);
    const QByteArray chart = saved(*project, 29);
    BytesSource source(chart);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<XDataReader> reader;
    EXPECT_FALSE(CreateTemplateReader(filter.Get(), &reader, 2, &registry));
    EXPECT_FALSE(reader);
    EXPECT_FALSE(CreateTemplateReader(filter.Get(), &reader, 29, &registry));
    EXPECT_TRUE(CreateTemplateReader(filter.Get(), &reader, 30, &registry));
    EXPECT_NE(dynamic_cast<ZTS::CReader *>(reader.Get()), nullptr);

    XPtr<KeepingFilter> sink;
    sink.Assign(new KeepingFilter(static_cast<XObj *>(static_cast<XChProject *>(project.Get()))));
    XPtr<XDataWriter> writer;
    // A chart project has no template type (-1): never written as a template.
    EXPECT_FALSE(CreateTemplateWriter(sink.Get(), &writer, 30, &registry));
    XSetFileType(static_cast<XChProject *>(project.Get()), ftCurrentTemplate, ttFolder2);
    EXPECT_FALSE(CreateTemplateWriter(sink.Get(), &writer, 2, &registry));
    EXPECT_FALSE(writer);
    ASSERT_TRUE(CreateTemplateWriter(sink.Get(), &writer, 0, &registry));
    ZTX::CWriter chart17(sink.Get(), 17);
    EXPECT_EQ(writer->GetVersion(), chart17.GetVersion()) << "0 writes chart code 17";
    ASSERT_TRUE(CreateTemplateWriter(sink.Get(), &writer, 30, &registry));
    EXPECT_EQ(writer->GetVersion(), 0x000B00F2);
    XPtr<XIterator> errors;
    EXPECT_FALSE(writer->CheckBeforeSave(project.Get(), &errors));
}

} // namespace kvx::test::TemplateSerializerTest
