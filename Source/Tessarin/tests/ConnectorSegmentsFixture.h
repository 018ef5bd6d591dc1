#pragma once

// A chart of a generated organisation whose boxes have their line pieces, laid out, with the
// first box whose segments all stand for model connectors: the input of the tests that look
// at connector segments themselves.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LaidOutChartSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace kvx::test {

class CConnectorSegmentsFixture : public ::testing::Test
{
protected:
    /// Gives every box its line pieces (as the chart gets them when a line's look is first
    /// set), builds the chart, gives the boxes the sizes the measuring step gives them when
    /// `sized`, lays it out and finds `owner` and its `segments`.
    void LayOutWithLinePieces(bool sized)
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        const std::vector<CZTGroupBox *> nodes = laidout::nodesOf(chart, wfHidden);
        if (sized) {
            std::mt19937 random(5);
            std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
            for (CZTGroupBox *node : nodes)
                if (CZTBox *box = node->AsBox())
                    box->SetAdjustedSize(CDSize(width(random), height(random)));
        }
        chart.Outline().LayOutOutline(nullptr);
        for (CZTGroupBox *node : nodes) {
            if (!node->AsBox() || node->SegmentCount() < 2 || !node->GetParent())
                continue;
            std::vector<CZTConnectorSegment *> over;
            for (int i = 0; i < node->SegmentCount(); ++i)
                if (node->SegmentAt(i)->GetConnector())
                    over.push_back(node->SegmentAt(i));
            if (int(over.size()) == node->SegmentCount()) {
                owner = node;
                segments = over;
                break;
            }
        }
        ASSERT_NE(owner, nullptr) << "no box whose segments all show connectors";
    }

    /// Gives every box's lines the members of `style`, a step each, from the chart's root
    /// down (a box's connectors hand the look on to the box above, which must have a line
    /// already): the segments' connectors take their looks from their boxes.
    void setLine(const CLineStyle &style)
    {
        std::vector<CPosition *> boxes = {COrgGenerator::RootOf(org.generator->Charts().front())};
        boxes.insert(boxes.end(), org.generator->Boxes().begin(), org.generator->Boxes().end());
        for (CPosition *box : boxes) {
            XPropAuto<CLineStyleProp> line(style.m_members);
            line.CopyMemberValues(style, style.m_members);
            CDoingScope step(org.project.Get());
            box->SetProp(&line);
        }
    }
    /// A solid line of `width` inches in `color`, without arrows.
    void setSolid(double width, std::uint32_t color)
    {
        CLineStyle line(CLineStyle::mPattern | CLineStyle::mWidth | CLineStyle::mColor);
        line.m_pattern = lsSolid;
        line.m_width = width;
        line.m_color = color;
        setLine(line);
    }

    CGeneratedChart org{40, COrgGenerator::EShape::Organisation, false, 5};
    CTessarin chart{org.subChart.Get()};
    CZTGroupBox *owner = nullptr;
    std::vector<CZTConnectorSegment *> segments;
};

} // namespace kvx::test
