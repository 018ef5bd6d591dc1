// Boxes of a generated organisation (whose boxes show their persons' fields in the new
// chart's design) painted on the recording canvas, by render layer: a box paints exactly what
// its style draws on its border rectangle, then what its content layout draws (its fields'
// texts), a box too small on screen is one solid rectangle, layer 1 paints no box, free-form
// boxes wait for layer 2, the shadow pass paints a box's shadow and no text (nothing once the
// box casts none), and a box with a comment gets its red corner after its content; the drill arrows
// of a metafile become links to the sub-charts they lead to and take their lines in points; a box
// is small on a device context at 5 by 5 pixels.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Services/HLinkFactory.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::BoxRenderTest {

using zt::gfx::RecordingCanvas;

class BoxRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.SetChartFactors(); // logical units are screen pixels, as on a view
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox() && node->HasChilds() && node->GetParent() &&
                    node->GetParent()->AsBox())
                    *found = node->AsBox();
            },
            wfHidden, &box);
        ASSERT_NE(box, nullptr);
        // The box's reporting lines to its children are hidden, as the view hides a line:
        // what it paints is its own.
        for (int i = 0; i < box->SegmentCount(); ++i)
            if (XChConnector *line = box->SegmentAt(i)->GetConnector())
                line->SetHidden(true);
        {
            // A green box with a black single border, as a user's format edit gives it.
            XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
            look.m_shape = bsRectangle;
            look.m_background.SetType(bkSimple);
            look.m_background.m_color = 0x00ff00;
            look.m_borderStyle = brSingle;
            look.m_borderColor = 0x000000;
            CDoingScope step(org.project.Get());
            box->GetRecord()->AsDataUnknown()->SetProp(&look);
        }
        {
            // No shadow, as the user's format edit takes the design's away.
            XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
            shadow.m_style = ssNone;
            CDoingScope step(org.project.Get());
            box->GetRecord()->AsDataUnknown()->SetProp(&shadow);
        }
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(2, 1));
    }
    /// The chart stops collapsing branches: the box shows no collapse symbol.
    void noCollapseSymbol()
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mCollapseBranches);
        style.m_collapseBranches = 0;
        CDoingScope step(org.project.Get());
        org.generator->Charts().front()->SetProp(&style);
    }
    /// The log of this box alone painted in `layer`.
    QStringList paintAlone(int layer, double zoom = 1.0)
    {
        RecordingCanvas canvas;
        CViewInfo view(zoom);
        view.SetRenderLayer(layer);
        view.m_renderChildren = false;
        box->Render(&canvas, &view);
        return canvas.log();
    }
    /// What the box's style draws on its border rectangle, as DrawBox sets it up.
    QStringList styleDraws(int layer)
    {
        RecordingCanvas canvas;
        CViewInfo view;
        view.SetRenderLayer(layer);
        CZTBoxStyle style(box, false);
        style.SetShapeAndShadow(box->BoxBorder() == 1);
        style.SetFill(box->BoxIsFilled());
        style.Draw(canvas, &view, box->GetBorderRect(false), true, false);
        return canvas.log();
    }
    /// What the box's content layout (its fields and labels) draws on its own in `layer`.
    QStringList contentDraws(int layer)
    {
        RecordingCanvas canvas;
        CViewInfo view;
        view.SetRenderLayer(layer);
        if (CZTBoxLayoutInfo *content = box->GetBoxLayoutInfo())
            content->Render(&canvas, &view);
        return canvas.log();
    }
    /// The text the box shows in its design's first field (its person's name).
    QString shownName() const
    {
        CPosition *position = CPosition::Of(box->GetRecord());
        XPtr<XChPerson> person;
        if (!position || !position->Record()->GetPerson(&person) || !person)
            return {};
        auto *own = dynamic_cast<CPerson *>(person.Get());
        CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
        XVariant scratch;
        const XVariant *value =
            own ? own->StoredValueForReading(int(name->CDataTNamed::GetId()), scratch) : nullptr;
        return value ? value->GetText() : QString();
    }

    CGeneratedChart org{20, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
};

