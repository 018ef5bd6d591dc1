// What the chart library makes of a generated organisation: in the designed form every box of
// every chart is measured with its layout and a field element for each field it shows (name,
// title and department; a few a picture field beside them), and no box is a bar of no
// content; the bare form's boxes have no layout and no field at all. A branch continued on a
// sub-chart of its own: in the sub-chart's own view the box whose branch it continues stands
// at the top, measured as where its branch starts (its layout, the same field elements, its
// content inside it), above every box of its branch. A title wrapped onto its lines keeps to
// the room of a box of a width of its own (the box cuts a text of one line too wide for it).
// A text that wraps is drawn in the lines it was measured in, at every zoom: the box was
// measured for those lines, and a line more would be drawn over the field below it. The
// wrapping fields of an organisation in the new chart's design (its long titles among them)
// are drawn alone onto a white picture at zooms from 0.6 to three times; the bands of ink from
// each text area's top to two lines below it are the lines its area was measured for. The
// line starts a wrapped text is broken at are those of the measurement, a line break of the
// text's own (a CR LF pair among them) counted where the text has it.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kvx::test::GeneratedDesignDrawingTest {

/// The element type of a field (CZTBoxElement::GetType).
constexpr int fieldElement = 0x40000;

struct SDrawnBox
{
    bool laidOut = false;
    int fields = 0;
    double height = 0;
};

/// Every box of `chart` as the chart library measures it.
std::vector<SDrawnBox> drawnBoxes(CDataUnknown *chart)
{
    std::vector<SDrawnBox> drawn;
    auto *typed = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart));
    XPtr<XChSubChart> subChart;
    if (!typed || !typed->GetChartSubChart(&subChart) || !subChart)
        return drawn;
    CTessarin shown(subChart.Get());
    shown.Init();
    CZTBoxList boxes;
    shown.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        SDrawnBox one;
        one.height = box->GetDrawRect().Height();
        if (CZTBoxLayoutInfo *info = box->GetMainLayoutInfo()) {
            one.laidOut = info->GetXBoxLayout() != nullptr;
            for (CZTBoxElement *element : info->GetElementList())
                one.fields += element->GetType() == fieldElement ? 1 : 0;
        }
        drawn.push_back(one);
    }
    return drawn;
}

TEST(GeneratedDesignDrawing, TheDesignedFormsBoxesAreDrawnWithTheirFieldsAndTheBareFormsWithNone)
{
    constexpr int boxCount = 40;
    const struct
    {
        COrgGenerator::EDesign design;
        bool drawn;
    } forms[] = {{COrgGenerator::EDesign::Bare, false}, {COrgGenerator::EDesign::Default, true}};
    for (const auto &form : forms) {
        SCOPED_TRACE(form.drawn ? "designed" : "bare");
        XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
        project->Attach();
        {
            COrgGenerator generator(*project, boxCount);
            generator.SetDesign(form.design);
            ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
            for (CDataUnknown *chart : generator.Charts()) {
                const std::vector<SDrawnBox> drawn = drawnBoxes(chart);
                ASSERT_EQ(drawn.size(), std::size_t(boxCount));
                int withPicture = 0;
                for (std::size_t at = 0; at < drawn.size(); ++at) {
                    EXPECT_EQ(drawn[at].laidOut, form.drawn) << at;
                    if (!form.drawn) {
                        EXPECT_EQ(drawn[at].fields, 0) << at;
                        continue;
                    }
                    EXPECT_TRUE(drawn[at].fields == 3 || drawn[at].fields == 4)
                        << drawn[at].fields << " fields in box " << at;
                    withPicture += drawn[at].fields == 4 ? 1 : 0;
                    EXPECT_GT(drawn[at].height, 0.4) << "three lines of text: " << at;
                }
                EXPECT_EQ(withPicture, form.drawn ? boxCount / COrgGenerator::pictureEvery : 0);
            }
        }
        project->ClearHistory(true, true);
        project->Detach();
    }
}

struct SMeasured
{
    CPosition *position = nullptr;
    CDRect rect;
    bool laidOut = false;
    int fields = 0;
    CDSize content; ///< the measured size of its layout
};

