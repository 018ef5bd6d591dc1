// The lines a user draws between two boxes: written inside the hierarchy with the records of
// their boxes, their sides, displacements and look, and read back as new lines of the chart
// between the same boxes. The reader's own rules are tried on written documents changed by
// hand.
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Writer/AuxLineWriter.h"
#include "OrgGenerator.h"
#include "OrganisationSupport.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "ZtmlTestSupport.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AuxLinesTest {

using namespace ZTML::test;
using kvx::test::COrgGenerator;

/// What one line of a chart is, with its ends as the places of their boxes in a walk of the
/// chart (the same in a project and in what its document reads back as).
struct LineSeen
{
    int first = -1;
    int second = -1;
    int firstEdge = 0;
    int secondEdge = 0;
    std::vector<double> displacement;
    int lineMode = -1;
    double width = 0.0;
    int pattern = -1;
    std::uint32_t colour = 0;
    bool operator==(const LineSeen &) const = default;
};

std::string text(const LineSeen &line)
{
    std::string out = std::to_string(line.first) + "/" + std::to_string(line.firstEdge) + " -> " +
                      std::to_string(line.second) + "/" + std::to_string(line.secondEdge) + " (";
    for (double value : line.displacement)
        out += std::to_string(value) + " ";
    return out + ") mode " + std::to_string(line.lineMode) + " width " +
           std::to_string(line.width) + " pattern " + std::to_string(line.pattern) + " colour " +
           std::to_string(line.colour);
}

kvx::CSubChart *subChartOf(kvx::CProject &project)
{
    return ZTX::DownLevelSubChartOf(&project);
}

kvx::CChart *chartOf(kvx::CProject &project)
{
    kvx::CSubChart *subChart = subChartOf(project);
    kvx::XPtr<kvx::XChart> chart;
    if (subChart)
        subChart->GetChart(&chart);
    return dynamic_cast<kvx::CChart *>(chart.Get());
}

/// The boxes of the document's sub-chart, depth first from its top, children in order.
std::vector<kvx::CPosition *> boxesOf(kvx::CProject &project)
{
    std::vector<kvx::CPosition *> boxes;
    kvx::CSubChart *subChart = subChartOf(project);
    std::vector<kvx::CPosition *> waiting;
    if (subChart && subChart->GetLayoutRoot())
        waiting.push_back(subChart->GetLayoutRoot());
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        boxes.push_back(box);
        const auto &children = box->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            waiting.push_back(child->Get());
    }
    return boxes;
}

int placeOf(const std::vector<kvx::CPosition *> &boxes, kvx::XObj *record)
{
    for (std::size_t at = 0; at < boxes.size(); ++at)
        if (record && static_cast<kvx::XObj *>(
                          static_cast<kvx::XDataUnknown *>(boxes[at]->Record())) == record)
            return int(at);
    return -1;
}

std::vector<LineSeen> linesOf(kvx::CProject &project)
{
    std::vector<LineSeen> seen;
    kvx::CChart *chart = chartOf(project);
    kvx::XPtr<kvx::XIterator> lines;
    if (!chart || !chart->GetAuxLines(&lines) || !lines)
        return seen;
    const std::vector<kvx::CPosition *> boxes = boxesOf(project);
    lines->xiRestart();
    kvx::XPtr<kvx::XObj> line;
    while (lines->Next(line) && line) {
        kvx::CDataUnknown *object = line->AsDataUnknown();
        kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(kvx::CAuxLineStyle::AllMembers);
        kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::AllMembers);
        LineSeen out;
        if (object && object->GetProp(&ends, true)) {
            out.first = placeOf(boxes, ends.m_firstPosition.Get());
            out.second = placeOf(boxes, ends.m_secondPosition.Get());
            out.firstEdge = ends.m_firstEnd;
            out.secondEdge = ends.m_secondEnd;
            const double *values = ends.m_displacement.GetNumbers();
            for (std::uint32_t at = 0; values && at < ends.m_displacement.GetNumbersCount(); ++at)
                out.displacement.push_back(values[at]);
            out.lineMode = ends.m_lineMode;
        }
        if (object && object->GetProp(&look, true)) {
            out.width = look.m_width;
            out.pattern = look.m_pattern;
            out.colour = look.m_color;
        }
        seen.push_back(out);
    }
    return seen;
}