TEST_F(BoxRender, TheFrameIsWhatTheStyleDrawsOnTheBorderRectangleThenItsContent)
{
    noCollapseSymbol();
    const QStringList frame = styleDraws(zrlConnectorsAndBoxes);
    ASSERT_FALSE(frame.isEmpty());
    const QStringList content = contentDraws(zrlConnectorsAndBoxes);
    const QString name = shownName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(content.join('\n').contains(QStringLiteral("drawText \"%1\"").arg(name)))
        << "the content draws the person's name\n"
        << content.join('\n').toStdString();
    EXPECT_EQ(paintAlone(zrlConnectorsAndBoxes), frame + content);
    EXPECT_EQ(paintAlone(zrlBoxes), frame + contentDraws(zrlBoxes))
        << "no free-form box: its layer is 3";
    EXPECT_EQ(paintAlone(zrlConnectors), QStringList()) << "layer 1 paints no box";
    EXPECT_EQ(paintAlone(zrlFreeFormBoxes), QStringList()) << "free-form boxes only";
    EXPECT_EQ(paintAlone(zrlShadows), QStringList()) << "a box without shadow";
    {
        // With the design's drop shadow back, the shadow pass paints the shadow, and no text.
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = shadow.m_offsetY = 0.05;
        CDoingScope step(org.project.Get());
        box->GetRecord()->AsDataUnknown()->SetProp(&shadow);
    }
    const QStringList shadowPass = paintAlone(zrlShadows);
    EXPECT_FALSE(shadowPass.isEmpty()) << "a box with a shadow";
    EXPECT_FALSE(shadowPass.join('\n').contains(QLatin1String("drawText")))
        << shadowPass.join('\n').toStdString();

    // Without view information the frame is painted too (and the walk enters no child).
    RecordingCanvas bare;
    box->Render(&bare, nullptr);
    EXPECT_EQ(bare.log(), styleDraws(zrlConnectorsAndBoxes));
}

TEST_F(BoxRender, AHighlightedEdgeShowsItsAttachPointsOverTheBox)
{
    noCollapseSymbol();
    const QStringList plain = paintAlone(zrlConnectorsAndBoxes);
    box->HighLightEdge(true);
    const QStringList lit = paintAlone(zrlConnectorsAndBoxes);
    ASSERT_GT(lit.size(), plain.size());
    EXPECT_EQ(lit.mid(0, plain.size()), plain) << "the box first, as it paints unlit";
    const auto squares =
        std::count_if(lit.begin() + plain.size(), lit.end(), [](const QString &line) {
            return line.startsWith(QLatin1String("drawRectangle pen(#ffff0000"));
        });
    EXPECT_EQ(squares, 15) << "three points on each of the five sides";
    EXPECT_EQ(paintAlone(zrlConnectors), QStringList()) << "a layer that paints no box lights none";
    box->HighLightEdge(false);
    EXPECT_EQ(paintAlone(zrlConnectorsAndBoxes), plain);
}

TEST_F(BoxRender, ASmallBoxOnScreenIsOneRectangleInItsFillColour)
{
    noCollapseSymbol();
    box->SetAdjustedSize(CDSize(0.09, 0.05));
    const QStringList log = paintAlone(zrlConnectorsAndBoxes);
    EXPECT_EQ(log,
              QStringList({"state unit=Display scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
                           "fillRectangle solid(#ff00ff00) rect[1,2 0.09x0.05]"}))
        << log.join('\n').toStdString();
    // The shadow pass of a small box paints nothing.
    EXPECT_EQ(paintAlone(zrlShadows), QStringList());
}

