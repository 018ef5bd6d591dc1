// A generated chart with auxiliary lines between boxes of different branches (every side, three
// displacements, two line looks) and drawings of every kind on the page and anchored to boxes,
// written as a chart document and read back into a new project: compared object by object with
// the comparer that pairs objects by their place in the walk (a read numbers every object
// anew), the boxes, their records, the lines with their ends and the drawings with their
// anchors, rectangles and texts come back equal. The looks are shared format objects that the
// read makes anew; they are compared as looks, drawing by drawing and line by line.
#include "FreeObjectsSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FreeObjectsRoundTripTest {

using namespace ZTML::test;
using namespace ZTML::test::free_objects;
using kvx::test::CComparerDrops;
using kvx::test::CComparerPairing;
using kvx::test::CProjectComparer;

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

kvx::XObj *boxObject(kvx::CPosition *box)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(box));
}

/// A line drawn between the records of two boxes, as the line tool and its settings make it.
bool drawLine(kvx::CProject &project, kvx::CPosition *from, kvx::CPosition *to, int fromEdge,
              int toEdge, const std::vector<double> &displacement, double width, int pattern)
{
    kvx::CChart *chart = ChartOf(project);
    kvx::XPtr<kvx::XObj> line;
    if (!chart || !chart->NewAuxLine(&line) || !line)
        return false;
    kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(
        kvx::CAuxLineStyle::mFirstEnd | kvx::CAuxLineStyle::mSecondEnd |
        kvx::CAuxLineStyle::mDisplacement | kvx::CAuxLineStyle::mFirstPosition |
        kvx::CAuxLineStyle::mSecondPosition);
    ends.m_firstEnd = std::uint8_t(fromEdge);
    ends.m_secondEnd = std::uint8_t(toEdge);
    ends.m_displacement.SetNumbers(std::uint32_t(displacement.size()), displacement.data());
    ends.m_firstPosition = kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(from->Record()));
    ends.m_secondPosition = kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(to->Record()));
    project.ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &ends));
    kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::AllMembers);
    line->AsDataUnknown()->GetProp(&look, true);
    look.m_members = kvx::CLineStyle::AllMembers;
    look.m_width = width;
    look.m_pattern = pattern;
    project.ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &look));
    return true;
}

/// The looks of the chart's auxiliary lines, in their order: width, pattern and colour.
std::vector<std::string> lineLooksOf(kvx::CProject &project)
{
    std::vector<std::string> out;
    kvx::CChart *chart = ChartOf(project);
    kvx::XPtr<kvx::XIterator> lines;
    if (!chart || !chart->GetAuxLines(&lines) || !lines)
        return out;
    lines->xiRestart();
    kvx::XPtr<kvx::XObj> line;
    while (lines->Next(line) && line) {
        kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::AllMembers);
        line->AsDataUnknown()->GetProp(&look, true);
        out.push_back(std::to_string(look.m_width) + " " + std::to_string(look.m_pattern) + " " +
                      std::to_string(look.m_color));
    }
    return out;
}

/// The field of a record that names its person.
constexpr int recordPersonTag = 26;

/// What a chart document holds of the chart for the comparer: the boxes and their records,
/// the auxiliary lines with the formats that hold their ends, and the drawings.
CComparerPairing pairing()
{
    CComparerPairing out;
    out.classes = {kvx::ciPosition, kvx::ciRecord, kvx::ciPerson, kvx::ciAuxLine, kvx::ciAuxFmt,
                   kvx::ciDrawing};
    out.through = {{kvx::ciRecord, kvx::ciPosition, -1},
                   {kvx::ciPerson, kvx::ciRecord, recordPersonTag}};
    // A record names its person, the ends of a line the records of its boxes, an anchored
    // drawing its box.
    out.references = {{kvx::ciRecord, recordPersonTag, kvx::ciPerson},
                      {kvx::ciAuxFmt, kvx::CAuxFmt::tagBox1, kvx::ciRecord},
                      {kvx::ciAuxFmt, kvx::CAuxFmt::tagBox2, kvx::ciRecord},
                      {kvx::ciDrawing, kvx::CDrawing::tagBoundBox, kvx::ciPosition}};
    return out;
}

CComparerDrops drops()
{
    CComparerDrops out;
    out.fields = {
        // The looks of lines and drawings are shared format objects of the project, which the
        // read makes anew with ids of its own (the looks are compared on their own).
        {kvx::ciAuxLine, kvx::CAuxLine::tagArrow1},
        {kvx::ciAuxLine, kvx::CAuxLine::tagArrow2},
        {kvx::ciAuxLine, kvx::CAuxLine::tagLineFmt},
        {kvx::ciAuxLine, kvx::CAuxLine::tagShadow},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt1},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt2},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt3},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt4},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt5},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt6},
        // A picture is a project's picture object, made anew (its image is compared on its
        // own).
        {kvx::ciDrawing, kvx::CDrawing::tagPicture},
        // A person's key number is the project's serial number in its key: the read numbers
        // the persons of its project afresh.
        {kvx::ciPerson, kvx::CDataTNamed::keyNumberTag},
    };
    return out;
}

