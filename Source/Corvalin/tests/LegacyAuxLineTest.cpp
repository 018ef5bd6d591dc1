// The auxiliary lines of an older chart body (group 0x4012): lines between placed boxes with
// their ends, edges and displacements, their line, shadow and arrow records, and lines to a
// box that has no position dropped with the records after them.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/AuxLineGroup.h"
#include "Corvalin/ChartLegacy/BoxGroup.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::LegacyAuxLineTest {

using namespace chart_file;
using namespace legacy_boxes;

/// What the last read made: the auxiliary lines of its chart, the positions of boxes 1 to 3.
struct CMade
{
    std::vector<XPtr<XObj>> lines;
    XPtr<XChPosition> boxes[4];
};

CMade &made()
{
    static CMade state;
    return state;
}

constexpr std::uint16_t lookGroup = probe_group::auxLines;

class CLookGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t, const char *) override
    {
        if (reader.Pass() != 1 || tag != lookGroup || !reader.SubChart())
            return;
        XPtr<XChart> chart;
        reader.SubChart()->GetChart(&chart);
        auto *typed = chart ? dynamic_cast<CChart *>(chart.Get()) : nullptr;
        XPtr<XIterator> lines;
        if (typed)
            typed->GetAuxLines(&lines);
        XPtr<XObj> line;
        while (lines && lines->Next(line))
            made().lines.push_back(line);
        if (ZTX::CBoxGroup *boxes = ZTX::CBoxGroup::Of(reader)) {
            for (std::uint16_t number = 1; number < 4; ++number)
                made().boxes[number] = boxes->Positions().Find(number);
        }
    }
};

const ZTX::CGroupHandlerRegistration lookRegistration(lookGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CLookGroup);
});

/// Line record 0x55 from box `first` (edge `firstEdge`) to box `second`, with displacements.
QByteArray auxLine(std::uint16_t first, std::uint16_t firstEdge, std::uint16_t second,
                   std::uint16_t secondEdge, std::int32_t d1, std::int32_t d2, std::int32_t d3)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x55, 26);
    fixed.Set16(2, first);
    fixed.Set16(6, firstEdge);
    fixed.Set16(8, second);
    fixed.Set16(12, secondEdge);
    fixed.Set32(14, std::uint32_t(d1));
    fixed.Set32(18, std::uint32_t(d2));
    fixed.Set32(22, std::uint32_t(d3));
    return bytesOf(fixed);
}

/// Line style record 0x56: pen code, width (file units), colour bytes red, blue, green.
QByteArray lineStyle(std::uint16_t pen, std::uint16_t width, std::uint8_t red, std::uint8_t blue,
                     std::uint8_t green)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x56, 14);
    fixed.Set16(2, pen);
    fixed.Set16(4, width);
    fixed.Set8(8, red);
    fixed.Set8(9, blue);
    fixed.Set8(10, green);
    return bytesOf(fixed);
}

/// Shadow record 0x93: kind, second and first offsets (file units).
QByteArray lineShadow(std::uint16_t kind, std::int16_t second, std::int16_t first)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x93, 16);
    fixed.Set16(2, kind);
    fixed.Set16(4, std::uint16_t(second));
    fixed.Set16(6, std::uint16_t(first));
    return bytesOf(fixed);
}

/// Arrow record 0x94 for end `end`: arrow code and three lengths (file units).
QByteArray lineArrow(std::uint16_t end, std::uint16_t code, std::uint16_t height,
                     std::uint16_t length, std::uint16_t offset)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x94, 14);
    fixed.Set16(2, code);
    fixed.Set16(4, height);
    fixed.Set16(6, length);
    fixed.Set16(8, end);
    fixed.Set16(10, offset);
    return bytesOf(fixed);
}

class LegacyAuxLine : public ::testing::Test
{
protected:
    void TearDown() override
    {
        made() = CMade();
        if (project)
            project->ClearHistory(true, true);
    }

