// The comment balloon of a chart view on a designed organisation (its boxes show their
// fields), the view the application's active one and whole on the screen, where the cursor is
// put: whether the balloon may show where the mouse rests (only on the comment mark of a box
// whose comment the chart does not show and whose text is not empty), and the balloon drawn
// as its golden picture keeps it (the picture was drawn by this renderer and looked at; a
// deliberate change of the balloon's look draws it anew).

#include "Common/TestSupport/ImageCompare.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/CommentTooltip.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::CommentTooltipTest {

class CBalloonApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    CZTView *active = nullptr;
};

/// A designed organisation of 8 boxes shown by the application's active extended view.
struct CBalloonChart
{
    CBalloonApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTExtView> view;

    CBalloonChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 8);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view = std::make_unique<CZTExtView>();
        view->move(0, 0);
        view->resize(760, 560);
        view->SetFitOnNavigate(false);
        view->show();
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        app.active = view.get();
        (void)QTest::qWaitForWindowExposed(view.get());
    }
    ~CBalloonChart()
    {
        app.active = nullptr;
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CBalloonChart(const CBalloonChart &) = delete;
    CBalloonChart &operator=(const CBalloonChart &) = delete;

    CPosition *Position(std::size_t at) const { return generator->Boxes()[at]; }
    /// A comment reading `text` on box `at`, made as one step of the project.
    bool AddComment(std::size_t at, const QString &text)
    {
        auto *page = dynamic_cast<CChart *>(generator->Charts().front());
        if (!page)
            return false;
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = static_cast<XChPosition *>(Position(at));
        if (page->AddDrawing(request) < 0 || !made)
            return false;
        {
            CDoingScope step(project.Get());
            const std::int16_t type = CDrawing::typeComment;
            made->SetFieldValue(CDrawing::tagType, &type, 0);
            made->SetRect(CDRect(0, 0, 1.6, 1.3));
            CTextStyle style(0);
            made->GetTextStyle(style);
            QString rtf = text;
            CRichHelper::ConvertTextToRTF(rtf, style);
            XVariant value;
            value.SetText(rtf);
            made->SetValue(value);
        }
        view->Init(subChart.Get());
        return true;
    }
    /// Show Comments on or off, as its command sets it.
    void ShowComments(bool shown)
    {
        {
            CDoingScope step(project.Get());
            XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowComments);
            style.m_showComments = shown ? 1 : 0;
            project->SetProp(&style);
        }
        view->Init(subChart.Get());
    }
    CZTBox *BoxOf(std::size_t at) const
    {
        CTessarin *chart = view->GetTessarin();
        return chart ? dynamic_cast<CZTBox *>(chart->Finder().Find(
                           static_cast<XChPosition *>(Position(at)), true))
                     : nullptr;
    }
    /// The screen point of the middle of `box`'s comment mark.
    QPoint MarkPoint(CZTBox &box) const
    {
        CViewInfo info(*view);
        CDRect mark = box.Rects().GetCommentRect(&info);
        view->ABStoDP(mark);
        return view->viewport()->mapToGlobal(
            QPoint(int((mark.left + mark.right) / 2), int((mark.top + mark.bottom) / 2)));
    }
    /// The screen point of the middle of `box`, away from its comment mark.
    QPoint MiddlePoint(CZTBox &box) const
    {
        CDRect rect = box.GetDrawRect();
        view->ABStoDP(rect);
        return view->viewport()->mapToGlobal(
            QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
    }
};

TEST(CommentTooltip, ShowsOnlyOnTheMarkOfAHiddenCommentWithText)
{
    struct Row
    {
        const char *why;
        std::size_t box;
        bool commentsShown;
        bool onMark;
        bool rendered;
        bool expected;
    } const rows[] = {
        {"hidden comment, the mouse on its mark", 0, false, true, false, true},
        {"hidden comment, the mouse on the box's middle", 0, false, false, false, false},
        {"the chart shows the comment itself", 0, true, true, false, false},
        {"a comment of no text", 1, false, true, false, false},
        {"the balloon is already shown", 0, false, true, true, false},
    };
    CBalloonChart shown;
    ASSERT_TRUE(shown.view);
    ASSERT_TRUE(shown.AddComment(0, QStringLiteral("Joins in May")));
    ASSERT_TRUE(shown.AddComment(1, QString()));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        shown.ShowComments(row.commentsShown);
        CZTBox *box = shown.BoxOf(row.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->HasComment());
        CCommentTooltip balloon;
        balloon.PrepareFor(shown.view->GetTessarin(), box);
        if (row.rendered) {
            ASSERT_TRUE(balloon.InitTooltip(shown.view.get()));
            QImage picture(balloon.Size() + QSize(2, 2), QImage::Format_ARGB32);
            QPainter painter(&picture);
            balloon.renderToolTip(&painter, QRect(QPoint(0, 0), balloon.Size()));
        }
        QCursor::setPos(row.onMark ? shown.MarkPoint(*box) : shown.MiddlePoint(*box));
        EXPECT_EQ(balloon.canDisplayToolTip(), row.expected);
    }
}

TEST(CommentTooltip, TheBalloonMatchesItsGoldenPicture)
{
    CBalloonChart shown;
    ASSERT_TRUE(shown.view);
    ASSERT_TRUE(shown.AddComment(0, QStringLiteral("Joins in May, reports to Ida")));
    shown.ShowComments(false);
    CZTBox *box = shown.BoxOf(0);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(shown.view->ActivateCommentTooltip(box));
    CCommentTooltip *balloon = shown.view->GetTooltipManager()->CommentTooltip();
    ASSERT_NE(balloon, nullptr);
    // The balloon and its shadow on a white page, as the golden picture keeps it.
    const QSize size = balloon->Size();
    QImage picture(size + QSize(2, 2), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        balloon->renderToolTip(&painter, QRect(QPoint(0, 0), size));
    }
    shown.view->HideTooltip();
    QString why;
    EXPECT_TRUE(zt::test::matchesGolden(
        picture, QStringLiteral(ZT_TEST_DATA_DIR "/goldens/comment-tooltip.png"), why))
        << why.toStdString();
}

} // namespace kvx::test::CommentTooltipTest