TEST_F(BoxRender, ABoxWithACommentGetsItsRedCorner)
{
    noCollapseSymbol();
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(box->HasComment());
    XPtr<CDrawing> comment;
    CChart::NewDrawing request;
    request.out = &comment;
    request.binding = box->GetRecord();
    ASSERT_GE(page->AddDrawing(request), 0);
    {
        const std::int16_t type = CDrawing::typeComment;
        CDoingScope step(org.project.Get());
        comment->SetFieldValue(CDrawing::tagType, &type, 0);
    }
    ASSERT_TRUE(box->HasComment());
    const QStringList log = paintAlone(zrlConnectorsAndBoxes);
    ASSERT_FALSE(log.isEmpty());
    const CDRect mark = box->Rects().GetCommentRect(nullptr);
    const QString corner = QString("fillPolygon solid(#ffff0000) (%1,%2)-(%3,%2)-(%3,%4) z")
                               .arg(mark.left)
                               .arg(mark.top)
                               .arg(mark.right)
                               .arg(mark.bottom);
    EXPECT_EQ(log.back(), corner) << log.join('\n').toStdString();
    const QStringList frame = styleDraws(zrlConnectorsAndBoxes);
    const QStringList content = contentDraws(zrlConnectorsAndBoxes);
    ASSERT_FALSE(content.isEmpty());
    EXPECT_EQ(log.mid(0, frame.size() + content.size()), frame + content)
        << "the frame first, then the box's fields";
    EXPECT_EQ(log.size(), frame.size() + content.size() + 2)
        << "then the canvas's state for the mark, and the mark";

    // No corner where comments are not wanted, in a device-context metafile or in pan mode.
    for (int which = 0; which < 3; ++which) {
        RecordingCanvas canvas;
        CViewInfo view;
        view.m_renderChildren = false;
        view.m_drawComments = which != 0;
        view.m_dcMetafile = which == 1;
        view.SetPanMode(which == 2);
        box->Render(&canvas, &view);
        EXPECT_FALSE(canvas.text().contains("#ffff0000")) << which;
    }
}

TEST_F(BoxRender, TheWalkPaintsEveryBoxOfTheBranchInChartOrder)
{
    // Every box of the branch gets the look; the walk meets them in the tree's order.
    CZTBoxList branch;
    box->GetBranchBoxes(&branch, 0);
    ASSERT_GT(branch.GetCount(), 1);
    std::uint32_t colour = 0x000010;
    std::vector<QString> expectedOrder;
    for (CZTBox *member : branch) {
        if (expectedOrder.size() == 15)
            break; // one red step each
        // Laid out side by side, each half an inch wide.
        member->SetPosition(1 + expectedOrder.size(), 5);
        member->SetAdjustedSize(CDSize(0.5, 0.5));
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRectangle;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = colour;
        look.m_borderStyle = brNone;
        {
            CDoingScope step(org.project.Get());
            member->GetRecord()->AsDataUnknown()->SetProp(&look);
        }
        expectedOrder.push_back(QString("#ff%1").arg(
            QString::number(colour & 0xff, 16).rightJustified(2, '0') + "00" + "00"));
        colour += 0x000010;
    }
    RecordingCanvas canvas;
    CViewInfo view;
    view.SetRenderLayer(zrlConnectorsAndBoxes);
    box->Render(&canvas, &view);
    const QString text = canvas.text();
    qsizetype at = 0;
    for (const QString &fill : expectedOrder) {
        const qsizetype found = text.indexOf(fill, at);
        EXPECT_GE(found, at) << fill.toStdString() << "\n" << text.toStdString();
        at = found < 0 ? at : found;
    }
    // A collapsed box keeps its branch unpainted.
    box->SetCollapsed(true);
    RecordingCanvas collapsed;
    box->Render(&collapsed, &view);
    EXPECT_TRUE(collapsed.text().contains(expectedOrder.front()));
    for (std::size_t i = 1; i < expectedOrder.size(); ++i)
        EXPECT_FALSE(collapsed.text().contains(expectedOrder[i])) << i;
}

