// Labels of a box's content grid, on layouts made with the layout's own edits in a generated
// organisation's project: auto-text tags filled in, the search for a wrap setting's n lines,
// the measured item size, the cell background's rectangle, and what a label paints on the
// recording canvas (background first, then its text; only the background while edited).

#include "ChartTestSupport.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kvx::test::BoxLabelsTest {

using zt::gfx::RecordingCanvas;

class BoxLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.SetChartFactors();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox() && node->GetParent() && node->GetParent()->AsBox())
                    *found = node->AsBox();
            },
            wfHidden, &box);
        ASSERT_NE(box, nullptr);
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(2, 1));

        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(org.project.Get(), ciBoxLayout6,
                                               org.project->GetCache()->NextIdOf(ciBoxLayout6),
                                               &made));
        layout = XPtr<CL6Root>(CL6Root::Of(made.Get()));
        ASSERT_TRUE(layout);
        XPropAuto<CL6BoxLayoutStyleProp> shape(0xF0);
        shape.m_firstExtraRows = 0;
        shape.m_secondExtraRows = 0;
        shape.m_rowCount = 3;
        shape.m_columnCount = 3;
        layout->SetProp(&shape);
    }

    /// A label placed in the cell (row, column) with `text`, wrap setting `wrap` and, when
    /// `shadowed`, a text shadow.
    XPtr<kvxl6::ILSItem> placeLabel(int row, int column, const QString &text, int wrap = 0,
                                    bool shadowed = false)
    {
        XPtr<kvxl6::ILSItem> templ, placed;
        EXPECT_TRUE(layout->GetItemByKey(CL6Root::labelKey, &templ));
        CL6Cell *cell = layout->CellAt(row, column);
        EXPECT_TRUE(cell && cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), templ.Get(),
                                             &placed));
        auto *item = CL6Item::Of(static_cast<XObj *>(placed.Get()));
        EXPECT_TRUE(item);
        if (!item)
            return placed;
        item->SetLabelText(text);
        XPropAuto<CTextStyleProp> style(CTextStyle::mWordWrap);
        style.m_wordWrap = static_cast<std::uint8_t>(wrap);
        EXPECT_TRUE(placed->SetStyle(&style));
        if (shadowed) {
            XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
            shadow.m_style = ssDrop;
            shadow.m_offsetX = 0.05;
            shadow.m_offsetY = 0.04;
            EXPECT_TRUE(placed->SetStyle(&shadow));
        }
        return placed;
    }

    /// The layout's grid sized for the box (grid lines `line` wide), and a label on `item`.
    std::unique_ptr<CZTLabel> labelFor(kvxl6::ILSItem *item, double line = 0.02)
    {
        info.SizeFromLayout(layout.Get(), CDSize(2, 1), line);
        return std::make_unique<CZTLabel>(box, item, &info);
    }

    static QString tagValue(EAutoTextTag tag, XChSubChart *subChart)
    {
        QString out;
        GetTagValue(tag, out, 0, subChart);
        return out;
    }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
    XPtr<CL6Root> layout;
    CZTBoxLayoutInfo info{nullptr};
};

TEST_F(BoxLabels, TagsAreFilledInByExactNameAtMostTenTimes)
{
    XChSubChart *sub = chart.GetXSubChart();
    const QString name = tagValue(attChart, sub);
    ASSERT_FALSE(name.isEmpty());
    const QString pages = tagValue(attPages, sub);
    const QString page = tagValue(attPageNumber, sub);
    QString eleven, tenFilled;
    for (int i = 0; i < 11; ++i)
        eleven += QStringLiteral("&[Chart Name]|");
    for (int i = 0; i < 10; ++i)
        tenFilled += name + u'|';
    tenFilled += QStringLiteral("&[Chart Name]|");
    const struct
    {
        QString text;
        QString filled;
    } cases[] = {
        {QStringLiteral("&[Pages]"), pages},
        {QStringLiteral("p&[Page#] of &[Pages]."),
         u'p' + page + QStringLiteral(" of ") + pages + u'.'},
        {QStringLiteral("&[Nothing] here"), QStringLiteral("Nothing] here")},
        {QStringLiteral("&[pages]"), QStringLiteral("pages]")},
        {QStringLiteral("&[Chart Name"), QStringLiteral("Chart Name")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QString(), QString()},
        {eleven, tenFilled},
    };
    auto label = labelFor(placeLabel(0, 0, QStringLiteral("x")).Get());
    label->SetTessarin(&chart);
    for (const auto &c : cases) {
        QString text = c.text;
        label->GetLabelText(text);
        EXPECT_EQ(text, c.filled) << c.text.toStdString();
    }
}