    /// Reads boxes 0 to 3 (1, 2 and 3 below the root) and the auxiliary line group `lines`.
    int read(const QByteArray &lines)
    {
        made() = CMade();
        project = emptyProject(host);
        const QByteArray boxes =
            boxGroup(box(0, {{1, 0}, {2, 0}, {3, 0}}) + box(1, {}) + box(2, {}) + box(3, {}));
        return readInto(host, *project,
                        stream(documentRecords(boxes + marker(0x4012) + lines + marker(0x6012) +
                                               marker(lookGroup) + marker(lookGroup | 0x2000))));
    }

    /// The style of `line` itself (tag 0), or of its format of that tag.
    template <class Style, class Prop>
    static Style styleOf(XObj *line, std::int32_t members, int tag = 0)
    {
        XPropAuto<Prop> style(members);
        auto *typed = dynamic_cast<CAuxLine *>(line->AsDataUnknown());
        CDataUnknown *holder = typed && tag ? typed->Format(tag) : line->AsDataUnknown();
        EXPECT_TRUE(holder && holder->GetProp(&style, false)) << tag;
        return Style(style);
    }

    /// The record an end of a line names (the ends are the hierarchy's, shared by its
    /// charts), or a position's record.
    static CDataUnknown *boxOf(XObj *object)
    {
        CDataUnknown *named = object ? object->AsDataUnknown() : nullptr;
        if (auto *box = dynamic_cast<CPosition *>(named))
            return box->Record() ? box->Record()->AsDataUnknown() : nullptr;
        return named;
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(LegacyAuxLine, ALineJoinsTwoPlacedBoxesAtTheirEdges)
{
    ASSERT_EQ(read(auxLine(1, 3, 2, 7, 144, -72, 0)), prOk);
    ASSERT_EQ(made().lines.size(), 1u);
    ASSERT_TRUE(made().boxes[1] && made().boxes[2]);
    const CAuxLineStyle style =
        styleOf<CAuxLineStyle, CAuxLineStyleProp>(made().lines[0].Get(), CAuxLineStyle::AllMembers);
    EXPECT_EQ(boxOf(style.m_firstPosition.Get()), boxOf(made().boxes[1].Get()));
    EXPECT_EQ(boxOf(style.m_secondPosition.Get()), boxOf(made().boxes[2].Get()));
    EXPECT_NE(boxOf(style.m_firstPosition.Get()), nullptr);
    EXPECT_EQ(style.m_firstEnd, 3);
    EXPECT_EQ(style.m_secondEnd, 0) << "edge 7 is none of the five";
    EXPECT_EQ(style.m_lineFlag, 1);
    EXPECT_EQ(style.m_lineMode, nmAux::pathCustom);
    ASSERT_EQ(style.m_displacement.GetKind(), xvNumbers);
    const XVariant expected = [] {
        XVariant value;
        const double inches[] = {1.0, -0.5, 0.0};
        value.SetNumbers(3, inches);
        return value;
    }();
    EXPECT_TRUE(style.m_displacement == expected) << "144, -72 and 0 file units in inches";
}

TEST_F(LegacyAuxLine, ALineToABoxWithoutPositionIsDroppedWithItsStyles)
{
    // Box 9 is not in the file: no line is made, and the style records after it are not read
    // (the same broken records after a line that was made fail the read).
    const QByteArray styles = record(0x56, hex("0e 00 01 00")) + record(0x93, hex("04 00")) +
                              record(0x94, hex("0e 00"));
    ASSERT_EQ(read(auxLine(1, 1, 9, 1, 0, 0, 0) + styles + auxLine(2, 1, 3, 1, 0, 0, 0)), prOk);
    ASSERT_EQ(made().lines.size(), 1u) << "the line after it is made";
    const CAuxLineStyle style =
        styleOf<CAuxLineStyle, CAuxLineStyleProp>(made().lines[0].Get(), CAuxLineStyle::AllMembers);
    EXPECT_EQ(boxOf(style.m_firstPosition.Get()), boxOf(made().boxes[2].Get()));
    EXPECT_EQ(read(auxLine(9, 1, 1, 1, 0, 0, 0) + styles), prOk) << "the first box unknown";
    EXPECT_EQ(read(auxLine(1, 1, 2, 1, 0, 0, 0) + styles), prBrokenRecords);
}

TEST_F(LegacyAuxLine, TheStyleRecordsOfALineAreRead)
{
    // Line, shadow and both arrows, each of its declared size.
    EXPECT_EQ(read(auxLine(1, 1, 3, 2, 0, 0, 0) + lineStyle(0, 72, 0x10, 0x20, 0x30) +
                   lineShadow(2, -36, 72) + lineArrow(0, 1, 144, 72, 36) +
                   lineArrow(1, 0, 144, 72, 36) + lineArrow(2, 0, 1, 1, 1)),
              prOk);
    ASSERT_EQ(made().lines.size(), 1u);
    XObj *line = made().lines[0].Get();
    const CLineStyle look = styleOf<CLineStyle, CLineStyleProp>(line, CLineStyle::AllMembers);
    const std::int32_t whole = CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth |
                               CLineStyle::mStartArrow | CLineStyle::mEndArrow;
    ASSERT_EQ(look.m_members & whole, whole) << "the line takes every style the records give";
    EXPECT_EQ(look.m_pattern, ZTX::legacyPenSolid) << "an auxiliary line is always drawn";
    EXPECT_EQ(look.m_color, 0x203010u) << "colours are stored red, blue, green";
    EXPECT_DOUBLE_EQ(look.m_width, 0.5);
    EXPECT_EQ(look.m_startArrow.m_kind, CArrowSpec::akArrow);
    EXPECT_DOUBLE_EQ(look.m_startArrow.m_height, 1.0);
    EXPECT_DOUBLE_EQ(look.m_startArrow.m_length, 0.5);
    EXPECT_DOUBLE_EQ(look.m_startArrow.m_offset, 0.25);
    EXPECT_EQ(look.m_endArrow.m_kind, CArrowSpec::akNone) << "arrow code 0: no arrow";
    const CShadowStyle shadow =
        styleOf<CShadowStyle, CLineShadowProp>(line, CShadowStyle::AllMembers);
    EXPECT_EQ(shadow.m_style, 2);
    EXPECT_DOUBLE_EQ(shadow.m_offsetX, 0.5);
    EXPECT_DOUBLE_EQ(shadow.m_offsetY, 0.25);
    EXPECT_EQ(shadow.m_direction, 3) << "the second offset was negative";
    // The styles live in the line's own format references, as its stored form keeps them.
    auto *typed = dynamic_cast<CAuxLine *>(line->AsDataUnknown());
    ASSERT_NE(typed, nullptr);
    for (int tag : {CAuxLine::tagArrow1, CAuxLine::tagArrow2, CAuxLine::tagLineFmt,
                    CAuxLine::tagShadow})
        EXPECT_NE(typed->Format(tag), nullptr) << tag;
}

TEST_F(LegacyAuxLine, ShortRecordsFailTheRead)
{
    const QByteArray cases[] = {
        record(0x55, hex("1a 00 01 00")),
        auxLine(1, 1, 2, 1, 0, 0, 0) + record(0x56, hex("0e 00 01 00")),
        auxLine(1, 1, 2, 1, 0, 0, 0) + record(0x93, hex("04 00 01 00")),
        auxLine(1, 1, 2, 1, 0, 0, 0) + record(0x94, hex("0e 00 01 00 00 00")),
    };
    for (const QByteArray &lines : cases)
        EXPECT_EQ(read(lines), prBrokenRecords) << lines.toHex().constData();
    // Without a line, the style records are not read at all.
    EXPECT_EQ(read(record(0x56, hex("0e 00 01 00"))), prOk);
}

} // namespace kvx::test::LegacyAuxLineTest
