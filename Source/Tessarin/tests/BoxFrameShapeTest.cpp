// The frame shape the height pass reads of a box raised to its level's height (its content
// moved down inside the frame by the shape's text area): one question of the box style's shape
// and outer figure answers as the box's whole style does, for every shape with and without the
// outer figure, on the boxes of a designed chart.

#include "ChartGeometrySupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/ChartFinder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxFrameShapeTest {

TEST(BoxFrameShape, OneQuestionOfShapeAndOuterFigureAnswersAsTheBoxsWholeStyle)
{
    const std::int32_t shapes[] = {bsRectangle,      bsRoundRect,        bsOctagon,
                                   bsTriangle,       bsCircle,           bsTriangleInRect,
                                   bsCircleInSquare, bsCircleInTriangle, bsInvTriangleInRect,
                                   bsRhombus};
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    const std::vector<CPosition *> &all = org.generator->Boxes();
    // Boxes of every shape, with and without the outer figure; the others keep the design's.
    std::size_t next = 1;
    for (const std::int32_t shape : shapes)
        for (const bool outer : {false, true}) {
            ASSERT_LT(next, all.size());
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mShape | CBoxStyle::mOuterFigure);
            look.m_shape = shape;
            look.m_outerFigure = outer ? 1 : 0;
            ASSERT_EQ(project.ExecuteCommand(XCommand(all[next], &look)), 0);
            next += 2;
        }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::size_t compared = 0, framed = 0;
    for (CPosition *position : all) {
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
        CZTBox *box = node ? node->AsBox() : nullptr;
        ASSERT_NE(box, nullptr);
        const CZTBoxStyle whole(box, false);
        std::int32_t shape = -1;
        bool outer = false;
        box->Sizing().FrameShape(shape, outer);
        EXPECT_EQ(shape, whole.m_shape) << "box " << compared;
        EXPECT_EQ(outer, whole.m_outerFigure != 0) << "box " << compared;
        framed += whole.m_shape != bsRectangle ? 1 : 0;
        ++compared;
    }
    EXPECT_EQ(compared, all.size());
    // The shapes written reached the boxes (a rectangle's among them).
    EXPECT_GE(framed, std::size(shapes) * 2 - 2);
}

} // namespace kvx::test::BoxFrameShapeTest