TEST_F(BoxLabels, AWrapSettingOfNLinesWidensTheTextThenNarrowsItInTenths)
{
    auto label = labelFor(placeLabel(0, 0, QStringLiteral("x")).Get());
    CTextStyle style(0);
    label->GetTextStyle(style);
    zt::gfx::TextMeasurer &measurer = CTextDrawing::Measurer();
    const zt::gfx::FontSpec font = CTextDrawing::GetFont(style, std::abs(style.m_font.lfHeight));
    const zt::gfx::TextFormat format =
        CTextDrawing::GetStringFormat(style, nullptr, true, -1, false);
    const double dpiX = measurer.dpiX(), dpiY = measurer.dpiY();
    const double side =
        0.4 * measurer.measure(QStringLiteral("0"), font, format).bounds.width / dpiX;
    const QString seven = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota "
                                         "kappa lambda mu nu xi omicron pi rho sigma tau");
    auto linesAt = [&](const QString &text, double inches) {
        return measurer.measure(text, font, format, inches * dpiX, 10000 * dpiY).lines;
    };
    const double firstWidth = CTextDrawing::GetWordWidth(font, seven, &format) / dpiX + side;
    ASSERT_GT(linesAt(seven, firstWidth), 3) << "the text wraps onto many lines at first";

    const struct
    {
        int wrap;
        QString text;
        double available;
        int maxLines;
        bool widened;
    } cases[] = {
        {3, seven, 0.0, 3, true},    {2, seven, 0.0, 2, true},
        {1, seven, 0.0, 100, false}, {3, QStringLiteral("short"), 0.0, 1, false},
        {3, seven, 50.0, 1, false}, // room for one line: no search
    };
    for (const auto &c : cases) {
        style.m_wordWrap = static_cast<std::uint8_t>(c.wrap);
        int lines = 0;
        const CDSize size = label->GetTextSize(c.available, c.text, QString(), style, lines);
        SCOPED_TRACE(c.wrap);
        EXPECT_LE(lines, c.maxLines);
        EXPECT_GE(lines, 1);
        if (c.widened) {
            EXPECT_GT(size.cx, firstWidth);
            EXPECT_GT(linesAt(c.text, double(float(size.cx) * 0.9F) - 0.002), c.wrap)
                << "a tenth narrower no longer fits";
        } else {
            int plain = 0;
            style.m_wordWrap = 1;
            const CDSize once = label->GetTextSize(c.available, c.text, QString(), style, plain);
            EXPECT_EQ(lines, plain);
            EXPECT_DOUBLE_EQ(size.cx, once.cx);
        }
    }

    // Without wrapping: one line, the side spacing added; a prefix adds its width.
    style.m_wordWrap = 0;
    int lines = 0;
    const CDSize bare =
        label->GetTextSize(0.0, QStringLiteral("  Head  "), QString(), style, lines);
    EXPECT_EQ(lines, 1);
    EXPECT_DOUBLE_EQ(
        bare.cx, side + measurer.measure(QStringLiteral("Head"), font, format).bounds.width / dpiX);
    const CDSize prefixed =
        label->GetTextSize(0.0, QStringLiteral("Head"), QStringLiteral("Job:"), style, lines);
    EXPECT_GT(label->GetLabelSize().cx, 0.0);
    EXPECT_DOUBLE_EQ(prefixed.cx, bare.cx + label->GetLabelSize().cx);

    // Extended text mode: three percent larger, never below the height of "0".
    label->SetTessarin(&chart);
    chart.Flags().SetExtTextMode(true);
    const CDSize wide = label->GetTextSize(0.0, QStringLiteral("Head"), QString(), style, lines);
    chart.Flags().SetExtTextMode(false);
    EXPECT_NEAR(wide.cx, bare.cx * 1.03, 1e-12);
    EXPECT_NEAR(wide.cy, bare.cy * 1.03, 1e-12);
}

