#pragma once

// A generated organisation for the down-level drawing tests and drawings made on its chart by
// the chart's own edits, with a rich-text service that keeps a text as it is.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "PlainRichText.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelDrawingsFixture {

using namespace chart_file;
using plain_rich_text::PlainRichText;

/// How one drawing is made: its type, rectangle, line direction (lines), text and look.
struct Made
{
    const char *what;
    std::int16_t type;
    CDRect rect;
    std::int32_t direction = 0;
    QString text;
    std::int32_t shape = 0;
    std::int32_t border = 1;
    std::uint32_t fill = 0x00FFFF; ///< solid; noColor: no fill
};

inline Made made(const char *what, std::int16_t type, CDRect rect, std::int32_t direction = 0,
                 const QString &text = {}, std::int32_t shape = 0, std::int32_t border = 1,
                 std::uint32_t fill = 0x00FFFF)
{
    return Made{what, type, rect, direction, text, shape, border, fill};
}

class DownLevelDrawings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.app.richText = &richText;
        project = organisation(host, 12);
        ASSERT_TRUE(project);
        subChart = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        ASSERT_NE(subChart, nullptr);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
        if (readBack)
            readBack->ClearHistory(true, true);
    }

    static CChart *chartOf(CSubChart &of)
    {
        XPtr<XChart> chart;
        of.GetChart(&chart);
        return chart ? dynamic_cast<CChart *>(chart.Get()) : nullptr;
    }
    void set(CDrawing &drawing, XProperty &property)
    {
        project->ExecuteCommand(XCommand(static_cast<XDataUnknown *>(&drawing), &property));
    }

    /// A drawing as the drawing tools make it: a new drawing of the chart, then its type and
    /// rectangle, its look and its text, each an edit of its own.
    CDrawing *add(const Made &made, XObj *binding = nullptr)
    {
        CChart *chart = chartOf(*subChart);
        XPtr<CDrawing> drawing;
        if (!chart || chart->AddDrawing({&drawing, binding, CDrawing::childNone}) == -1 || !drawing)
            return nullptr;
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = made.type;
        style.m_rect = made.rect;
        set(*drawing, style);
        if (made.type == CDrawing::typeLine) {
            XPropAuto<CLineStyleProp> line(CLineStyle::mDirection | CLineStyle::mPattern |
                                           CLineStyle::mColor | CLineStyle::mWidth |
                                           CLineStyle::mStartArrow | CLineStyle::mEndArrow);
            line.m_direction = made.direction;
            line.m_pattern = lsDashed;
            line.m_color = sm::rgb(255, 0, 0);
            line.m_width = 2.0 / 144.0;
            line.m_startArrow.m_kind = CArrowSpec::akArrow;
            line.m_startArrow.m_height = 0.125;
            line.m_startArrow.m_length = 0.25;
            line.m_endArrow.m_kind = CArrowSpec::akNone;
            set(*drawing, line);
            XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
            shadow.m_style = ssDrop;
            shadow.m_offsetX = 0.125;
            shadow.m_offsetY = 0.0625;
            shadow.m_direction = sdAsStored;
            shadow.m_color = 0;
            shadow.m_highlight = sm::rgb(255, 255, 255);
            set(*drawing, shadow);
            return drawing.Get();
        }
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mShape | CBoxStyle::mBorderStyle |
                                     CBoxStyle::mBorderPattern | CBoxStyle::mBorderColor |
                                     CBoxStyle::mBackground);
        box.m_shape = made.shape;
        box.m_borderStyle = made.border;
        box.m_borderPattern = lsSolid;
        box.m_borderColor = sm::rgb(0, 0, 255);
        box.m_background.SetType(made.fill == noColor ? bkTransparent : bkSimple);
        box.m_background.m_color = made.fill;
        box.m_background.m_flags = 0;
        set(*drawing, box);
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.0625;
        shadow.m_offsetY = 0.0625;
        shadow.m_direction = sdAsStored;
        shadow.m_color = 0;
        shadow.m_highlight = sm::rgb(255, 255, 255);
        set(*drawing, shadow);
        if (!made.text.isEmpty()) {
            XVariant value;
            value.SetText(made.text);
            project->ExecuteCommand(
                XCommand::ForVariant(static_cast<XDataUnknown *>(drawing.Get()), value));
        }
        return drawing.Get();
    }

    /// A picture of `size` bytes (a raw picture: its first byte 0xFF) given to a new picture
    /// drawing; its bytes into `bytes`.
    CDrawing *addPicture(int size, QByteArray &bytes)
    {
        CDrawing *drawing = add(made("picture", CDrawing::typePicture, {1.0, 3.0, 2.5, 4.0}));
        if (!drawing)
            return nullptr;
        bytes = QByteArray(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 13 + 5);
        bytes[0] = char(0xFF);
        XPtr<kvxpu::IPUPicture> image;
        if (!project->Services().Pictures().GetPictureForData(
                &image, 4, std::uint32_t(bytes.size()), bytes.constData(), QString()) ||
            !image)
            return nullptr;
        XVariant value;
        value.SetObject(static_cast<XObj *>(image.Get()));
        project->ExecuteCommand(XCommand::ForVariant(static_cast<XDataUnknown *>(drawing), value));
        return drawing;
    }

    /// The records of the drawings group of `bytes`.
    static std::vector<Record> drawingRecords(const QByteArray &bytes)
    {
        std::vector<Record> out;
        bool inside = false;
        for (const Record &record : ChartFile(bytes).records) {
            if (record.tag == 0x400E)
                inside = true;
            else if (record.tag == 0x600E)
                inside = false;
            else if (inside)
                out.push_back(record);
        }
        return out;
    }

    /// The drawings read back from `bytes`, in the chart's order.
    std::vector<CDrawing *> readDrawings(const QByteArray &bytes)
    {
        readBack = emptyProject(host);
        readBack->BeginBatch();
        const int result = readInto(host, *readBack, bytes);
        readBack->EndBatch();
        EXPECT_EQ(result, prOk);
        std::vector<CDrawing *> out;
        auto *own = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
        CChart *chart = own ? chartOf(*own) : nullptr;
        if (!chart)
            return out;
        for (const auto *list : {&chart->FreeDrawings(), &chart->BoundDrawings()})
            for (CDataUnknown *drawing : *list)
                out.push_back(dynamic_cast<CDrawing *>(drawing));
        return out;
    }

    Host host;
    PlainRichText richText;
    XPtr<CProject> project;
    XPtr<CProject> readBack;
    CSubChart *subChart = nullptr;
};

} // namespace kvx::test::DownLevelDrawingsFixture
