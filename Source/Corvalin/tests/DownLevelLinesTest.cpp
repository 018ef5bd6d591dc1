// The auxiliary lines of a down-level save: the ends record with box and parent numbers, edge
// codes and displacements, the line, arrow and shadow records, and a saved line read back
// through the reader of older chart bodies with the same ends and look.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelLines.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelOrganisationFixture.h"
#include "OrgGenerator.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::DownLevelLinesTest {

using namespace chart_file;

/// The boxes below `position` in depth-first order.
void boxesBelow(CPosition *position, std::vector<CPosition *> &out)
{
    if (!position)
        return;
    for (const XPtr<CPosition> &child : position->Children()) {
        out.push_back(child.Get());
        boxesBelow(child.Get(), out);
    }
}

std::vector<CPosition *> boxesOf(CSubChart &subChart)
{
    XPtr<XChPosition> top;
    std::vector<CPosition *> boxes;
    if (subChart.GetTopPosition(&top))
        boxesBelow(dynamic_cast<CPosition *>(top.Get()), boxes);
    return boxes;
}

CChart *chartOf(CSubChart &subChart)
{
    XPtr<XChart> chart;
    subChart.GetChart(&chart);
    return chart ? dynamic_cast<CChart *>(chart.Get()) : nullptr;
}

/// The box an end of a line names in `subChart`, as the depth-first index of `boxesOf`.
int endIndex(const XPtr<XObj> &end, CSubChart &subChart)
{
    auto *aux = dynamic_cast<XChAuxBox *>(end.Get());
    XPtr<XChRecord> record;
    if (auto *recordBox = dynamic_cast<XChRecordBox *>(end.Get());
        !aux && recordBox && recordBox->GetRecord(&record))
        aux = dynamic_cast<XChAuxBox *>(record.Get());
    XChPosition *box = aux ? aux->GetBoxInSubChart(&subChart) : nullptr;
    const std::vector<CPosition *> boxes = boxesOf(subChart);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (static_cast<XChPosition *>(boxes[i]) == box)
            return int(i);
    return -1;
}

class DownLevelLines : public DownLevelOrganisationFixture::DownLevelOrganisation
{
protected:
    /// A line of the sub-chart's chart from box `from` to box `to` (depth-first indices) as
    /// the line tool makes it, then given its edges, displacements, look and shadow.
    CAuxLine *addLine(CSubChart &subChart, int from, int to,
                      const std::vector<double> &displacements)
    {
        const std::vector<CPosition *> boxes = boxesOf(subChart);
        XPtr<XObj> made;
        {
            CDoingScope step(project.Get());
            CChart *chart = chartOf(subChart);
            if (!chart || !chart->NewAuxLine(&made) || !made)
                return nullptr;
            auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
            CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
            if (!ends)
                return nullptr;
            XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstPosition |
                                               CAuxLineStyle::mSecondPosition |
                                               CAuxLineStyle::mFirstEnd |
                                               CAuxLineStyle::mSecondEnd);
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(boxes[from]->Record()));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(boxes[to]->Record()));
            style.m_firstEnd = 2;
            style.m_secondEnd = 3;
            ends->SetProp(&style);
        }
        auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        CDoingScope step(project.Get());
        line->SetFieldValue(CAuxLine::tagDisplacement, displacements.data(),
                            static_cast<int>(displacements.size()));
        XPropAuto<CLineStyleProp> look(CLineStyle::mPattern | CLineStyle::mColor |
                                       CLineStyle::mWidth | CLineStyle::mStartArrow |
                                       CLineStyle::mEndArrow);
        look.m_pattern = lsDashed;
        look.m_color = sm::rgb(255, 0, 0);
        look.m_width = 4.0 / 144.0;
        look.m_startArrow.m_kind = CArrowSpec::akNone;
        look.m_endArrow.m_kind = CArrowSpec::akArrow;
        look.m_endArrow.m_height = 0.125;
        look.m_endArrow.m_length = 0.25;
        look.m_endArrow.m_offset = 0.0;
        line->SetProp(&look);
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.125;
        shadow.m_offsetY = 0.0625;
        shadow.m_direction = sdAsStored;
        shadow.m_color = sm::rgb(0, 0, 0);
        shadow.m_highlight = sm::rgb(255, 255, 255);
        line->SetProp(&shadow);
        return line;
    }
};