TEST_F(BoxRender, DrillArrowsInTheBoxColoursOnTheirSide)
{
    noCollapseSymbol();
    const auto setArrow = [&](std::int32_t orientation, std::int32_t arrow) {
        XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation | CChartStyle::mArrowStyle);
        style.m_orientation = orientation;
        style.m_arrowStyle = arrow;
        {
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&style);
        }
        chart.Outline().OpenLayoutRun();
        chart.Outline().CloseLayoutRun();
    };
    // The arrows come after the frame and the box's fields.
    const auto drillPart = [&](const QStringList &log) {
        return log.mid(styleDraws(zrlConnectorsAndBoxes).size() +
                       contentDraws(zrlConnectorsAndBoxes).size());
    };
    setArrow(coDown, casOutside2); // 0.4 across, 0.11 along
    box->SetDownDrill(true);
    // The button is the drill rectangle less 0.01 inch, in the box's fill with its border's
    // outline; the triangle in the border colour points away from the box.
    QStringList log = drillPart(paintAlone(zrlConnectorsAndBoxes));
    const QStringList down = {
        "state unit=Display scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
        "fillRectangle solid(#ff00ff00) rect[1.81,3.01 0.38x0.09]",
        "drawRectangle pen(#ff000000 w=0.02 join=2) rect[1.81,3.01 0.38x0.09]",
        "fillPolygon solid(#ff000000) (1.92,3.03)-(2.08,3.03)-(2,3.08) z",
    };
    EXPECT_EQ(log, down) << log.join('\n').toStdString();

    // The up drill of a top-down chart sits above the box and points up.
    box->SetDownDrill(false);
    box->SetUpDrill(true);
    log = drillPart(paintAlone(zrlConnectorsAndBoxes));
    const QStringList up = {
        "state unit=Display scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
        "fillRectangle solid(#ff00ff00) rect[1.81,1.9 0.38x0.09]",
        "drawRectangle pen(#ff000000 w=0.02 join=2) rect[1.81,1.9 0.38x0.09]",
        "fillPolygon solid(#ff000000) (1.92,1.97)-(2.08,1.97)-(2,1.92) z",
    };
    EXPECT_EQ(log, up) << log.join('\n').toStdString();

    // A print without the drill buttons shows no arrow, though symbols are shown.
    RecordingCanvas printed;
    CViewInfo print;
    print.m_printing = true;
    print.m_renderChildren = false;
    box->Render(&printed, &print);
    EXPECT_FALSE(printed.text().contains("fillPolygon")) << printed.text().toStdString();

    // Every style draws something of its own beside the frame.
    for (const std::int32_t arrow :
         {casOutside0, casOutside1, casInside3, casInside4, casOutside5}) {
        setArrow(coRight, arrow);
        EXPECT_FALSE(drillPart(paintAlone(zrlConnectorsAndBoxes)).isEmpty()) << arrow;
    }
}

TEST_F(BoxRender, TheCollapseSymbolKeepsItsPixelsInTheSymbolRow)
{
    const auto paintInInches = [&](CViewInfo &view) {
        RecordingCanvas canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        view.m_renderChildren = false;
        box->Render(&canvas, &view);
        return canvas.log();
    };
    ASSERT_TRUE(box->HasChilds());
    CViewInfo screen;
    const QStringList log = paintInInches(screen);
    const CDRect symbol = box->SymbolGeometry().GetSymbolRect(&screen, CZTBox::stCollapse);
    // The symbol's square in pixels, 9 by 9, with a dash across its middle.
    const double x = symbol.left * 96, y = symbol.top * 96;
    const QString square = QString("rect[%1,%2 9x9]").arg(x).arg(y);
    const int at =
        int(log.indexOf("state unit=Pixel scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none")) - 1;
    ASSERT_GE(at, 0) << log.join('\n').toStdString();
    const QString saved = log[at];
    ASSERT_TRUE(saved.startsWith("save #")) << saved.toStdString();
    const QStringList expected = {
        saved,
        "state unit=Pixel scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
        "fillRectangle solid(#ff00ff00) " + square,
        "drawRectangle pen(#ff000000 w=1) " + square,
        QString("drawLine pen(#ff000000 w=1) (%1,%2)-(%3,%2)")
            .arg(x + 9.0 / 4)
            .arg(y + 4.5)
            .arg(x + 9 - 9.0 / 4),
        "restore #" + saved.mid(6),
    };
    EXPECT_EQ(log.mid(at, expected.size()), expected) << log.join('\n').toStdString();

    // Not in print, not in pan mode, not when the chart hides symbols.
    CViewInfo print;
    print.m_printing = true;
    const auto inPixels = [](const QStringList &lines) {
        return lines.join('\n').contains("unit=Pixel");
    };
    EXPECT_FALSE(inPixels(paintInInches(print)));
    CViewInfo pan;
    pan.SetPanMode(true);
    EXPECT_FALSE(inPixels(paintInInches(pan)));
    chart.Attributes().m_enableShowSymbols = false;
    EXPECT_FALSE(inPixels(paintInInches(screen)));
}

