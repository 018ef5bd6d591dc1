// Auxiliary lines of a generated chart saved as an XML chart document and opened again, both
// through the engine's registry with the XML serializer loaded by its path as the program loads
// it: laid out by the chart library, every box of the opened chart stands where it stood and
// every line, routed by the chart's aux-line pass, runs through the same points as the line it
// was saved from. Places are taken from the first box's corner: the titles above the boxes
// are not carried by the document yet.

#include "ChartTestSupport.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::AuxLinesAfterReadingTest {

/// The XML chart format's code for the registry.
constexpr int chartDocumentCode = 4;

/// A line between the records of two boxes with its sides, displacements and routing mode, as
/// the line tool and its settings make it.
bool drawLine(CGeneratedChart &org, CPosition *from, int fromEdge, CPosition *to, int toEdge,
              const std::vector<double> &displacement, int mode)
{
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    XPtr<XObj> made;
    if (!owner || !owner->NewAuxLine(&made) || !made)
        return false;
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                                       CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition |
                                       CAuxLineStyle::mDisplacement | CAuxLineStyle::mLineMode);
    style.m_firstEnd = static_cast<std::uint8_t>(fromEdge);
    style.m_secondEnd = static_cast<std::uint8_t>(toEdge);
    style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(from->Record()));
    style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(to->Record()));
    style.m_displacement.SetNumbers(std::uint32_t(displacement.size()), displacement.data());
    style.m_lineMode = mode;
    return org.project->ExecuteCommand(XCommand::ForValue(made.Get(), &style)) == 0;
}

/// The chart of `subChart` laid out: each box's rectangle (the boxes of the sub-chart depth
/// first) and the points of each routed line, in the chart's order, all taken from the top
/// left corner of the first box, so that what stands above the boxes does not count.
struct LaidOut
{
    std::vector<std::string> boxes;
    std::vector<std::string> lines;
    std::vector<std::string> drawings; ///< on the page: where the page puts them
};

std::string placeText(double x, double y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
}

LaidOut laidOut(CSubChart *subChart)
{
    LaidOut out;
    if (!subChart)
        return out;
    CTessarin chart(static_cast<XChSubChart *>(subChart));
    chart.Init();
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    double left = 0.0;
    double top = 0.0;
    bool first = true;
    for (const XPtr<XChPosition> &position : ZTX::DownLevelBoxesOf(*subChart)) {
        auto *box = dynamic_cast<CZTBox *>(chart.Finder().FindBox(position.Get(), 3));
        if (!box) {
            out.boxes.push_back("no box");
            continue;
        }
        const CDRect rect = box->GetRect(true);
        if (first) {
            left = rect.left;
            top = rect.top;
            first = false;
        }
        out.boxes.push_back(placeText(rect.left - left, rect.top - top) +
                            placeText(rect.right - left, rect.bottom - top));
    }
    for (CZTFreeObj *drawing : chart.Items().GetFreeObjList()) {
        const CDRect rect = drawing->GetDrawRect();
        out.drawings.push_back(placeText(rect.left, rect.top) + placeText(rect.right, rect.bottom));
    }
    for (CZTAuxLine *line : chart.Items().GetAuxLineList()) {
        std::string points;
        for (const CDPoint &point : line->GetPoints())
            points += placeText(point.x - left, point.y - top);
        out.lines.push_back(points);
    }
    return out;
}