TEST_F(BoxLabels, ItemSizesOfEmptyWrappedAndShadowedLabels)
{
    auto empty = labelFor(placeLabel(0, 0, QString()).Get());
    auto bar = labelFor(placeLabel(0, 1, QStringLiteral("|")).Get());
    bool wrapped = true;
    const CDSize emptySize = empty->GetItemSize(wrapped, 0.0, nullptr);
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(emptySize, bar->GetItemSize(wrapped, 0.0, nullptr))
        << "an empty label measures \"|\"";
    EXPECT_GT(emptySize.cy, 0.0);

    // Offered more width, the item and its text take it.
    const CDSize offered = empty->GetItemSize(wrapped, 3.0, nullptr);
    EXPECT_DOUBLE_EQ(offered.cx, 3.0);
    EXPECT_DOUBLE_EQ(empty->GetTextSize().cx, 3.0);

    // Wrapped onto several lines marks the box as having wrapped fields; the design's title
    // field, which wraps onto two lines in every level, has marked it already.
    auto many = labelFor(placeLabel(1, 0, QStringLiteral("one two three four five six"), 1).Get());
    EXPECT_TRUE(box->IsWrappedFields()) << "by its own title field";
    many->GetItemSize(wrapped, 0.01, nullptr);
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(box->IsWrappedFields());
    bool multi = false;
    many->Layout(nullptr, 0.01, multi);
    EXPECT_TRUE(multi);

    // A text shadow widens the item by its reach; placing keeps the text inside it.
    auto plain = labelFor(placeLabel(1, 1, QStringLiteral("Shade")).Get());
    auto shaded = labelFor(placeLabel(1, 2, QStringLiteral("Shade"), 0, true).Get());
    const CDSize a = plain->GetItemSize(wrapped, 0.0, nullptr);
    const CDSize b = shaded->GetItemSize(wrapped, 0.0, nullptr);
    EXPECT_NEAR(b.cx, a.cx + 0.05, 1e-12);
    EXPECT_NEAR(b.cy, a.cy + 0.04, 1e-12);
    shaded->SetItemRect(CDRect(1.0, 1.0, 1.0 + b.cx, 1.0 + b.cy));
    EXPECT_NEAR(shaded->GetTextSize().cx, a.cx, 1e-12);
    EXPECT_NEAR(shaded->GetTextSize().cy, a.cy, 1e-12);
    shaded->SetItemHeight(b.cy + 0.5);
    EXPECT_NEAR(shaded->GetTextSize().cy, a.cy + 0.5, 1e-12);
}