TEST_F(BoxRender, ADotReportBoxShowsItsSymbolOrItsSortedList)
{
    noCollapseSymbol();
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    // Three other members of the box's ring, joined through the chart's ring edit.
    std::vector<CZTBox *> others;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &list = *static_cast<std::vector<CZTBox *> *>(data);
            if (node->AsBox() && node->GetParent() && node->GetParent()->AsBox() && list.size() < 4)
                list.push_back(node->AsBox());
        },
        wfHidden, &others);
    others.erase(std::remove(others.begin(), others.end(), box), others.end());
    ASSERT_GE(others.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::int32_t ids[2] = {std::int32_t(box->GetRecord()->GetID()),
                                     std::int32_t(others[i]->GetRecord()->GetID())};
        CDoingScope step(org.project.Get());
        page->SetFieldValue(150, ids, 0);
    }
    ASSERT_TRUE(box->IsDotReport());

    RecordingCanvas canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    CViewInfo view;
    view.m_renderChildren = false;
    box->Render(&canvas, &view);
    const QStringList log = canvas.log();
    const CDRect symbol = box->SymbolGeometry().GetSymbolRect(&view, CZTBox::stDotReport);
    EXPECT_TRUE(log.contains(QString("drawRectangle pen(#ff000000 w=1) rect[%1,%2 13x9]")
                                 .arg(symbol.left * 96)
                                 .arg(symbol.top * 96)))
        << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("fillEllipse solid(#ff000000)").size(), 3) << "three dots";

    // With the list shown as lines: the header, then the superiors' surnames sorted.
    XPropAuto<CChartStyleProp> style(CChartStyle::mDottedReferences |
                                     CChartStyle::mDottedReportType);
    style.m_dottedReportType = CChartStyle::drtAlphabetical;
    style.m_firstDottedReference =
        XPtr<XObj>(static_cast<XChFieldDef *>(org.generator->Fields().Fields()[1]));
    {
        CDoingScope step(org.project.Get());
        page->SetProp(&style);
    }
    box->DotReport().SetDottedLineAreaSize();
    ASSERT_GT(box->GetDottedLineAreaSize().cy, 0);
    QStringList names;
    CZTBoxDottedRing(*box).GetAllDottedPositions(names);
    std::vector<int> order;
    CZTBoxDottedRing::SortStrings(names, order);
    RecordingCanvas listed;
    listed.setPageUnit(zt::gfx::PageUnit::Inch);
    box->Render(&listed, &view);
    const QString text = listed.text();
    EXPECT_EQ(listed.log().filter("fillEllipse").size(), 0) << "no symbol beside a list";
    qsizetype at = text.indexOf("Also reports to:");
    EXPECT_GE(at, 0) << text.toStdString();
    for (const QString &name : names) {
        const qsizetype found = text.indexOf(name, at + 1);
        EXPECT_GT(found, at) << name.toStdString();
        at = std::max(at, found);
    }
    // Each name's marker arrow is 0.025 inch wide; in a metafile it is drawn in points.
    const auto arrows = [](const RecordingCanvas &drawn, const QString &width) {
        return drawn.log().filter(QStringLiteral("drawLine")).filter(width).size();
    };
    EXPECT_EQ(arrows(listed, QStringLiteral("w=0.025")), names.size());
    RecordingCanvas metafile;
    metafile.setPageUnit(zt::gfx::PageUnit::Inch);
    CViewInfo recorded;
    recorded.m_dcMetafile = true;
    recorded.m_renderChildren = false;
    box->Render(&metafile, &recorded);
    EXPECT_EQ(arrows(metafile, QStringLiteral("w=1.8")), names.size());
    EXPECT_EQ(arrows(metafile, QStringLiteral("w=0.025")), 0);
}

