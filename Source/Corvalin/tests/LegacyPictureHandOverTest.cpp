// The pictures and backgrounds the older chart file's settings group and field definitions
// hand on: the box pictures of the settings (a chart default and the sub-chart's own) resolved
// through the background table, and a field definition's picture records read through without
// touching the definition.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/UocfBackground.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"

#include <gtest/gtest.h>

namespace kvx::test::LegacyPictureHandOverTest {

using namespace chart_file;

QByteArray u16(int value)
{
    return marker(std::uint16_t(value));
}

QByteArray i32(std::int32_t value)
{
    return u16(int(std::uint32_t(value) & 0xFFFF)) + u16(int(std::uint32_t(value) >> 16));
}

/// The background table holding `background` as number 7.
QByteArray backgrounds(CProject &scratch, const CBackground &background)
{
    const ZTX::CUocfBackground blob(&scratch.Services(), background);
    const QByteArray bytes(blob.BufPtr(), int(blob.BufLen()));
    return marker(0x4016) + marker(0x4020) + record(0xA4, i32(std::int32_t(bytes.size()) + 4)) +
           record(0xA3, i32(7) + bytes) + marker(0x6020) + marker(0x6016);
}

QByteArray picture(std::int16_t chunks, const QByteArray &chunk)
{
    return record(0x85, u16(0) + u16(int(chunk.size())) + u16(chunks) + u16(0) +
                            QByteArray(8, '\0') + chunk);
}

class LegacyPictureHandOver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XPtr<CProject> scratch = emptyProject(host);
        CBackground black;
        black.SetType(bkSimple);
        black.m_color = 0;
        table = backgrounds(*scratch, black);
        scratch->ClearHistory(true, true);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }
    int read(const QByteArray &bytes)
    {
        project = emptyProject(host);
        return readInto(host, *project, bytes);
    }
    CSubChart *subChart() const
    {
        return dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
    }
    /// The fill of the sub-chart's own box look, in design mode.
    CBackground subChartFill()
    {
        project->Creation().SetDocumentMode(2);
        CBoxStyle style(CBoxStyle::AllMembers);
        EXPECT_TRUE(subChart() && subChart()->GetBoxStyle(style));
        project->Creation().SetDocumentMode(0);
        return style.m_background;
    }
    Host host;
    XPtr<CProject> project;
    QByteArray table;
};

TEST_F(LegacyPictureHandOver, TheSettingsBoxPicturesComeFromTheBackgroundTable)
{
    using namespace legacy_boxes;
    const QByteArray boxes = boxGroup(box(0, {{1, 0}}) + box(1, {}));
    const auto file = [&](const QByteArray &settings) {
        return stream(documentRecords(table + marker(0x4003) + settings + marker(0x6003) + boxes));
    };
    ASSERT_EQ(read(file(QByteArray())), prOk);
    const CBackground plainSubChart = subChartFill();
    ASSERT_FALSE(plainSubChart.m_type == bkSimple && plainSubChart.m_color == 0);

    ASSERT_EQ(read(file(record(0xA2, i32(7)))), prOk);
    EXPECT_EQ(subChartFill().m_type, bkSimple);
    EXPECT_EQ(subChartFill().m_color, 0u) << "the sub-chart's own look: background 7";
    EXPECT_EQ(project->Document().DocumentMode(), 0) << "the mode is set back";

    // The default box picture goes to the chart's defaults, as the default box fill does.
    ASSERT_EQ(read(file(record(0xA1, i32(7)))), prOk);
    EXPECT_EQ(subChartFill().m_color, plainSubChart.m_color) << "not the sub-chart's own look";

    ASSERT_EQ(read(file(record(0xA1, i32(8)) + record(0xA2, i32(8)))), prOk);
    EXPECT_EQ(subChartFill().m_color, plainSubChart.m_color) << "an unknown background";

    EXPECT_EQ(read(file(record(0xA1, u16(7)))), prBrokenRecords);
    EXPECT_EQ(read(file(record(0xA2, u16(7)))), prBrokenRecords);
}

TEST_F(LegacyPictureHandOver, AFieldDefinitionsPictureIsReadThrough)
{
    const QByteArray raw = QByteArray("\xFF") + QByteArray(30, 'p');
    const auto definitions = [](const QByteArray &first) {
        return stream(documentRecords(
            marker(0x4005) + record(0x10, u16(2)) + marker(0x4008) + record(0x11, u16(1)) +
            record(0x60, "Photo") + first + marker(0x6008) + marker(0x4008) +
            record(0x11, u16(2)) + record(0x60, "Next") + marker(0x6008) + marker(0x6005)));
    };
    ASSERT_EQ(read(definitions(picture(2, raw.left(9)) + picture(0, raw.mid(9)))), prOk);
    for (const auto &[id, name] : {std::pair{1, "Photo"}, {2, "Next"}}) {
        XChFieldDef *found = nullptr;
        ASSERT_TRUE(project->GetFieldDef(id, &found));
        XPtr<XChFieldDef> held;
        held.Attach(found);
        XVariant value;
        ASSERT_TRUE(dynamic_cast<CFieldDef *>(found)->GetValue(value));
        EXPECT_EQ(value.GetText(), QString::fromLatin1(name)) << "the picture leaves the name";
    }
    EXPECT_EQ(read(definitions(picture(2, raw.left(9)) + record(0x60, "among the chunks"))),
              prBrokenRecords);
    EXPECT_EQ(read(definitions(record(0x85, QByteArray(10, '\0')))), prBrokenRecords);
}

} // namespace kvx::test::LegacyPictureHandOverTest