TEST_F(BoxLabels, BackgroundRectanglesReachHalfTheGapsOrTheBoxBorder)
{
    const double q = 0.25 / 72.0, gap = 0.02;
    auto middle = labelFor(placeLabel(1, 1, QStringLiteral("M")).Get(), gap);
    middle->SetCellPlace(1, 1, false, true, true);
    middle->SetItemRect(CDRect(0.5, 0.25, 1.0, 0.5));
    bool touches = true;
    CDRect r = middle->GetBackgroundRect(touches, false);
    EXPECT_FALSE(touches);
    EXPECT_NEAR(r.left, 0.5 - gap / 2, 1e-12);
    EXPECT_NEAR(r.top, 0.25 - gap / 2, 1e-12);
    EXPECT_NEAR(r.right, 1.0 + gap / 2, 1e-12);
    EXPECT_NEAR(r.bottom, 0.5 + gap / 2, 1e-12);
    r = middle->GetBackgroundRect(touches, true);
    EXPECT_NEAR(r.left, 0.5 - gap / 2 - q, 1e-12);
    EXPECT_NEAR(r.bottom, 0.5 + gap / 2 + q, 1e-12);

    // Row 0, column 0 with margins ignored: the box's border rectangle, reported.
    auto corner = labelFor(placeLabel(0, 0, QStringLiteral("C")).Get(), gap);
    corner->SetCellPlace(0, 0, false, true, true);
    corner->SetItemRect(CDRect(0.1, 0.1, 0.4, 0.3));
    r = corner->GetBackgroundRect(touches, false);
    EXPECT_TRUE(touches);
    CDRect border = box->GetBorderRect(false);
    const double width = CZTBoxStyle(box, false).GetBorderWidth();
    border.DeflateRect(width, width);
    EXPECT_DOUBLE_EQ(r.top, border.top);
    EXPECT_DOUBLE_EQ(r.left, border.left);

    // Outside the grid, or merged past the grid's counts: the item and nothing beyond.
    auto above = labelFor(placeLabel(1, 2, QStringLiteral("A")).Get(), gap);
    above->SetCellPlace(0, -3, false, true, true);
    above->SetItemRect(CDRect(0.1, 0.1, 0.4, 0.3));
    r = above->GetBackgroundRect(touches, true);
    EXPECT_FALSE(touches);
    EXPECT_EQ(r, CDRect(0.1, 0.1, 0.4, 0.3));
    auto beyond = labelFor(placeLabel(2, 2, QStringLiteral("B")).Get(), gap);
    beyond->SetCellPlace(7, 9, true, true, true);
    beyond->SetItemRect(CDRect(0.1, 0.1, 0.4, 0.3));
    r = beyond->GetBackgroundRect(touches, false);
    EXPECT_TRUE(std::isfinite(r.left) && std::isfinite(r.bottom));
}

TEST_F(BoxLabels, ALabelPaintsItsBackgroundThenItsTextAndOnlyTheBackgroundWhileEdited)
{
    XPtr<kvxl6::ILSItem> item = placeLabel(1, 1, QStringLiteral("Team &[Chart Name]"));
    {
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::AllMembers);
        fill.m_background.SetType(bkSimple);
        fill.m_background.m_color = 0x00ff00;
        ASSERT_TRUE(item->SetFill(fill));
    }
    auto label = labelFor(item.Get());
    label->SetCellPlace(1, 1, false, true, true);
    {
        // A rectangle without a border, as the user's format edit makes the design's box.
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mShape | CBoxStyle::mBorderStyle);
        look.m_shape = bsRectangle;
        look.m_borderStyle = brNone;
        CDoingScope step(org.project.Get());
        box->GetRecord()->AsDataUnknown()->SetProp(&look);
    }
    label->SetCellBorders(0, 0, 0, 0, false, true);
    bool wrapped = false;
    const CDSize size = label->GetItemSize(wrapped, 0.0, nullptr);
    label->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx, 0.25 + size.cy));
    label->SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1));

    // What the parts draw on their own: the cell style's background, then the text.
    RecordingCanvas expected;
    CViewInfo view;
    bool touches = false;
    CZTBoxStyle cell(item.Get(), label->GetTessarin(), box);
    cell.SetDrawMode(zbdmBackgroundOnly);
    cell.SetIgnoreBorderWidth(true);
    cell.Draw(expected, &view, label->GetBackgroundRect(touches, true), true, false);
    ASSERT_FALSE(touches);
    const QStringList background = expected.log();
    ASSERT_FALSE(background.isEmpty());
    CTextStyle style(0);
    label->GetTextStyle(style);
    CShadowStyle shadow(0);
    label->GetTextShadow(shadow);
    QString text = QStringLiteral("Team &[Chart Name]");
    label->GetLabelText(text);
    RecordingCanvas textAlone;
    for (RecordingCanvas *canvas : {&expected, &textAlone})
        CTextDrawing::DrawTextW(canvas, &view, text,
                                {1.5, 2.25, label->GetTextSize().cx, label->GetTextSize().cy},
                                style, &shadow, false, -1, false, nullptr);

    RecordingCanvas drawn;
    label->Render(&drawn, &view);
    EXPECT_EQ(drawn.log(), expected.log()) << drawn.text().toStdString();
    EXPECT_TRUE(drawn.text().contains(QStringLiteral("Team ")));
    EXPECT_FALSE(drawn.text().contains(QStringLiteral("&[")));

    RecordingCanvas edited;
    label->SetEditMode(true);
    info.SetEditItem(item.Get());
    label->Render(&edited, &view);
    EXPECT_EQ(edited.log(), background) << "the editor shows the text";

    // Without a background of its own the cell paints its text alone; without an item,
    // nothing; without a canvas, nothing either.
    label->SetEditMode(false);
    label->SetCellBorders(0, 0, 0, 0, false, false);
    RecordingCanvas textOnly;
    label->Render(&textOnly, &view);
    EXPECT_EQ(textOnly.log(), textAlone.log());
    CZTLabel orphan(box, nullptr, &info);
    RecordingCanvas none;
    orphan.Render(&none, &view);
    EXPECT_TRUE(none.log().isEmpty());
    label->Render(nullptr, &view);
}