/// The links a drawing records, in order.
struct CRecordedLink
{
    std::int64_t subChart;
    CDRect rect;
};
std::vector<CRecordedLink> recordedLinks;

class CRecordingLinkFactory final : public IHLinkFactory
{
public:
    void AddSubChartLink(zt::gfx::Canvas *, std::int64_t subChartId, const CDRect &rect) override
    {
        recordedLinks.push_back({subChartId, rect});
    }
    void AddTitleLink(zt::gfx::Canvas *, const CDRect &) override {}
    void AddContentsLink(zt::gfx::Canvas *, const CDRect &) override {}
    void AddIndexLink(zt::gfx::Canvas *, const CDRect &) override {}
    IXHLink *CreateLink(std::size_t, const std::uint8_t *) override { return nullptr; }
    void AddFieldLink(zt::gfx::Canvas *, XChField *, const CDRect &) override {}
    void Destroy() override { delete this; }
};

IHLinkFactory *makeRecordingLinkFactory()
{
    return new CRecordingLinkFactory;
}

TEST_F(BoxRender, DrillArrowsOfAMetafileLinkToTheSubChartsTheyLeadTo)
{
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(ExactCast<CPosition>(box->GetRecord())->CreateSubChart(&linked, true));
    }
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mArrowStyle | CChartStyle::mDrillLabelType);
        style.m_arrowStyle = casOutside2;
        style.m_drillLabelType = CChartStyle::dltNameThenNumber;
        CDoingScope step(org.project.Get());
        org.generator->Charts().front()->SetProp(&style);
    }
    const std::int64_t down = dynamic_cast<XObject *>(linked.Get())->GetKey64();
    const std::int64_t up = dynamic_cast<XObject *>(org.subChart.Get())->GetKey64();
    CTessarinAttr buttons;
    buttons.m_includeDrillButtons = true;
    CTessarin below(linked.Get(), &buttons);
    below.Init();
    CZTBox *top = below.Finder().FindBox(box->GetRecord()->GetID(), wfHidden)->AsBox();
    ASSERT_NE(top, nullptr);
    // Measured, the box shows the drill into the sub-chart its position links to; as the top
    // box of a linked sub-chart it also drills up.
    top->Layout(nullptr);
    EXPECT_TRUE(top->IsDownDrill());
    top->SetUpDrill(true);
    top->SetPosition(1, 2);
    top->SetAdjustedSize(CDSize(2, 1));
    top->SetDrillLabelHeight(0.2);
    g_fnSetHLinkFactoryMaker(&makeRecordingLinkFactory);

    const struct
    {
        bool metafile;
        bool links;
    } rows[] = {{true, true}, {false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.metafile);
        recordedLinks.clear();
        RecordingCanvas canvas;
        CViewInfo view;
        view.m_dcMetafile = row.metafile;
        view.m_printing = !row.metafile;
        view.m_renderChildren = false;
        top->Render(&canvas, &view);
        if (!row.links) {
            EXPECT_TRUE(recordedLinks.empty()) << "only metafiles record links";
            continue;
        }
        // The drill rectangle and both label lines of each drill, down first.
        CChartStyle style(CChartStyle::AllMembers);
        ASSERT_TRUE(chart_access::GetChartStyle(below.GetXChart()->AsDataUnknown(), style));
        std::vector<CRecordedLink> expected;
        for (const bool isUp : {false, true}) {
            const std::int64_t key = isUp ? up : down;
            expected.push_back(
                {key, below.GetPFDRect(&canvas, top->SymbolGeometry().GetDrillRect(isUp, &view))});
            for (const bool second : {false, true}) {
                const CDRect label =
                    top->SymbolGeometry().GetDrillLabelRect(isUp, &view, style, second);
                ASSERT_FALSE(label.IsEmpty());
                expected.push_back({key, below.GetPFDRect(&canvas, label)});
            }
        }
        ASSERT_EQ(recordedLinks.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(recordedLinks[i].subChart, expected[i].subChart) << i;
            EXPECT_EQ(recordedLinks[i].rect, expected[i].rect) << i;
        }
    }
    g_fnSetHLinkFactoryMaker(nullptr);
}

