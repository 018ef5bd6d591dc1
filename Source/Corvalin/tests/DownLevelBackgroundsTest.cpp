// The background table of a down-level save: each background's blob under its number in
// records of at most 65,280 bytes, nothing for an empty blob, and a box's gradient fill read
// back through the reader of older chart bodies.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelBackgrounds.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelOrganisationFixture.h"
#include "OrgGenerator.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::DownLevelBackgroundsTest {

using namespace chart_file;

/// The records one blob of `length` bytes under `number` writes.
std::vector<CWalked> blobRecords(long length, std::int32_t number)
{
    QByteArray blob(qsizetype(length), '\0');
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7 + 3);
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    EXPECT_TRUE(ZTX::CDownLevelBackgrounds::WriteBlob(records, number, blob.constData(), length));
    std::vector<CWalked> walked = walk(sink->bytes);
    // The chunks together are the blob, in order.
    QByteArray joined;
    for (std::size_t i = 3; i + 1 < walked.size(); ++i)
        joined += walked[i].data;
    if (length > 0) {
        EXPECT_EQ(joined, blob) << length << " bytes";
    }
    return walked;
}

TEST(DownLevelBackgroundBlobs, BlobsAreCutIntoChunksOf65280Bytes)
{
    struct Row
    {
        long length;
        std::vector<int> chunks;
    };
    const Row rows[] = {
        {1, {1}}, {65280, {65280}}, {65281, {65280, 1}}, {130000, {65280, 64720}},
        {200000, {65280, 65280, 65280, 4160}},
    };
    for (const Row &row : rows) {
        const std::vector<CWalked> records = blobRecords(row.length, 7);
        ASSERT_EQ(records.size(), row.chunks.size() + 4) << row.length;
        EXPECT_EQ(records.front().tag, 0x4020);
        EXPECT_EQ(records[1].tag, 0x00A4);
        EXPECT_EQ(longAt(records[1].data, 0), std::uint32_t(row.length + 4));
        EXPECT_EQ(records[2].tag, 0x00A3);
        ASSERT_EQ(records[2].data.size(), 4);
        EXPECT_EQ(longAt(records[2].data, 0), 7u) << "the number comes first";
        for (std::size_t i = 0; i < row.chunks.size(); ++i) {
            EXPECT_EQ(records[3 + i].tag, 0x00A3);
            EXPECT_EQ(records[3 + i].data.size(), row.chunks[i]) << row.length << " chunk " << i;
        }
        EXPECT_EQ(records.back().tag, 0x6020);
    }
}

TEST(DownLevelBackgroundBlobs, AnEmptyBlobWritesNothing)
{
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    EXPECT_TRUE(ZTX::CDownLevelBackgrounds::WriteBlob(records, 1, nullptr, 10));
    const char byte = 0;
    EXPECT_TRUE(ZTX::CDownLevelBackgrounds::WriteBlob(records, 1, &byte, 0));
    EXPECT_TRUE(sink->bytes.isEmpty());
}

using DownLevelBackgrounds = DownLevelOrganisationFixture::DownLevelOrganisation;

TEST_F(DownLevelBackgrounds, ABoxGradientIsSavedInTheTableAndReadBack)
{
    generate(4, COrgGenerator::EShape::Flat);
    ASSERT_NE(showMainSubChart(), nullptr);

    // Two boxes share one gradient, a third has another: two entries.
    const std::uint32_t firstColours[] = {sm::rgb(255, 0, 0), sm::rgb(255, 0, 0),
                                          sm::rgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
        fill.m_background.SetType(bkGradient);
        fill.m_background.m_color = firstColours[i];
        fill.m_background.m_secondColor = sm::rgb(255, 255, 255);
        project->ExecuteCommand(
            XCommand::ForValue(static_cast<XChPosition *>(generator->Boxes().at(1 + i)), &fill));
    }
    const QByteArray bytes = saved(*project, 1);
    int tables = 0;
    std::vector<std::uint32_t> numbers;
    std::vector<std::uint32_t> named; // what the boxes and the sub-chart name (0x00A1)
    const std::vector<Record> records = ChartFile(bytes).records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        tables += records[i].tag == 0x4016 ? 1 : 0;
        if (records[i].tag == 0x00A1)
            named.push_back(longAt(records[i].data, 0));
        if (records[i].tag == 0x00A4 && i + 1 < records.size())
            numbers.push_back(longAt(records[i + 1].data, 0));
    }
    EXPECT_EQ(tables, 1);
    // Each entry once under its own number (the sub-chart's own fill may add one).
    ASSERT_GE(numbers.size(), 2u);
    std::vector<std::uint32_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The three boxes come last: the two alike share their entry.
    ASSERT_GE(named.size(), 3u);
    const std::size_t last = named.size() - 1;
    EXPECT_EQ(named[last - 2], named[last - 1]);
    EXPECT_NE(named[last - 1], named[last]);
    for (std::uint32_t number : named)
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end())
            << "background " << number << " is in the table";

    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    XPtr<XChPosition> top;
    ASSERT_TRUE(readSubChart->GetTopPosition(&top));
    auto *readTop = dynamic_cast<CPosition *>(top.Get());
    ASSERT_NE(readTop, nullptr);
    ASSERT_EQ(readTop->Children().size(), 1u);
    const auto &readBoxes = readTop->Children().front()->Children();
    ASSERT_EQ(readBoxes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        CBoxStyle style(CBoxStyle::AllMembers);
        readBoxes[std::size_t(i)]->GetBoxStyle(style, false);
        EXPECT_EQ(style.m_background.m_type, bkGradient) << "box " << i;
        EXPECT_EQ(style.m_background.m_color, firstColours[i]) << "box " << i;
        EXPECT_EQ(style.m_background.m_secondColor, sm::rgb(255, 255, 255)) << "box " << i;
    }
}

} // namespace kvx::test::DownLevelBackgroundsTest