TEST(DownLevelLineCodes, PenAndEdgeCodesFollowTheStyle)
{
    EXPECT_EQ(ZTX::CDownLevelLines::PenCodeOf(lsDashed), 4);
    EXPECT_EQ(ZTX::CDownLevelLines::PenCodeOf(lsDotted), 3);
    EXPECT_EQ(ZTX::CDownLevelLines::PenCodeOf(lsSolid), 1);
    const std::pair<std::uint8_t, std::uint16_t> firstEdges[] = {
        {0, 4}, {1, 1}, {3, 3}, {5, 5}, {6, 4}, {0x12, 2}, {0x1F, 4}};
    for (const auto &[end, code] : firstEdges)
        EXPECT_EQ(ZTX::CDownLevelLines::EdgeCodeOf(end, 4), code) << int(end);
    EXPECT_EQ(ZTX::CDownLevelLines::EdgeCodeOf(0, 1), 1) << "the second end's default";
}

TEST(DownLevelLineCodes, TheLineShadowRecordHasTheBoxShadowLayout)
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = 0.5;
    shadow.m_offsetY = 0.25;
    shadow.m_direction = sdBothNegated;
    const ZTX::CFixedRecord record =
        ZTX::CDownLevelLines::LineShadowRecordOf(shadow, sm::CZT4SEColor());
    const QByteArray data(reinterpret_cast<const char *>(record.Bytes()) + 4, record.DataSize());
    EXPECT_EQ(wordAt(QByteArray(reinterpret_cast<const char *>(record.Bytes()), 2), 0), 0x93);
    EXPECT_EQ(wordAt(data, 2), 1);
    EXPECT_EQ(std::int16_t(wordAt(data, 4)), -36);
    EXPECT_EQ(std::int16_t(wordAt(data, 6)), -72);
    CShadowStyle none(CShadowStyle::AllMembers);
    const ZTX::CFixedRecord empty = ZTX::CDownLevelLines::LineShadowRecordOf(none, sm::CZT4SEColor());
    EXPECT_EQ(empty.Bytes()[6], 0) << "no shadow is type 0";
}

TEST_F(DownLevelLines, ALineWritesItsEndsLookArrowAndShadow)
{
    generate(40);
    CSubChart *shown = showMainSubChart();
    ASSERT_NE(shown, nullptr);
    CSubChart &subChart = *shown;
    const std::vector<CPosition *> boxes = boxesOf(subChart);
    ASSERT_GT(boxes.size(), 10u);
    ASSERT_NE(addLine(subChart, 3, 9, {0.5, -0.25}), nullptr);

    const QByteArray bytes = saved(*project, 1);
    std::vector<Record> lineRecords;
    bool inLines = false;
    for (const Record &record : ChartFile(bytes).records) {
        if (record.tag == 0x4012)
            inLines = true;
        else if (record.tag == 0x6012)
            inLines = false;
        else if (inLines)
            lineRecords.push_back(record);
    }
    std::vector<std::uint16_t> tags;
    for (const Record &record : lineRecords)
        tags.push_back(record.tag);
    ASSERT_EQ(tags, (std::vector<std::uint16_t>{0x55, 0x56, 0x94, 0x93}));
    const QByteArray &ends = lineRecords[0].data;
    ASSERT_GE(ends.size(), 26);
    EXPECT_NE(wordAt(ends, 2), wordAt(ends, 8)) << "two different box numbers";
    EXPECT_EQ(wordAt(ends, 6), 2);
    EXPECT_EQ(wordAt(ends, 12), 3);
    EXPECT_EQ(signedLongAt(ends, 14), 72);
    EXPECT_EQ(signedLongAt(ends, 18), -36);
    EXPECT_EQ(signedLongAt(ends, 22), 0) << "two displacements leave the third 0";
    const QByteArray &line = lineRecords[1].data;
    EXPECT_EQ(wordAt(line, 2), 4) << "dashed";
    EXPECT_EQ(wordAt(line, 4), 4);
    EXPECT_EQ(line.mid(8, 3), QByteArray::fromHex("ff0000"));
    const QByteArray &arrow = lineRecords[2].data;
    EXPECT_EQ(wordAt(arrow, 2), 1);
    EXPECT_EQ(wordAt(arrow, 8), 1) << "the end arrow";
    EXPECT_EQ(wordAt(lineRecords[3].data, 2), 1);
}