/// A new line drawn between two boxes, as the line tool and the line's settings make it.
struct Drawn
{
    kvx::CPosition *from = nullptr;
    kvx::CPosition *to = nullptr;
    int fromEdge = 0;
    int toEdge = 0;
    std::vector<double> displacement;
    double width = 0.0; ///< 0: the look the line was made with (widths travel in single precision)
    int pattern = 0;
    int lineMode = kvx::nmAux::pathAroundBoxes;
};

bool draw(kvx::CProject &project, const Drawn &drawn)
{
    kvx::CChart *chart = chartOf(project);
    kvx::XPtr<kvx::XObj> line;
    if (!chart || !chart->NewAuxLine(&line) || !line)
        return false;
    kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(
        kvx::CAuxLineStyle::mFirstEnd | kvx::CAuxLineStyle::mSecondEnd |
        kvx::CAuxLineStyle::mDisplacement | kvx::CAuxLineStyle::mLineMode |
        (drawn.from ? kvx::CAuxLineStyle::mFirstPosition : 0) |
        (drawn.to ? kvx::CAuxLineStyle::mSecondPosition : 0));
    ends.m_firstEnd = std::uint8_t(drawn.fromEdge);
    ends.m_secondEnd = std::uint8_t(drawn.toEdge);
    ends.m_lineMode = drawn.lineMode;
    ends.m_displacement.SetNumbers(std::uint32_t(drawn.displacement.size()),
                                   drawn.displacement.data());
    if (drawn.from)
        ends.m_firstPosition =
            kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(drawn.from->Record()));
    if (drawn.to)
        ends.m_secondPosition =
            kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(drawn.to->Record()));
    project.ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &ends));
    if (drawn.width > 0.0) {
        kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::AllMembers);
        line->AsDataUnknown()->GetProp(&look, true);
        look.m_members = kvx::CLineStyle::AllMembers;
        look.m_width = drawn.width;
        look.m_pattern = drawn.pattern;
        project.ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &look));
    }
    return true;
}

/// The auxLines section of a document.
QString auxLinesOf(const QByteArray &document)
{
    const QString all = QString::fromLatin1(document);
    const qsizetype start = all.indexOf(QStringLiteral("<ztml:auxLines"));
    const qsizetype end = all.indexOf(QStringLiteral("</ztml:auxLines>"));
    if (start < 0)
        return QString();
    if (end < 0)
        return all.mid(start, all.indexOf(QLatin1Char('>'), start) - start + 1);
    return all.mid(start, end - start);
}

/// A small organisation whose boxes of two different branches are at hand.
struct Chart
{
    Organisation org{40, COrgGenerator::EShape::Organisation, false};
    std::vector<kvx::CPosition *> boxes;
    Chart()
    {
        if (org.built)
            boxes = boxesOf(*org.project);
    }
    /// A box of the first branch and one of the last, below the top.
    kvx::CPosition *left() const { return boxes.size() > 2 ? boxes[2] : nullptr; }
    kvx::CPosition *right() const { return boxes.size() > 3 ? boxes.back() : nullptr; }
};

TEST(AuxLines, LinesBetweenBranchesComeBackWithTheirEdgesDisplacementsAndLooks)
{
    Chart chart;
    ASSERT_TRUE(chart.org.built);
    ASSERT_GT(chart.boxes.size(), 10u);
    kvx::CProject &project = *chart.org.project;
    // The sub-chart's root stands for the company: its first box is the top box.
    kvx::CPosition *top = chart.boxes[1];
    const std::vector<Drawn> lines = {
        {chart.left(),
         chart.right(),
         1,
         3,
         {0.5, -0.25, 1.0},
         0.03125,
         kvx::lsDashed,
         kvx::nmAux::pathCustom},
        {chart.right(), chart.left(), 2, 4, {0.0, 0.0, 0.0}, 0.0, 0, kvx::nmAux::pathAroundBoxes},
        {top,
         chart.boxes[5],
         3,
         1,
         {0.125, 0.0, 0.0},
         0.0625,
         kvx::lsSolid,
         kvx::nmAux::pathCustom},
        {chart.boxes[7], top, 4, 2, {}, 0.03125, kvx::lsDashed, kvx::nmAux::pathAroundBoxes},
    };
    for (const Drawn &line : lines)
        ASSERT_TRUE(draw(project, line));
    const std::vector<LineSeen> before = linesOf(project);
    ASSERT_EQ(before.size(), lines.size());

    int result = -1;
    const QByteArray written = WrittenDocument(project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(written, &lint)) << lint.toStdString();
    EXPECT_EQ(auxLinesOf(written).count(QStringLiteral("<ztml:auxLine ")), 4);
    EXPECT_TRUE(written.contains("id=\"Auxline_4\""));

    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, written), 0);
    std::vector<LineSeen> after = linesOf(*back.project);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t at = 0; at < before.size(); ++at) {
        SCOPED_TRACE(at);
        LineSeen expected = before[at];
        // The document carries three displacements, a line made without them reads (0, 0, 0);
        // the routing mode is that of a newly made line.
        expected.displacement.resize(3, 0.0);
        expected.lineMode = after[at].lineMode;
        EXPECT_EQ(text(after[at]), text(expected));
        EXPECT_GE(after[at].first, 0);
        EXPECT_GE(after[at].second, 0);
    }
    // The read document writes its lines the same, naming the same boxes.
    const QByteArray again = WrittenDocument(*back.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(auxLinesOf(again).toStdString(), auxLinesOf(written).toStdString());
}