TEST(FreeObjectsRoundTrip, LinesAndDrawingsOfAGeneratedChartComeBackEqual)
{
    DrawnChart chart(60);
    ASSERT_TRUE(chart.built);
    kvx::CProject &project = chart.project;
    const std::vector<kvx::CPosition *> boxes = BoxesOf(project);
    ASSERT_GT(boxes.size(), 20u);
    // Boxes of the first branch and of the last, below the top.
    kvx::CPosition *left = boxes[2];
    kvx::CPosition *leftBelow = boxes[3];
    kvx::CPosition *right = boxes.back();
    kvx::CPosition *rightAbove = boxes[boxes.size() - 2];
    ASSERT_TRUE(drawLine(project, left, right, 1, 3, {0.5, -0.25, 1.0}, 0.03125, kvx::lsDashed));
    ASSERT_TRUE(drawLine(project, right, leftBelow, 2, 4, {0.0, 0.0, 0.0}, 0.0625, kvx::lsSolid));
    ASSERT_TRUE(drawLine(project, rightAbove, left, 3, 1, {0.125, 0.0, -0.5}, 0.03125,
                         kvx::lsDashed));
    ASSERT_TRUE(drawLine(project, leftBelow, rightAbove, 4, 2, {0.25, 0.75, 0.0}, 0.0625,
                         kvx::lsSolid));
    const std::vector<Drawn> drawn = {
        Drawn(kvx::dkLine, {0.5, 0.5, 3.0, 1.25}).Line(1, 0.03125, kvx::lsSolid).Colour(0x112233),
        Drawn(kvx::dkBox, {6.0, 1.0, 7.5, 2.0}).Colour(0x00FF00),
        Drawn(kvx::dkText, {2.0, 3.0, 5.0, 3.5}).Colour(0x0000C0).Text(QStringLiteral("Plan ]] 2027")),
        Drawn(kvx::dkPicture, {0.25, 4.0, 1.25, 5.0}).Picture(),
        Drawn(kvx::dkBox, {1.0, 6.0, 2.0, 6.5}, boxObject(left)).Colour(0xC0C0C0),
        Drawn(kvx::dkText, {3.0, 6.0, 4.5, 6.5}, boxObject(right))
            .Colour(0x800000)
            .Text(QStringLiteral("Page &[PageNumber]")),
        Drawn(kvx::dkLine, {5.0, 6.0, 6.0, 7.0}, boxObject(rightAbove))
            .Line(2, 0.0625, kvx::lsDashed)
            .Colour(0x008000),
        Drawn(kvx::dkPicture, {7.0, 6.0, 8.0, 7.0}, boxObject(leftBelow)).Picture(),
    };
    for (const Drawn &one : drawn)
        ASSERT_NE(Draw(project, one), nullptr);
    project.ClearHistory(true, true);

    int result = -1;
    const QByteArray written = WrittenDocument(project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(written, &lint)) << lint.toStdString();

    HostedProject back;
    ASSERT_EQ(ReadInto(*back.project, written), 0);
    const std::vector<std::string> differences =
        CProjectComparer::Differences(project, *back.project, drops(), pairing(), 20);
    EXPECT_TRUE(differences.empty()) << joined(differences);
    // The looks the comparison leaves to the formats.
    EXPECT_EQ(lineLooksOf(*back.project), lineLooksOf(project));
    const std::vector<DrawingSeen> before = DrawingsOf(project);
    const std::vector<DrawingSeen> after = DrawingsOf(*back.project);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t at = 0; at < before.size(); ++at)
        EXPECT_EQ(after[at].Text(), before[at].Text()) << at;
}

TEST(FreeObjectsRoundTrip, TheComparisonSeesADrawingOrALineThatChanged)
{
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    const std::vector<kvx::CPosition *> boxes = BoxesOf(chart.project);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {1.0, 1.0, 2.0, 2.0}, boxObject(boxes[3]))),
              nullptr);
    ASSERT_TRUE(drawLine(chart.project, boxes[2], boxes.back(), 1, 3, {0.5, 0.0, 0.0}, 0.03125,
                         kvx::lsDashed));
    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    // The same document read back equal, then changed by hand.
    HostedProject same;
    ASSERT_EQ(ReadInto(*same.project, written), 0);
    EXPECT_TRUE(CProjectComparer::Differences(chart.project, *same.project, drops(), pairing()).empty());
    struct Row
    {
        const char *name;
        QString pattern;
        QString to;
    };
    const Row rows[] = {
        {"moved", QStringLiteral("left=\"1\""), QStringLiteral("left=\"1.5\"")},
        {"its anchor lost", QStringLiteral("positionRef=\"[^\"]*\""),
         QStringLiteral("positionRef=\"Lost\"")},
        {"a line's side", QStringLiteral("edgeOne=\"1\""), QStringLiteral("edgeOne=\"2\"")},
        {"a line's displacement", QStringLiteral("d1=\"0.5\""), QStringLiteral("d1=\"0.75\"")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString changed = QString::fromLatin1(written);
        const QString before = changed;
        changed.replace(QRegularExpression(row.pattern), row.to);
        ASSERT_NE(changed, before);
        HostedProject back;
        ASSERT_EQ(ReadInto(*back.project, changed.toLatin1()), 0);
        EXPECT_FALSE(
            CProjectComparer::Differences(chart.project, *back.project, drops(), pairing()).empty());
    }
}

} // namespace FreeObjectsRoundTripTest
