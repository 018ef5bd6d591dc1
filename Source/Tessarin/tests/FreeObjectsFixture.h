#pragma once
// The fixture of the free-object tests: a generated organisation in a project whose host
// builds rich text, its chart laid out 10 by 8 inches, and drawings made through the chart's
// own drawing operations (type, rectangle, bindings, text, line style, alignment), each kept
// for the test's duration.

#include "ChartTestSupport.h"
#include "HolderDoubles.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTFreeText.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/RichText/RichTextImpl.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kvx::test {

/// A generated organisation in a project whose host builds rich text.
struct RichChart
{
    CRichTextImpl rich;
    HolderDouble holder;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    RichChart()
    {
        holder.richText = &rich;
        project = CProject::MakeProject(&holder);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 12, 5);
        generator->SetShape(COrgGenerator::EShape::Flat);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        auto *chart =
            built ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()))
                  : nullptr;
        built = chart && chart->GetChartSubChart(&subChart);
    }
    ~RichChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    RichChart(const RichChart &) = delete;
    RichChart &operator=(const RichChart &) = delete;
};

class FreeObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        chart.Init();
        chart.SetChartFactors();
        chart.Geometry().SetSize(CDSize(10, 8));
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
            },
            wfHidden, &boxes);
        ASSERT_GE(boxes.size(), 4u);
    }

    /// A new drawing of `type` bound to `anchor` (the sub-chart: the chart page) lying on
    /// `rect`, with the bindings; all as a user's edits make them.
    CDrawing *drawing(std::int16_t type, const CDRect &rect, XObj *anchor = nullptr,
                      int horizontal = 0, int vertical = 0)
    {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = anchor ? anchor : org.subChart.Get();
        EXPECT_GE(page->AddDrawing(request), 0);
        CDoingScope step(org.project.Get());
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(rect);
        XPropAuto<CDrawingStyleProp> bindings(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2);
        bindings.m_options1 = horizontal;
        bindings.m_options2 = vertical;
        made->SetProp(&bindings);
        held.push_back(made);
        return made.Get();
    }
    void setText(CDrawing *on, const QString &text)
    {
        CDoingScope step(org.project.Get());
        XVariant value;
        value.SetText(text);
        on->SetValue(value);
    }
    /// The drawing fits its text: no word wrap.
    void fitText(CDrawing *on)
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> fit(CDrawingStyle::mFlag2);
        fit.m_flag2 = 1;
        on->SetProp(&fit);
    }
    void setLine(CDrawing *on, int direction, double width)
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CLineStyleProp> line(CLineStyle::mDirection | CLineStyle::mWidth);
        line.m_direction = direction;
        line.m_width = width;
        on->SetProp(&line);
    }
    void align(CDrawing *on, std::uint8_t alignment)
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CTextStyleProp> text(CTextStyle::mAlignment);
        text.m_alignment = alignment;
        on->SetProp(&text);
    }
    /// The room the drawing's border takes on each side of a rectangle outline.
    double inset(CDrawing *on)
    {
        CZTBoxStyle style(on, &chart);
        return CZTShape::GetBorderInset(style);
    }
    template <class T> T *add(T *object)
    {
        chart.Items().GetFreeObjList().AddTail(object);
        return object;
    }
    CZTFreeObjBox *box(CDrawing *on) { return add(new CZTFreeObjBox(on, &chart, false)); }
    CZTFreeObjLine *line(CDrawing *on) { return add(new CZTFreeObjLine(on, &chart, false)); }

    RichChart org;
    CChart *page = nullptr;
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    std::vector<XPtr<CDrawing>> held;
};

inline void expectPoint(const CDPoint &got, double x, double y, const char *why)
{
    EXPECT_NEAR(got.x, x, 1e-9) << why;
    EXPECT_NEAR(got.y, y, 1e-9) << why;
}

} // namespace kvx::test