TEST(AuxLines, TheWriterWritesTheSideOfEachEndAndThreeDisplacements)
{
    EXPECT_EQ(ZT4::CAuxLineWriter::WrittenEdge(1), 1);
    EXPECT_EQ(ZT4::CAuxLineWriter::WrittenEdge(3), 3);
    EXPECT_EQ(ZT4::CAuxLineWriter::WrittenEdge(5), 4);
    EXPECT_EQ(ZT4::CAuxLineWriter::WrittenEdge(0x21), 1);
    EXPECT_EQ(ZT4::CAuxLineWriter::WrittenEdge(0x25), 5);

    struct Row
    {
        const char *name;
        int fromEdge;
        std::vector<double> displacement;
        const char *expected;
    };
    const Row rows[] = {
        {"centre", 5, {0.25, 1.5}, "edgeOne=\"4\""},
        {"two values", 1, {0.25, 1.5}, "d1=\"0.25\" d2=\"1.5\" d3=\"0\""},
        {"five values", 0x21, {1, 2, 3, 4, 5}, "d1=\"1\" d2=\"2\" d3=\"3\""},
        {"placed along the side", 0x21, {}, "edgeOne=\"1\""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Chart chart;
        ASSERT_TRUE(chart.org.built);
        ASSERT_TRUE(draw(*chart.org.project,
                         {chart.left(), chart.right(), row.fromEdge, 2, row.displacement}));
        int result = -1;
        const QByteArray written = WrittenDocument(*chart.org.project, &result);
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(auxLinesOf(written).contains(QLatin1String(row.expected)))
            << auxLinesOf(written).toStdString();
    }
}

TEST(AuxLines, ALineWithAnEndOnNoWrittenBoxIsLeftOutAndTakesNoNumber)
{
    Chart chart;
    ASSERT_TRUE(chart.org.built);
    kvx::CProject &project = *chart.org.project;
    ASSERT_TRUE(draw(project, {chart.left(), chart.right(), 1, 3, {}}));
    ASSERT_TRUE(draw(project, {chart.left(), nullptr, 1, 3, {}}));
    ASSERT_TRUE(draw(project, {chart.right(), chart.left(), 3, 1, {}}));
    ASSERT_EQ(linesOf(project).size(), 3u);
    int result = -1;
    const QByteArray written = WrittenDocument(project, &result);
    ASSERT_EQ(result, 0);
    const QString section = auxLinesOf(written);
    EXPECT_EQ(section.count(QStringLiteral("<ztml:auxLine ")), 2) << section.toStdString();
    EXPECT_TRUE(section.contains(QStringLiteral("id=\"Auxline_2\"")));
    EXPECT_FALSE(section.contains(QStringLiteral("id=\"Auxline_3\"")));
    EXPECT_FALSE(section.contains(QStringLiteral("\"Record_0\"")));
    QString lint;
    EXPECT_TRUE(PassesXmllint(written, &lint)) << lint.toStdString();
}

TEST(AuxLines, AChartWithoutLinesWritesAnEmptySection)
{
    Chart chart;
    ASSERT_TRUE(chart.org.built);
    int result = -1;
    const QByteArray written = WrittenDocument(*chart.org.project, &result);
    ASSERT_EQ(result, 0);
    // On its own line after the company and the line break the company ends with.
    EXPECT_TRUE(written.contains("</ztml:company>\n\n<ztml:auxLines>\n</ztml:auxLines>\n"))
        << auxLinesOf(written).toStdString();
}

TEST(AuxLines, TheReaderTakesWhatItsElementsSay)
{
    Chart chart;
    ASSERT_TRUE(chart.org.built);
    ASSERT_TRUE(draw(*chart.org.project,
                     {chart.left(), chart.right(), 3, 1, {0.5, 0.0, 0.0}, 0.0625, kvx::lsDashed}));
    int result = -1;
    const QByteArray written = WrittenDocument(*chart.org.project, &result);
    ASSERT_EQ(result, 0);
    const LineSeen drawn = linesOf(*chart.org.project).front();

    const QRegularExpression lineElement(QStringLiteral("<ztml:auxLine [^>]*>.*</ztml:auxLine>"));
    const QString section = auxLinesOf(written);
    const QString element = lineElement.match(section).captured(0);
    ASSERT_FALSE(element.isEmpty()) << section.toStdString();

    struct Row
    {
        const char *name;
        QString from;
        QString to;
        int lines;
        int firstEdge;
        std::vector<double> displacement;
        bool drawnLook;
    };
    const QString noDisplacement = QString(element).replace(
        QRegularExpression(QStringLiteral("<ztml:auxDisplacement[^>]*/>")), QString());
    const QString hex = QString(element).replace(QStringLiteral("edgeOne=\"3\""),
                                                 QStringLiteral("edgeOne=\"0x21\""));
    const QString wide = QString(element).replace(QStringLiteral("edgeOne=\"3\""),
                                                  QStringLiteral("edgeOne=\"260\""));
    QString missing = element;
    missing.replace(QRegularExpression(QStringLiteral("positionTwo=\"[^\"]*\"")),
                    QStringLiteral("positionTwo=\"Record_999\""));
    QString infinite = element;
    infinite.replace(QRegularExpression(QStringLiteral("d1=\"[^\"]*\"")), QStringLiteral("d1=\"NaN\""))
        .replace(QRegularExpression(QStringLiteral("d3=\"[^\"]*\"")), QStringLiteral("d3=\"-INF\""));
    QString unnamedLook = element;
    unnamedLook.replace(QRegularExpression(QStringLiteral("lineInfoRef=\"[^\"]*\"")),
                        QStringLiteral("lineInfoRef=\"Line_999\""));
    const Row rows[] = {
        {"as written", element, {}, 1, 3, {0.5, 0.0, 0.0}, true},
        {"no displacement", element, noDisplacement, 1, 3, {0.0, 0.0, 0.0}, true},
        {"hexadecimal edge", element, hex, 1, 0x21, {0.5, 0.0, 0.0}, true},
        {"edge past a byte", element, wide, 1, 4, {0.5, 0.0, 0.0}, true},
        {"second end on no box", element, missing, 0, 0, {}, true},
        {"look named by no entry", element, unnamedLook, 1, 3, {0.5, 0.0, 0.0}, false},
        {"displacements that are no finite number", element, infinite, 1, 3, {0.0, 0.0, 0.0}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray changed = written;
        if (!row.to.isEmpty())
            changed.replace(row.from.toLatin1(), row.to.toLatin1());
        ReadBack back;
        ASSERT_EQ(ReadInto(*back.project, changed), 0);
        const std::vector<LineSeen> lines = linesOf(*back.project);
        ASSERT_EQ(int(lines.size()), row.lines);
        if (row.lines == 0)
            continue;
        EXPECT_EQ(lines[0].first, drawn.first);
        EXPECT_EQ(lines[0].second, drawn.second);
        EXPECT_EQ(lines[0].firstEdge, row.firstEdge);
        EXPECT_EQ(lines[0].secondEdge, 1);
        EXPECT_EQ(lines[0].displacement, row.displacement);
        if (row.drawnLook) {
            EXPECT_DOUBLE_EQ(lines[0].width, drawn.width);
        } else {
            // The look the line was made with, not the lines' default entry.
            EXPECT_NE(lines[0].width, drawn.width);
        }
    }
}

TEST(AuxLines, TwoElementsWithOneIdentifierBothMakeLines)
{
    Chart chart;
    ASSERT_TRUE(chart.org.built);
    ASSERT_TRUE(draw(*chart.org.project, {chart.left(), chart.right(), 3, 1, {}}));
    ASSERT_TRUE(draw(*chart.org.project, {chart.right(), chart.left(), 1, 3, {}}));
    int result = -1;
    QByteArray written = WrittenDocument(*chart.org.project, &result);
    ASSERT_EQ(result, 0);
    written.replace("id=\"Auxline_2\"", "id=\"Auxline_1\"");
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, written), 0);
    EXPECT_EQ(linesOf(*back.project).size(), 2u);
}

} // namespace AuxLinesTest