TEST(AuxLinesAfterReading, LinesOfAnOpenedChartDocumentRunThroughTheSamePoints)
{
    CSerializer::Instance().LoadModuleLibrary(ZT_MARQUELLE_PLUGIN);
    // Boxes in the new chart's design, a few showing a picture in a column before their
    // fields: each comes back at the size it was saved with.
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // The document shows the first chart; the second, which it does not hold, goes as the
    // user deletes it.
    CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    XPtr<XObj> holder;
    ASSERT_TRUE(root && root->GetSubChart(&holder) && holder);
    org.project->ExchAttr(-68, holder->AsDataUnknown(), ciSubChart);
    ZTX::DownLevelDelete(*org.project, {XPtr<XObj>(static_cast<XObj *>(
                                           static_cast<XDataUnknown *>(org.generator->Charts().back())))});
    const auto &boxes = org.generator->Boxes();
    ASSERT_GT(boxes.size(), 40u);
    // Lines between boxes of different branches, from every side, routed around the other
    // boxes (the document keeps no routing mode: a line read back is routed as a new line is).
    ASSERT_TRUE(drawLine(org, boxes[3], 1, boxes[50], 3, {}, nmAux::pathAroundBoxes));
    ASSERT_TRUE(drawLine(org, boxes[45], 2, boxes[5], 4, {}, nmAux::pathAroundBoxes));
    ASSERT_TRUE(drawLine(org, boxes[7], 3, boxes[55], 1, {0.5, -0.25, 1.0}, nmAux::pathAroundBoxes));
    ASSERT_TRUE(drawLine(org, boxes[58], 4, boxes[9], 2, {}, nmAux::pathAroundBoxes));
    // Drawings on the page and anchored to boxes of the two branches, as the drawing tool
    // makes them.
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(owner, nullptr);
    const struct
    {
        std::int32_t kind;
        CDRect rect;
        CPosition *box;
    } drawings[] = {
        {dkBox, {1.0, 1.0, 2.5, 1.75}, nullptr},
        {dkLine, {3.0, 0.5, 6.0, 1.0}, nullptr},
        {dkBox, {2.0, 4.0, 3.0, 4.5}, boxes[3]},
        {dkText, {8.0, 4.0, 9.5, 4.5}, boxes[50]},
    };
    for (const auto &one : drawings) {
        XPtr<CDrawing> drawing;
        ASSERT_NE(owner->AddDrawing({&drawing, one.box ? static_cast<XObj *>(static_cast<XChBox *>(one.box))
                                                       : nullptr,
                                     CDrawing::childNone}),
                  -1);
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = one.kind;
        style.m_rect = one.rect;
        org.project->ExecuteCommand(
            XCommand::ForValue(static_cast<XObj *>(static_cast<XDataUnknown *>(drawing.Get())), &style));
    }
    org.project->ClearHistory(true, true);

    QTemporaryDir folder;
    const std::wstring path = folder.filePath(QStringLiteral("lines.ztml")).toStdWString();
    ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(org.project.Get()), path.c_str(),
                               chartDocumentCode, true),
              0);
    XProject *opened = nullptr;
    ASSERT_EQ(XOpenProjectFile(&opened, nullptr, path.c_str(), -1, -1), 0);
    XPtr<CProject> back;
    back.Attach(opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(back);
    auto *readSubChart = dynamic_cast<XChSubChart *>(back->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);

    const LaidOut before = laidOut(ZTX::DownLevelSubChartOf(org.project.Get()));
    const LaidOut after = laidOut(CSubChart::Of(readSubChart));
    ASSERT_GT(before.boxes.size(), 40u);
    ASSERT_EQ(after.boxes.size(), before.boxes.size());
    for (std::size_t at = 0; at < before.boxes.size(); ++at)
        EXPECT_EQ(after.boxes[at], before.boxes[at]) << "box " << at;
    // The page's own drawings; those anchored to boxes go with their boxes.
    ASSERT_EQ(before.drawings.size(), 2u);
    EXPECT_EQ(after.drawings, before.drawings);
    ASSERT_EQ(before.lines.size(), 4u);
    ASSERT_EQ(after.lines.size(), before.lines.size());
    for (std::size_t at = 0; at < before.lines.size(); ++at) {
        EXPECT_FALSE(before.lines[at].empty());
        EXPECT_EQ(after.lines[at], before.lines[at]) << "line " << at;
    }
    back->ClearHistory(true, true);
}

} // namespace kvx::test::AuxLinesAfterReadingTest