TEST_F(BoxLabels, ABackgroundReachingTheBoxBorderIsClippedToTheBoxOutline)
{
    XPtr<kvxl6::ILSItem> item = placeLabel(0, 0, QStringLiteral("Corner"));
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::AllMembers);
    fill.m_background.SetType(bkSimple);
    fill.m_background.m_color = 0x0000ff;
    ASSERT_TRUE(item->SetFill(fill));
    auto label = labelFor(item.Get());
    label->SetCellPlace(0, 0, false, true, true);
    {
        // A rectangle without a border, as the user's format edit makes the design's box.
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mShape | CBoxStyle::mBorderStyle);
        look.m_shape = bsRectangle;
        look.m_borderStyle = brNone;
        CDoingScope step(org.project.Get());
        box->GetRecord()->AsDataUnknown()->SetProp(&look);
    }
    label->SetCellBorders(0, 0, 0, 0, false, true);
    bool wrapped = false;
    const CDSize size = label->GetItemSize(wrapped, 0.0, nullptr);
    label->SetItemRect(CDRect(0.1, 0.1, 0.1 + size.cx, 0.1 + size.cy));
    label->SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1)); // the box's place
    RecordingCanvas canvas;
    CViewInfo view;
    label->Render(&canvas, &view);
    const QStringList log = canvas.log();
    const auto at = [&](const QString &start) {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].startsWith(start))
                return i;
        return -1;
    };
    const int save = at(QStringLiteral("save")), fillAt = at(QStringLiteral("fill")),
              restore = at(QStringLiteral("restore")), text = at(QStringLiteral("drawText"));
    ASSERT_GE(save, 0) << canvas.text().toStdString();
    ASSERT_GE(fillAt, 1) << canvas.text().toStdString();
    EXPECT_LT(save, fillAt);
    EXPECT_LT(fillAt, restore);
    EXPECT_LT(restore, text) << "the text is drawn after the clip is given back";
    // The box is a rectangle without a border: the outline's inside is its border rectangle.
    const CDRect border = box->GetBorderRect(false);
    const QString clip = QStringLiteral("clip={replace rect[%1,%2 %3x%4]")
                             .arg(RecordingCanvas::formatNumber(border.left),
                                  RecordingCanvas::formatNumber(border.top),
                                  RecordingCanvas::formatNumber(border.Width()),
                                  RecordingCanvas::formatNumber(border.Height()));
    EXPECT_TRUE(log[fillAt - 1].contains(clip)) << log[fillAt - 1].toStdString();
}

