// The auxiliary lines between two boxes: those the boxes' own chart draws from one to the other,
// both ways unless one way is asked for; none between boxes of different charts.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/AuxLineFinder.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::AuxLineFinderTest {

class AuxLineFinder : public ChartContentFixture
{
protected:
    /// A new line of the chart from the box of `from` to the box of `to`, as the line tool
    /// makes it: a line in every chart of the hierarchy, its ends on the two records.
    CAuxLine *Line(int from, int to)
    {
        XPtr<XObj> made;
        Step([&] {
            if (!Chart().NewAuxLine(&made) || !made)
                return;
            auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
            CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
            if (!ends)
                return;
            XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstPosition |
                                               CAuxLineStyle::mSecondPosition);
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(Box(from)->Record()));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(Box(to)->Record()));
            ends->SetProp(&style);
        });
        return made ? dynamic_cast<CAuxLine *>(made->AsDataUnknown()) : nullptr;
    }
    static std::vector<CDataUnknown *> Listed(XIterator *lines)
    {
        std::vector<CDataUnknown *> found;
        XPtr<XObj> line;
        while (lines && lines->Next(line))
            found.push_back(line->AsDataUnknown());
        return found;
    }
};

TEST_F(AuxLineFinder, TheChartsLinesBetweenTwoBoxesOneWayOrBoth)
{
    const int a = Add(Top());
    const int b = Add(Top());
    const int c = Add(Top());
    CAuxLine *there = Line(a, b);
    CAuxLine *back = Line(b, a);
    ASSERT_NE(there, nullptr);
    ASSERT_NE(back, nullptr);
    Line(a, c);
    ASSERT_EQ(dynamic_cast<CAuxFmt *>(there->EndsFormat())->Lines().size(), 2u)
        << "each chart of the hierarchy draws the line";

    XPtr<XIterator> lines;
    EXPECT_EQ(kvxutils::GetAuxLines(Box(a), Box(b), &lines, true), 1);
    EXPECT_EQ(Listed(lines.Get()), std::vector<CDataUnknown *>{there});
    EXPECT_EQ(kvxutils::GetAuxLines(Box(a), Box(b), &lines, false), 2);
    EXPECT_EQ(Listed(lines.Get()), (std::vector<CDataUnknown *>{there, back}));
    EXPECT_EQ(kvxutils::GetAuxLines(Box(b), Box(c), &lines, false), 0);

    // The same record's box in the second chart is of another chart.
    ASSERT_NE(Box(b, 1), nullptr);
    EXPECT_EQ(kvxutils::GetAuxLines(Box(a), Box(b, 1), &lines, false), 0);
    EXPECT_EQ(kvxutils::GetAuxLines(Box(a, 1), Box(b, 1), &lines, true), 1)
        << "the second chart's own line";
    EXPECT_NE(Listed(lines.Get()), std::vector<CDataUnknown *>{there});
    EXPECT_EQ(kvxutils::GetAuxLines(nullptr, Box(b), &lines, false), 0);
    EXPECT_EQ(Listed(lines.Get()).size(), 0u);
}

} // namespace kvx::test::AuxLineFinderTest