TEST_F(BoxRender, AMetafileTakesTheDrillLineInPoints)
{
    noCollapseSymbol();
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mArrowStyle | CChartStyle::mOrientation);
        style.m_arrowStyle = casOutside1;
        style.m_orientation = coDown;
        CDoingScope step(org.project.Get());
        org.generator->Charts().front()->SetProp(&style);
    }
    // Metafiles show drill arrows when the chart includes its drill buttons.
    CTessarinAttr buttons;
    buttons.m_includeDrillButtons = true;
    CTessarin output(org.subChart.Get(), &buttons);
    output.Init();
    CZTBox *shown = output.Finder().FindBox(box->GetRecord()->GetID(), wfHidden)->AsBox();
    ASSERT_NE(shown, nullptr);
    shown->SetPosition(1, 2);
    shown->SetAdjustedSize(CDSize(2, 1));
    shown->SetDownDrill(true);
    const auto lineOf = [&](bool metafile) {
        RecordingCanvas canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        view.m_dcMetafile = metafile;
        shown->Painter().DrawDrillArrow(&canvas, &view);
        QStringList lines = canvas.log().filter(QStringLiteral("drawLine"));
        return lines.isEmpty() ? QString() : lines.front();
    };
    // On screen: inches, 0.06 wide from the middle of the bottom edge 0.21 down; in a
    // metafile the same line in points, 4.32 wide.
    const QString screen = lineOf(false);
    EXPECT_TRUE(screen.contains(QStringLiteral("w=0.06"))) << screen.toStdString();
    EXPECT_TRUE(screen.contains(QStringLiteral("(2,3)-(2,3.21)"))) << screen.toStdString();
    const QString metafile = lineOf(true);
    EXPECT_TRUE(metafile.contains(QStringLiteral("w=4.32"))) << metafile.toStdString();
    EXPECT_TRUE(metafile.contains(QStringLiteral("(144,216)-(144,231.12)")))
        << metafile.toStdString();
}

TEST_F(BoxRender, ABoxIsSmallOnADeviceContextAtFiveByFivePixels)
{
    RecordingCanvas canvas;
    zt::gfx::GdiDc dc(canvas);
    CViewInfo screen;
    const struct
    {
        CDSize size;
        bool printing;
        bool metafile;
        bool small;
    } rows[] = {
        // The chart's factors make logical units screen pixels (96 to the inch).
        {{2, 1}, false, false, false},       {{0.05, 0.05}, false, false, true},
        {{0.05, 0.06}, false, false, false}, {{0.05, 0.05}, true, false, false},
        {{0.05, 0.05}, false, true, false},
    };
    for (const auto &row : rows) {
        box->SetAdjustedSize(row.size);
        dc.setPrinting(row.printing);
        CViewInfo view;
        view.m_dcMetafile = row.metafile;
        EXPECT_EQ(box->Rects().IsSmallBox(&dc, &view), row.small)
            << row.size.cx << ' ' << row.size.cy;
    }
    EXPECT_FALSE(box->Rects().IsSmallBox(nullptr, &screen)) << "no device context";
}

} // namespace kvx::test::BoxRenderTest