TEST_F(BoxLabels, AMergedFieldPairAlignsItsTwoTextsToMeet)
{
    CZTBoxLayoutInfo withBox(box);
    withBox.SizeFromLayout(layout.Get(), CDSize(2, 1));
    XPtr<kvxl6::ILSItem> left = placeLabel(0, 0, QStringLiteral("L"));
    CZTLabel label(box, left.Get(), &withBox);
    const struct
    {
        bool merge;
        bool first;
        bool last;
        std::uint8_t from;
        std::uint8_t to;
    } cases[] = {
        {true, true, false, CTextStyle::alignCenter | 0x18, CTextStyle::alignRight | 0x18},
        {true, false, true, CTextStyle::alignCenter, CTextStyle::alignLeft},
        {true, true, true, CTextStyle::alignCenter, CTextStyle::alignCenter},
        {true, false, false, CTextStyle::alignRight, CTextStyle::alignRight},
        {false, true, false, CTextStyle::alignCenter, CTextStyle::alignCenter},
    };
    for (const auto &c : cases) {
        {
            XPropAuto<CChartStyleProp> style(CChartStyle::mMergeFields);
            style.m_mergeFields = c.merge ? 1 : 0;
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&style);
        }
        ASSERT_EQ(withBox.IsMergeFields(), c.merge);
        label.SetCellPlace(0, 0, false, c.first, c.last);
        CTextStyle text(0);
        text.m_alignment = c.from;
        label.CorrectTextStyle(text);
        EXPECT_EQ(text.m_alignment, c.to);
        CZtImageStyle image(0);
        image.m_alignment = c.from;
        label.CorrectImageStyle(image);
        EXPECT_EQ(image.m_alignment, c.to);
    }
}

/// A label whose shared text step is called as a field's value drawing calls it.
class CTextStep final : public CZTLabel
{
public:
    using CZTLabel::CZTLabel;
    using CZTLabel::DrawCellText;
};

TEST_F(BoxLabels, MarkedSymbolsStayInsideTheTextAndClippedTextBelowTheBoxIsNotDrawn)
{
    XPtr<kvxl6::ILSItem> item = placeLabel(1, 1, QStringLiteral("x"));
    info.SizeFromLayout(layout.Get(), CDSize(2, 1));
    CTextStep step(box, item.Get(), &info);
    step.SetCellPlace(1, 1, false, true, true);
    step.SetItemRect(CDRect(0.1, 0.1, 1.1, 0.4));
    step.SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1));
    CTextStyle style(0);
    step.GetTextStyle(style);
    const CShadowStyle shadow(0);
    CViewInfo view;
    const struct
    {
        int first;
        int count;
        int drawnFirst; ///< -1: nothing marked
        int drawnLength;
    } cases[] = {{1, 2, 1, 2},   {2, 100, 2, 3}, {5, 1, -1, 0}, {9, 4, -1, 0},
                 {-1, 3, -1, 0}, {0, 0, -1, 0},  {0, -2, -1, 0}};
    for (const auto &c : cases) {
        RecordingCanvas drawn, expected;
        CTextStyle used = style;
        step.DrawCellText(&drawn, &view, QStringLiteral(" Hello "), QString(), used, shadow, false,
                          c.first, c.count);
        const CCharRange range{c.drawnFirst, c.drawnLength};
        CTextDrawing::DrawTextW(&expected, &view, QStringLiteral("Hello"), {1.1, 2.1, 1.0, 0.3},
                                style, &shadow, false, -1, false,
                                c.drawnFirst >= 0 ? &range : nullptr);
        EXPECT_EQ(drawn.log(), expected.log()) << c.first << ' ' << c.count;
        EXPECT_EQ(drawn.text().contains(QStringLiteral("fill")), c.drawnFirst >= 0)
            << "a marked range is filled under the text";
    }

    // Clipped to the box's inner bottom: a text starting below it is left out.
    const CDRect inner = box->GetInnerRect(nullptr);
    step.SetDrawInfo(CDPoint(1.0, inner.bottom + 0.5), CDPoint(), CDSize(2, 1));
    RecordingCanvas below, unclipped;
    CTextStyle used = style;
    step.DrawCellText(&below, &view, QStringLiteral("Hello"), QString(), used, shadow, true, -1, 0);
    EXPECT_TRUE(below.log().isEmpty()) << below.text().toStdString();
    step.DrawCellText(&unclipped, &view, QStringLiteral("Hello"), QString(), used, shadow, false,
                      -1, 0);
    EXPECT_FALSE(unclipped.log().isEmpty());
}

} // namespace kvx::test::BoxLabelsTest