TEST_F(DownLevelLines, ASavedLineReadsBackWithTheSameEndsAndLook)
{
    generate(60);
    CSubChart *shown = showMainSubChart();
    ASSERT_NE(shown, nullptr);
    CSubChart &subChart = *shown;
    ASSERT_NE(addLine(subChart, 2, 11, {0.25}), nullptr);
    ASSERT_NE(addLine(subChart, 7, 1, {0.5, 0.75, 1.0}), nullptr);

    const QByteArray bytes = saved(*project, 1);
    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    CChart *readChart = chartOf(*readSubChart);
    ASSERT_NE(readChart, nullptr);
    XPtr<XIterator> lines;
    readChart->GetAuxLines(&lines);
    std::vector<XPtr<XObj>> read;
    XPtr<XObj> line;
    while (lines && lines->Next(line))
        read.push_back(line);
    ASSERT_EQ(read.size(), 2u);

    const int expectedEnds[2][2] = {{2, 11}, {7, 1}};
    const std::vector<double> expectedDisplacements[2] = {{0.25, 0, 0}, {0.5, 0.75, 1.0}};
    for (std::size_t i = 0; i < read.size(); ++i) {
        XDataUnknown *data = read[i]->AsDataUnknown();
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::AllMembers);
        ASSERT_TRUE(data->GetProp(&ends, false));
        EXPECT_EQ(endIndex(ends.m_firstPosition, *readSubChart), expectedEnds[i][0]) << i;
        EXPECT_EQ(endIndex(ends.m_secondPosition, *readSubChart), expectedEnds[i][1]) << i;
        EXPECT_EQ(ends.m_firstEnd & 0x0F, 2);
        EXPECT_EQ(ends.m_secondEnd & 0x0F, 3);
        ASSERT_EQ(ends.m_displacement.GetNumbersCount(), 3u);
        for (int d = 0; d < 3; ++d)
            EXPECT_DOUBLE_EQ(ends.m_displacement.GetNumbers()[d], expectedDisplacements[i][d])
                << "line " << i << " displacement " << d;
        XPropAuto<CLineStyleProp> look(CLineStyle::AllMembers);
        data->GetProp(&look, false);
        EXPECT_EQ(look.m_pattern, lsDashed);
        EXPECT_EQ(look.m_color, sm::rgb(255, 0, 0));
        EXPECT_DOUBLE_EQ(look.m_width, 4.0 / 144.0);
        EXPECT_EQ(look.m_startArrow.m_kind, CArrowSpec::akNone);
        EXPECT_EQ(look.m_endArrow.m_kind, CArrowSpec::akArrow);
        EXPECT_DOUBLE_EQ(look.m_endArrow.m_height, 0.125);
        EXPECT_DOUBLE_EQ(look.m_endArrow.m_length, 0.25);
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
        data->GetProp(&shadow, false);
        EXPECT_EQ(shadow.m_style, ssDrop);
        EXPECT_DOUBLE_EQ(shadow.m_offsetX, 0.125);
        EXPECT_DOUBLE_EQ(shadow.m_offsetY, 0.0625);
    }
}

} // namespace kvx::test::DownLevelLinesTest
