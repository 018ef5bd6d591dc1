// The page-setup steps of a layout: the kept page settings, the chart orientation, book mode
// of a publishing run with its header and footer heights, the master-page objects laid out at
// their binding points, and the uniform master-page scale.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "FreeObjectsFixture.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <array>

namespace kvx::test::PageSetupStepsTest {

/// A publishing run with a target, a book-layout option and header and footer texts.
class CBookRun : public IZTPubAdvancedDataInterface
{
public:
    CBookRun() { style.m_font.lfHeight = -16; }
    EIPTarget GetTarget() override { return target; }
    bool IsNoPageBackground() override { return false; }
    double GetSubChartScale(std::int64_t, const CDSize &) override { return 1.0; }
    bool IsBookLayoutOption() override { return bookLayout; }
    QString GetHeaderFooterText(std::int64_t, int slot, int source) override
    {
        return source == 0 ? texts[static_cast<std::size_t>(slot)] : QString();
    }
    bool GetHeaderFooterTextStyle(CTextStyle &out) override
    {
        out = style;
        return true;
    }

    EIPTarget target = iptPrinter;
    bool bookLayout = false;
    std::array<QString, 7> texts;
    CTextStyle style{CTextStyle::AllMembers};
};

class PageSetupSteps : public FreeObjects
{
protected:
    /// The user's page setup of the sub-chart: the page flags and the master-page percentage.
    void pageSetup(std::int32_t flags, std::int32_t masterPercent)
    {
        auto *sub = dynamic_cast<CSubChart *>(org.subChart.Get());
        ASSERT_NE(sub, nullptr);
        CDoingScope step(org.project.Get());
        XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mPrintOptions |
                                            CSubChartStyle::mMasterScale);
        style.m_pageFlags = flags;
        style.m_masterScale = masterPercent;
        sub->SetProp(&style);
    }
    /// The rich text of `text` in the run's style.
    static QString rtf(const QString &text, const CTextStyle &style)
    {
        QString out = text;
        CRichHelper::ConvertTextToRTF(out, style);
        return out;
    }
    /// A text's measured height in inches at `widthPixels`, with the book pages' allowance.
    static double measuredHeight(const CTextStyle &style, const QString &text, int widthPixels)
    {
        zt::platform::Size size{0, 0};
        EXPECT_TRUE(CRichHelper::GetRTFSize(style, text, {widthPixels, 0}, size));
        return size.cy / double(CChartUnits::GetDCResolution().cy) * 1.05;
    }
};

TEST_F(PageSetupSteps, TheKeptSettingsAreMadeOnceAndRemadeOnRequest)
{
    CPageSettings source;
    source.m_scalePercent = 40;
    source.m_pagesAcross = 3;
    // The chart's layout made the kept settings already: they are made afresh here.
    CPageSettings *made = chart.GetPageSettings(true, &source);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_scalePercent, 40) << "made from the source given";
    EXPECT_EQ(made->m_pagesAcross, 3);
    CPageSettings other;
    other.m_scalePercent = 70;
    EXPECT_EQ(chart.GetPageSettings(false, &other), made) << "kept, whatever the source";
    EXPECT_EQ(made->m_scalePercent, 40);
    EXPECT_EQ(chart.GetPageSettingsCache(), made);
    CPageSettings *fresh = chart.GetPageSettings(true, nullptr);
    ASSERT_NE(fresh, nullptr);
    CPageSettings stored;
    ASSERT_TRUE(chart.GetPageSettings(&stored));
    EXPECT_EQ(fresh->m_scalePercent, stored.m_scalePercent) << "from the stored page setup";
    EXPECT_EQ(fresh->m_landscape, stored.m_landscape);
}

TEST_F(PageSetupSteps, TheOrientationIsTheChartStyles)
{
    for (int orientation : {1, 3, 0}) {
        XPtr<XChart> owner(chart.GetXChart());
        auto *data = owner ? owner->AsDataUnknown() : nullptr;
        ASSERT_NE(data, nullptr);
        {
            CDoingScope step(org.project.Get());
            XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation);
            style.m_orientation = orientation;
            data->SetProp(&style);
        }
        chart.Outline().SetChartOrientation();
        EXPECT_EQ(chart.Outline().GetChartOrientation(), orientation);
    }
}