/// Every box of `subChart` as the chart library measures it.
std::vector<SMeasured> measured(XChSubChart *subChart)
{
    std::vector<SMeasured> out;
    CTessarin shown(subChart);
    shown.Init();
    CZTBoxList boxes;
    shown.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        SMeasured one;
        one.position = dynamic_cast<CPosition *>(box->GetRecord());
        one.rect = box->GetDrawRect();
        if (CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo()) {
            one.laidOut = info->GetXBoxLayout() != nullptr;
            one.content = info->GetSize();
            for (CZTBoxElement *element : info->GetElementList())
                one.fields += element->GetType() == fieldElement ? 1 : 0;
        }
        out.push_back(one);
    }
    return out;
}

const SMeasured *find(const std::vector<SMeasured> &boxes, CPosition *position)
{
    for (const SMeasured &box : boxes)
        if (box.position == position)
            return &box;
    return nullptr;
}

TEST(GeneratedDesignDrawing, TheBoxASubChartContinuesIsMeasuredWithItsFieldsAtTheTop)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    {
        COrgGenerator generator(*project, 40);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetChartCount(1);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
        // The branches below the top box that have boxes of their own: the first three.
        std::vector<CPosition *> branches;
        for (CPosition *box : generator.Boxes())
            if (box != generator.Boxes().front() && box->GetKind() == CPosition::pkSubordinate &&
                !box->Children().empty() && branches.size() < 3)
                branches.push_back(box);
        ASSERT_EQ(branches.size(), 3u);
        std::vector<XPtr<XChSubChart>> continued;
        {
            CDoingScope step(project.Get());
            for (CPosition *box : branches) {
                XPtr<XChSubChart> made;
                ASSERT_TRUE(box->MakeLinkedSubChart(&made) && made);
                continued.push_back(made);
            }
        }
        const std::vector<SMeasured> inMain = measured(main.Get());
        for (std::size_t at = 0; at < branches.size(); ++at) {
            SCOPED_TRACE(at);
            const SMeasured *where = find(inMain, branches[at]);
            ASSERT_NE(where, nullptr) << "the branch's box in the main sub-chart";
            ASSERT_TRUE(where->laidOut);
            const std::vector<SMeasured> own = measured(continued[at].Get());
            const SMeasured *top = find(own, branches[at]);
            ASSERT_NE(top, nullptr) << "the branch's box in its sub-chart";
            EXPECT_TRUE(top->laidOut);
            EXPECT_EQ(top->fields, where->fields);
            EXPECT_GE(top->rect.Width() + 1e-6, top->content.cx) << "its content inside it";
            EXPECT_GE(top->rect.Height() + 1e-6, top->content.cy);
            EXPECT_GT(top->content.cx, 0.0);
            EXPECT_GT(top->content.cy, 0.0);
            EXPECT_GT(own.size(), 1u);
            for (const SMeasured &box : own) {
                if (box.position != branches[at]) {
                    EXPECT_LE(top->rect.bottom, box.rect.top + 1e-6) << "a box below it overlaps";
                }
            }
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
}

TEST(GeneratedDesignDrawing, AWrappedTitleKeepsToTheRoomOfABoxOfAWidthOfItsOwn)
{
    constexpr int boxCount = 60;
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    {
        COrgGenerator generator(*project, boxCount);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetChartCount(1);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
        CTessarin shown(main.Get());
        shown.Init();
        CZTBoxList boxes;
        shown.GetBoxList(&boxes, 0);
        ASSERT_EQ(boxes.GetCount(), boxCount);
        // The boxes of a width of their own (not grown to their content): every such number
        // that shows no picture.
        int fixed = 0;
        for (int number = 1; number <= boxCount; ++number)
            fixed += number % COrgGenerator::fixedSizeEvery == 0 &&
                     number % COrgGenerator::pictureEvery != 0;
        int fixedSeen = 0, wrappedSeen = 0, wholeSeen = 0;
        double fixedWidth = -1.0; // the outer width of the first of them
        for (CZTBox *box : boxes) {
            if (box->IsAutoWidth())
                continue;
            ++fixedSeen;
            const CDRect outer = box->GetRect(false);
            if (fixedWidth < 0)
                fixedWidth = outer.Width();
            EXPECT_NEAR(outer.Width(), fixedWidth, 1e-6) << "one width for all";
            EXPECT_LT(outer.Width(), 2 * COrgDesign::fixedWidth);
            CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
            ASSERT_NE(info, nullptr);
            // The room the box gave its content, and each text measured in it: a wrapped
            // text keeps to it; a text of one line may be wider (the box then cuts it).
            const double room = info->GetRequestedSize().cx;
            bool oneLineFits = true;
            for (CZTBoxElement *element : info->GetElementList()) {
                auto *field = dynamic_cast<CZTField *>(element);
                if (!field || element->GetType() != fieldElement)
                    continue;
                CTextStyle style(0);
                field->GetTextStyle(style);
                bool wrapped = false;
                const double width = field->GetItemSize(wrapped, room, nullptr).cx;
                if (style.m_wordWrap != 0) {
                    ++wrappedSeen;
                    EXPECT_LE(width, room + 1e-6) << "a wrapped text wider than its box's room";
                } else {
                    oneLineFits = oneLineFits && width <= room + 1e-6;
                }
            }
            if (!oneLineFits)
                continue;
            // Every text fits: the box cuts none, each field lies inside it.
            ++wholeSeen;
            EXPECT_FALSE(box->IsTruncated());
            for (CZTBoxElement *element : info->GetElementList()) {
                const CDRect rect = element->GetDrawRect();
                EXPECT_TRUE(rect.left >= outer.left - 1e-6 && rect.right <= outer.right + 1e-6)
                    << "a field at " << rect.left << ".." << rect.right << " in a box of "
                    << outer.left << ".." << outer.right;
            }
        }
        EXPECT_EQ(fixedSeen, fixed);
        EXPECT_EQ(wrappedSeen, fixed) << "each shows a wrapping title";
        EXPECT_GE(wholeSeen, 1) << "a box whose texts all fit";
    }
    project->ClearHistory(true, true);
    project->Detach();
}

struct SWrapped
{
    CZTField *field = nullptr;
    double line = 0;  ///< the height of one line of its style, inches
    double pitch = 0; ///< from a line's top to the next one's
    int order = 0;    ///< among the wrapping fields of its box
};

/// The text area of `field` in the chart (inches), in the cell its box's drawing placed.
CDRect areaOf(CZTField *field)
{
    const CDPoint cell = field->GetCellOrigin();
    const CDPoint at(field->GetTextOrigin().x + cell.x, field->GetTextOrigin().y + cell.y);
    return {at.x, at.y, at.x + field->GetTextSize().cx, at.y + field->GetTextSize().cy};
}

/// The fields of `chart` whose text wraps, with the height of one line of their style.
std::vector<SWrapped> wrappedFields(CTessarin &chart)
{
    std::vector<SWrapped> out;
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
        if (!info)
            continue;
        int order = 0;
        for (CZTBoxElement *element : info->GetElementList()) {
            auto *field = dynamic_cast<CZTField *>(element);
            if (!field || element->GetType() != fieldElement || field->IsPicture())
                continue;
            CTextStyle style(0);
            field->GetTextStyle(style);
            if (style.m_wordWrap == 0 || field->GetFieldValueText(true).isEmpty())
                continue;
            CTextStyle oneLine = style;
            oneLine.m_wordWrap = 0;
            const double line = CTextDrawing::GetTextSize(QStringLiteral("0"), oneLine, 0).cy;
            const double two = CTextDrawing::GetTextSize(QStringLiteral("0\n0"), oneLine, 0).cy;
            out.push_back({field, line, two - line, order++});
        }
    }
    return out;
}

