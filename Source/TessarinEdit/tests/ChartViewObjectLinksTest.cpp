// Links on free objects: with Ctrl held the mouse shows the link cursor over a text box that
// carries a link and a click follows it; its tooltip gives the link's title (or address).

#include "ChartViewTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtCore/QUrl>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartViewObjectLinksTest {

class CRecordingLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url.toString());
        return true;
    }
    std::vector<QString> opened;
};

struct CLinkedObjects
{
    CShownChartView shown{10};
    std::vector<XPtr<CDrawing>> held;

    /// A free text on the chart page at `rect`, linking to `address` under `title`.
    CDrawing *linkedText(const CDRect &rect, const QString &title, const QString &address)
    {
        auto *page = dynamic_cast<CChart *>(shown.org.generator->Charts().front());
        if (!page)
            return nullptr;
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = shown.org.subChart.Get();
        request.type = CDrawing::typeFreeText;
        if (page->AddDrawing(request) < 0 || !made)
            return nullptr;
        const std::int16_t type = CDrawing::typeFreeText;
        CDoingScope step(shown.org.project.Get());
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(rect);
        XPropAuto<CDrawingStyleProp> link(CDrawingStyle::mValue1 | CDrawingStyle::mValue2);
        link.m_value1.SetText(title);
        link.m_value2.SetText(address);
        made->SetProp(&link);
        held.push_back(made);
        return made.Get();
    }
    CZTFreeObj *objectOf(CDrawing *drawing)
    {
        for (CZTFreeObj *object : shown.view->GetTessarin()->Items().GetFreeObjList())
            if (object->GetXDrawing() == drawing)
                return object;
        return nullptr;
    }
    QPoint centreOf(CZTFreeObj *object)
    {
        IZTEditView &edit = *shown.view;
        const zt::platform::Rect device = edit.ABStoDP(object->GetDrawRect());
        return {int((device.left + device.right) / 2), int((device.top + device.bottom) / 2)};
    }
};

TEST(ChartViewObjectLinks, CtrlShowsTheCursorFollowsTheLinkAndTheTooltipNamesIt)
{
    CLinkedObjects c;
    ASSERT_TRUE(c.shown.org.built);
    CDrawing *titled = c.linkedText(CDRect(0.2, 0.2, 1.2, 0.6), QStringLiteral("Plan"),
                                    QStringLiteral("https://example.org/plan"));
    CDrawing *bare = c.linkedText(CDRect(0.2, 0.8, 1.2, 1.2), QString(),
                                  QStringLiteral("https://example.org/bare"));
    CDrawing *plain = c.linkedText(CDRect(1.5, 0.2, 2.5, 0.6), QStringLiteral("no link"),
                                   QString());
    ASSERT_TRUE(titled && bare && plain);
    CZTView &view = *c.shown.view;
    view.Init(c.shown.org.subChart.Get());
    view.Scrolling().ScrollToPosition({0, 0});
    CZTFreeObj *titledObject = c.objectOf(titled);
    CZTFreeObj *bareObject = c.objectOf(bare);
    CZTFreeObj *plainObject = c.objectOf(plain);
    ASSERT_TRUE(titledObject && bareObject && plainObject);

    const QString follow =
        QStringLiteral(" (CTRL + ") + tessarinString(IDS_TS_CLICK_TO_FOLLOW_LINK) + ")";
    struct Row
    {
        const char *what;
        CZTFreeObj *object;
        QString link;
        QString tooltip;
    };
    const Row rows[] = {
        {"a titled link", titledObject, QStringLiteral("https://example.org/plan"),
         QStringLiteral("Plan") + follow},
        {"a link without a title shows its address", bareObject,
         QStringLiteral("https://example.org/bare"),
         QStringLiteral("https://example.org/bare") + follow},
        {"an object without a link", plainObject, QString(), QString()},
    };
    for (const Row &row : rows) {
        const QPoint at = c.centreOf(row.object);
        const zt::platform::Point point{at.x(), at.y()};
        EXPECT_EQ(view.CursorIdAt(point, false), 0) << row.what;
        EXPECT_EQ(view.CursorIdAt(point, true), row.link.isEmpty() ? 0 : 3276) << row.what;
        QString text;
        view.ResetToolTipCache();
        const int id = view.OnToolHitTest(point, text);
        EXPECT_EQ(text, row.tooltip) << row.what;
        EXPECT_EQ(id == -1, row.tooltip.isEmpty()) << row.what;

        CRecordingLauncher launcher;
        view.Links().SetLinkLauncher(&launcher);
        view.ClearSelection(false, false, false);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        view.Links().SetLinkLauncher(nullptr);
        if (row.link.isEmpty()) {
            EXPECT_TRUE(launcher.opened.empty()) << row.what;
            EXPECT_TRUE(view.GetSelection()->IsSelect(row.object))
                << row.what << ": without a link Ctrl and a click add the object";
        } else {
            EXPECT_EQ(launcher.opened, std::vector<QString>{row.link}) << row.what;
            EXPECT_FALSE(view.GetSelection()->IsSelect(row.object))
                << row.what << ": following the link selects nothing";
        }
    }
}

} // namespace kvx::test::ChartViewObjectLinksTest