TEST_F(PageSetupSteps, BookModeByTarget)
{
    EXPECT_FALSE(chart.IsBookModeLayout()) << "no publishing run";
    struct Row
    {
        EIPTarget target;
        bool withOption;
        bool withoutOption;
    };
    const Row rows[] = {
        {iptWordProcessor, true, true},
        {iptPresentation, true, true},
        {iptViewerDocument, false, false},
        {iptHtml, false, false},
        {iptOnlineService, false, false},
        {iptPrinter, true, false},
        {iptPdf, true, false},
        {iptMetafile, true, false},
        {iptPicture, true, false},
        {iptNone, true, false},
    };
    for (const Row &row : rows) {
        CBookRun run;
        run.target = row.target;
        CTessarin published(org.subChart.Get(), nullptr, CDataInterfaceHolder(&run));
        run.bookLayout = true;
        EXPECT_EQ(published.IsBookModeLayout(), row.withOption) << int(row.target);
        run.bookLayout = false;
        EXPECT_EQ(published.IsBookModeLayout(), row.withoutOption) << int(row.target);
    }
}

TEST_F(PageSetupSteps, BookHeadersAndFootersAreMeasuredAtTheirShareOfThePageWidth)
{
    CBookRun run;
    run.target = iptPresentation;
    const QString title = rtf(QStringLiteral("Line one\nLine two\nLine three"), run.style);
    const QString centre = rtf(QStringLiteral("A centre header"), run.style);
    const QString left = rtf(QStringLiteral("Left"), run.style);
    const QString footer = rtf(QStringLiteral("A centre footer with a longer text"), run.style);
    struct Row
    {
        const char *why;
        bool withLeftHeader;
    };
    for (const Row &row : {Row{"a centre header alone", false}, Row{"with a left header", true}}) {
        run.texts = {};
        run.texts[0] = title;
        run.texts[2] = centre;
        run.texts[5] = footer;
        if (row.withLeftHeader)
            run.texts[1] = left;
        CTessarin published(org.subChart.Get(), nullptr, CDataInterfaceHolder(&run));
        published.Init();
        published.HeaderFooterLayout();
        CZTPrintInfo *info = published.GetZTPrintInfo(false);
        ASSERT_NE(info, nullptr);
        const double pageWidth = info->GetRealPrintSize().cx; // no page margins on this chart
        const int full = int(pageWidth * CChartUnits::GetDCResolution().cx);
        EXPECT_NEAR(published.GetPbTitleHeight(), measuredHeight(run.style, title, full), 1e-12)
            << row.why;
        const double centreHeight =
            measuredHeight(run.style, centre, row.withLeftHeader ? full / 2 : full);
        const double leftHeight =
            row.withLeftHeader ? measuredHeight(run.style, left, full / 4) : 0.0;
        EXPECT_NEAR(published.GetPbHeaderHeight(), std::max(centreHeight, leftHeight), 1e-12)
            << row.why;
        EXPECT_EQ(published.GetPbFullCenterHeader(), !row.withLeftHeader) << row.why;
        EXPECT_TRUE(published.GetPbFullCenterFooter()) << row.why;
        EXPECT_NEAR(published.GetPbFooterHeight(), measuredHeight(run.style, footer, full), 1e-12);
    }
    // Outside book mode nothing is measured.
    run.target = iptHtml;
    CTessarin web(org.subChart.Get(), nullptr, CDataInterfaceHolder(&run));
    web.HeaderFooterLayout();
    EXPECT_EQ(web.GetPbTitleHeight(), 0.0);
    EXPECT_EQ(web.GetPbHeaderHeight(), 0.0);
    EXPECT_FALSE(web.GetPbFullCenterHeader());
}