/// Whether `image` has a pixel other than white in the rectangle [left, right) x [top, bottom).
bool inkIn(const QImage &image, int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width());
    bottom = std::min(bottom, image.height());
    for (int y = top; y < bottom; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = left; x < right; ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                return true;
    }
    return false;
}

/// The bands of rows with ink in [left, right) between `top` and `bottom`, each apart from
/// the next by a row without.
/// `last` gets the last row with ink (top - 1 when none).
int inkBands(const QImage &image, int left, int top, int right, int bottom, int &last)
{
    int bands = 0;
    bool inBand = false;
    last = top - 1;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        const bool ink = inkIn(image, left, y, right, y + 1);
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
        last = ink ? y : last;
    }
    return bands;
}

TEST(WrappedTextLines, AWrappedTitleIsDrawnInTheLinesItWasMeasuredInAtEveryZoom)
{
    CGeneratedChart org(30, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().RemoveViewMargins();
    chart.Attributes().m_enableShowSymbols = false;
    const std::vector<SWrapped> wrapped = wrappedFields(chart);
    ASSERT_GE(wrapped.size(), 3u) << "the design wraps its long titles";
    const CDSize size = chart.Geometry().GetSizeWithMargins();
    int passes = 0;
    for (const SWrapped &one : wrapped)
        passes = std::max(passes, one.order + 1);
    int checked = 0;
    // Each pass draws one wrapping field of each box (the next field of a box lies where a
    // line more of the one above it would be drawn).
    for (int pass = 0; pass < passes; ++pass) {
        for (const double zoom : {0.6, 0.8, 1.0, 1.1, 1.25, 2.0, 3.0}) {
            SCOPED_TRACE(zoom);
            QImage image(int(std::ceil(size.cx * 96 * zoom)) + 4,
                         int(std::ceil(size.cy * 96 * zoom)) + 4, QImage::Format_RGB32);
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            image.fill(Qt::white);
            zt::gfx::Matrix device;
            {
                zt::gfx::QtCanvas canvas(image);
                chart.InitGraphics(canvas, nullptr, nullptr);
                canvas.setPageScale(zoom);
                device = canvas.deviceTransform();
                CViewInfo view(1.0);
                // The chart drawn places each field's cell; the fields of this pass alone are
                // drawn again on white.
                chart.Render(&canvas, &view);
                image.fill(Qt::white);
                for (const SWrapped &one : wrapped)
                    if (one.order == pass)
                        one.field->Render(&canvas, &view);
            }
            for (const SWrapped &one : wrapped) {
                if (one.order != pass)
                    continue;
                const CDRect area = areaOf(one.field);
                const zt::gfx::PointF topLeft = device.map({area.left, area.top});
                const zt::gfx::PointF bottomRight = device.map({area.right, area.bottom});
                const double line = one.line * (bottomRight.y - topLeft.y) / area.Height();
                ASSERT_GT(line, 2.0);
                const int left = int(topLeft.x) - 1, right = int(bottomRight.x) + 2;
                // The lines drawn: bands of rows with ink, from the text area's top to two lines
                // below it (where the field below would be).
                // The area holds n lines: n line heights, a leading between each two.
                const int measured =
                    int(std::lround((area.Height() + one.pitch - one.line) / one.pitch));
                int last = 0;
                const int drawn = inkBands(image, left, int(topLeft.y), right,
                                           int(bottomRight.y + 2 * line), last);
                const std::string text = one.field->GetFieldValueText(true).toStdString();
                EXPECT_EQ(drawn, measured)
                    << "lines drawn of \"" << text << "\" in " << area.Width() << " inches";
                // Their ink ends in the area, not over the field below it: a pixel or two of
                // smoothing beyond its bottom's pixel, and a pixel a line, each put on a whole
                // pixel below the one before.
                EXPECT_LE(last, int(bottomRight.y) + 2 + (measured - 1))
                    << "the lines of \"" << text << "\" end at " << last << ", the area at "
                    << bottomRight.y;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(WrappedTextLines, ALineStartsWhereTheMeasurementStartsIt)
{
    CTextStyle style(0);
    style.m_wordWrap = 1;
    style.m_font.lfHeight = 10;
    const QString face = QStringLiteral("Arial");
    for (int at = 0; at < face.size(); ++at)
        style.m_font.lfFaceName[at] = face[at].unicode();
    const QString words = QStringLiteral("Head of customer relations and services");
    const double oneLine = CTextDrawing::GetTextSize(words, style, 100.0).cx;
    int lines = 0;
    const CDSize narrow = CTextDrawing::GetTextSize(words, style, oneLine / 2, &lines);
    ASSERT_GE(lines, 2);
    // Laid out again in the width it was measured to (its widest line's advance, short of
    // the last glyph's overhang): as many lines, each after a blank.
    const std::vector<int> starts = CTextDrawing::GetLineStarts(words, style, narrow.cx);
    EXPECT_EQ(int(starts.size()), lines - 1);
    for (int at : starts) {
        ASSERT_GT(at, 0);
        EXPECT_EQ(words[at - 1], u' ') << at;
    }
    EXPECT_TRUE(CTextDrawing::GetLineStarts(words, style, oneLine + 1.0).empty());
    // A break of the text's own starts a line where the text has it, after a CR LF pair too.
    const QString broken = QStringLiteral("Head\r\nof sales\nand services");
    EXPECT_EQ(CTextDrawing::GetLineStarts(broken, style, 100.0), (std::vector<int>{6, 15}));
    CTextStyle plain = style;
    plain.m_wordWrap = 0;
    EXPECT_TRUE(CTextDrawing::GetLineStarts(words, plain, narrow.cx).empty());
}

} // namespace kvx::test::GeneratedDesignDrawingTest