TEST_F(PageSetupSteps, MasterPageObjectsAreLaidOutAtTheirBindingPoints)
{
    CDrawing *master = drawing(CDrawing::typeBox, CDRect(1, 1, 2, 2), nullptr, dbRight, dbBottom);
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
        style.m_anchorMode = CDrawing::bindPage;
        master->SetProp(&style);
    }
    chart.Init();
    chart.Geometry().SetSize(CDSize(10, 8));
    ASSERT_EQ(chart.PageState().GetFreeMPObjList().GetCount(), 1);
    CZTFreeObj *object = chart.PageState().GetFreeMPObjList().GetHead();
    // The chart's layout placed the object; its place is cleared to see what MPOLayout does.
    object->SetRect(CDRect());
    chart.MPOLayout(nullptr);
    EXPECT_TRUE(object->GetDrawRect().IsNull()) << "without a publishing run only on request";
    CDRect unused;
    chart.MPOLayout(&unused);
    const CDRect placed = object->GetDrawRect();
    EXPECT_FALSE(placed.IsNull());
    EXPECT_LT(placed.right, 5) << "at the binding point, not at the chart's corner";
    EXPECT_TRUE(object->IsEnableOffset());
    object->Layout();
    EXPECT_GT(object->GetDrawRect().left, placed.left + 5) << "offset on again: near the corner";
    EXPECT_LE(object->GetDrawRect().right, 10 + 1e-9);
}

TEST_F(PageSetupSteps, TheUniformMasterPageScale)
{
    const std::int32_t uniform = CSubChartStyle::pfUniformMasterScale;
    struct Row
    {
        const char *why;
        std::int32_t flags;
        int percent;
        CDSize chartSize; ///< in pages of the print size
        bool uniform;
        double scale;
    };
    const Row rows[] = {
        {"fits as it is", uniform, 50, CDSize(1, 1), true, 0.5},
        {"shrinks to a half", uniform, 50, CDSize(2, 2), true, 1.0},
        {"shrinks to a half across only", uniform, 50, CDSize(2, 1), true, 1.0},
        {"no width", uniform, 50, CDSize(0, 1), true, 0.5},
        {"no height", uniform, 80, CDSize(1, 0), true, 0.8},
        {"adjusted to a scale", uniform | CSubChartStyle::pfScaled, 50, CDSize(2, 2), false, 1.0},
        {"not uniform", 0, 50, CDSize(2, 2), false, 1.0},
    };
    for (const Row &row : rows) {
        pageSetup(row.flags, row.percent);
        CTessarin scaled(org.subChart.Get());
        scaled.Init();
        // The layout made the print information of its page settings and took the scale.
        CZTPrintInfo *info = scaled.GetZTPrintInfo(false);
        ASSERT_NE(info, nullptr);
        const CDSize print = info->GetRealPrintSize();
        scaled.Geometry().SetSize(CDSize(print.cx * row.chartSize.cx, print.cy * row.chartSize.cy));
        info = scaled.GetZTPrintInfo(true);
        if (!(row.flags & CSubChartStyle::pfScaled)) {
            ASSERT_EQ(info->GetPageCount(), 1) << row.why << ": fitted to one page";
        }
        const CDRect placed = scaled.Items().GetTitle(sttRightFooter)->GetMPRect();
        scaled.MPOScale();
        EXPECT_EQ(scaled.IsUniformMPO(), row.uniform) << row.why;
        EXPECT_NEAR(scaled.GetUniformMPOScale(), row.scale, 1e-9) << row.why;
        // The titles are placed again for the master page only at a scale other than 1.
        if (row.uniform && std::fabs(row.scale - 1.0) > 1e-6) {
            EXPECT_NEAR(scaled.Items().GetTitle(sttRightFooter)->GetMPRect().bottom,
                        scaled.Geometry().GetSize().cy / row.scale, 1e-9)
                << row.why;
        } else {
            EXPECT_EQ(scaled.Items().GetTitle(sttRightFooter)->GetMPRect(), placed)
                << row.why << ": where the layout put it";
        }
    }
    // Not for the master page's own layout, nor while master-page objects are left out.
    pageSetup(uniform, 50);
    CTessarinAttr attributes;
    attributes.m_removeMPO = true;
    CTessarin removed(org.subChart.Get(), &attributes);
    removed.GetZTPrintInfo(false);
    removed.MPOScale();
    EXPECT_FALSE(removed.IsUniformMPO());
    CTessarin laying(org.subChart.Get());
    laying.GetZTPrintInfo(false);
    laying.SetLayoutMPMode(true);
    laying.MPOScale();
    EXPECT_FALSE(laying.IsUniformMPO());
    CBookRun run;
    CTessarin published(org.subChart.Get(), nullptr, CDataInterfaceHolder(&run));
    published.GetZTPrintInfo(false);
    published.MPOScale();
    EXPECT_FALSE(published.IsUniformMPO()) << "a publishing run scales its own way";
}

} // namespace kvx::test::PageSetupStepsTest
