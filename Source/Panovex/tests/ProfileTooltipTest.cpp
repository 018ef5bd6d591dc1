// The profile balloons of the chart view: a box whose layout has a label naming a profile (a
// hot spot) shows that profile beside the box once the mouse rests on the label for 500 ms,
// the label highlighted, until a click elsewhere; the manager refuses a second balloon while
// one shows and resets the anchor of the renderer it stops using; the balloon's insets,
// border widths, shadow margins and vertical centring; the HTML balloon reads its template
// once for every box of its profile.

#include "ExtViewTestSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "OrgDesign.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/CommentTooltip.h"
#include "Panovex/ChartView/ProfileTooltip.h"
#include "Panovex/ChartView/ZTBaseTooltip.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Panovex/Profile/HtmlProfileToolTip.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/StandardProfileTooltip.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/HitTestInfo.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::ProfileTooltipTest {

class CTooltipApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    CZTView *active = nullptr;
};

/// A designed organisation shown by an extended chart view, the application's active one;
/// two of its boxes have a label that names `profile` as its hot spot.
struct CHotSpotBoard
{
    CTooltipApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    XPtr<XChProfile> profile;
    std::unique_ptr<CZTExtView> view;
    std::vector<CPosition *> boxes;
    QTemporaryDir folder;

    /// `html`: the profile is an HTML profile of a small page.
    explicit CHotSpotBoard(bool html = false)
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
        if (project->NewProfile(&profile) < 0 || !profile)
            return;
        const int name = int(generator->Fields().Fields()[COrgFields::designedNameField]->GetId());
        const int title =
            int(generator->Fields().Fields()[COrgFields::designedTitleField]->GetId());
        if (html) {
            const QString page = folder.filePath(QStringLiteral("tip.html"));
            zt::test::writeFile(page, "<html><body><p>Tip [@Name@]</p></body></html>");
            XPropAuto<CProfileStyleProp> style(CProfileStyle::mProfileData);
            style.m_profileData.SetText(QUrl::fromLocalFile(page).toString());
            if (project->ExecuteCommand(XCommand(static_cast<XObj *>(profile.Get()), &style)))
                return;
        } else {
            XPtr<XChProfileItem> item;
            if (!profile->AddItem(&item, name, nullptr) || !profile->AddItem(&item, title, nullptr))
                return;
        }
        for (std::size_t at : {std::size_t(1), std::size_t(2)}) {
            CPosition *box = generator->Boxes()[at];
            if (!COrgDesign::GiveHotSpotLabel(*project, *box, static_cast<XObj *>(profile.Get()),
                                              QStringLiteral("Card")))
                return;
            boxes.push_back(box);
        }
        view = std::make_unique<CZTExtView>();
        // Whole on the screen, where the cursor can be put.
        view->move(0, 0);
        view->resize(760, 560);
        view->SetFitOnNavigate(false);
        view->show();
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        app.active = view.get();
        (void)QTest::qWaitForWindowExposed(view.get());
    }
    ~CHotSpotBoard()
    {
        app.active = nullptr;
        view.reset();
        subChart.Release();
        profile.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CHotSpotBoard(const CHotSpotBoard &) = delete;
    CHotSpotBoard &operator=(const CHotSpotBoard &) = delete;

    bool Ready() const { return view && boxes.size() == 2; }
    CZTTooltipManager *Manager() const { return view->GetTooltipManager(); }
    /// The chart's box of `boxes[at]`, found by selecting it as a click does.
    CZTBox *BoxOf(std::size_t at) const
    {
        view->DoSelectPosition(static_cast<XChPosition *>(boxes[at]), false, false);
        return view->GetActiveBox();
    }
    /// The hot-spot label of box `at`; none.
    CZTLabel *HotSpot(std::size_t at) const
    {
        CZTBox *box = BoxOf(at);
        if (!box)
            return nullptr;
        const CZTBoxFields fields(*box);
        for (short order = 0; order < 64; ++order)
            if (CZTLabel *label = fields.GetLabel(order); label && label->GetHotSpotID() != -1)
                return label;
        return nullptr;
    }
    /// The middle of the hot spot of box `at` in the viewport.
    QPoint HotSpotPoint(std::size_t at) const
    {
        CZTLabel *label = HotSpot(at);
        CDRect rect;
        if (!label || !label->GetEditRect(rect))
            return {-1, -1};
        view->ABStoDP(rect);
        return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
    }
    /// The mouse comes to `point` of the viewport.
    void MoveTo(QPoint point)
    {
        QCursor::setPos(view->viewport()->mapToGlobal(point));
        QMouseEvent move(QEvent::MouseMove, QPointF(point),
                         QPointF(view->viewport()->mapToGlobal(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    /// The hit record at `point`, as the view's hover takes it.
    bool HitAt(QPoint point, CHitTestInfo &hit) const
    {
        return CZTBaseTooltip::BoxHitAt(*view, point, hit);
    }
    bool Shown() const { return Manager()->HasWindow() && Manager()->Window()->isVisible(); }
};

TEST(ProfileTooltip, ARestOnAHotSpotOpensTheBalloonUntilAClickElsewhere)
{
    CHotSpotBoard board;
    ASSERT_TRUE(board.Ready());
    const QPoint spot = board.HotSpotPoint(0);
    ASSERT_NE(spot, QPoint(-1, -1)) << "the label names the profile";
    CZTLabel *label = board.HotSpot(0);
    board.MoveTo(spot);
    EXPECT_TRUE(board.Manager()->IsWaiting());
    QTest::qWait(CZTTooltipManager::kInitialDelayMs / 2);
    EXPECT_FALSE(board.Shown()) << "not before the rest's end";
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return board.Shown(); }, 2000));
    EXPECT_EQ(board.Manager()->CurrentSlot(), CZTTooltipManager::slStandardProfile);
    auto *balloon = dynamic_cast<CStandardProfileTooltip *>(board.Manager()->CurrentRenderer());
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return balloon->IsShown(); }));
    EXPECT_EQ(balloon->GetProfile(), board.profile.Get());
    ASSERT_NE(balloon->Content(), nullptr);
    EXPECT_EQ(balloon->Content()->GetRowCount(), 2) << "the profile's two items";
    EXPECT_TRUE(balloon->Content()->isVisible());
    // Each column as wide as its cells' texts (at least fifty pixels), within the widest room.
    CProfileCtl &grid = *balloon->Content();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const QModelIndex at = grid.model()->index(row, column);
            const QVariant font = at.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid.font());
            EXPECT_GE(grid.columnWidth(column),
                      metrics.horizontalAdvance(at.data(Qt::DisplayRole).toString()))
                << row << ' ' << column;
            EXPECT_GE(grid.columnWidth(column), CProfileCtl::kMinFitWidth);
        }
    EXPECT_LE(grid.columnWidth(0) + grid.columnWidth(1), CStandardProfileTooltip::kMaxWidth);
    EXPECT_TRUE(label->IsHighlight()) << "the hovered label";
    // The balloon stands right of the box, its pointer on the left, centred on the anchor.
    const QRect window = board.Manager()->Window()->geometry();
    EXPECT_EQ(balloon->GetPointerSide(), CProfileTooltip::psLeft);
    EXPECT_EQ(window.left(), balloon->GetTopLeftPoint().x());
    EXPECT_LE(window.top(), balloon->GetTopLeftPoint().y());
    EXPECT_GE(window.bottom(), balloon->GetTopLeftPoint().y());

    // Resting on it again keeps it; a click elsewhere closes it and takes the highlight off.
    board.MoveTo(spot + QPoint(1, 0));
    EXPECT_TRUE(board.Shown());
    QTest::mouseClick(board.view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(board.Shown());
    EXPECT_FALSE(balloon->IsShown());
    EXPECT_FALSE(label->IsHighlight());
}

TEST(ProfileTooltip, TheManagerRefusesASecondBalloonAndResetsTheAnchorItStopsUsing)
{
    CHotSpotBoard board;
    ASSERT_TRUE(board.Ready());
    CZTTooltipManager &manager = *board.Manager();
    CHitTestInfo first, second;
    ASSERT_TRUE(board.HitAt(board.HotSpotPoint(0), first));
    ASSERT_TRUE(board.HitAt(board.HotSpotPoint(1), second));
    auto *hit = static_cast<CBoxHitTestInfo *>(first.GetElHitTestInfo());
    auto *other = static_cast<CBoxHitTestInfo *>(second.GetElHitTestInfo());
    ASSERT_NE(hit->GetHotSpotID(), -1);
    EXPECT_FALSE(manager.Init(CZTTooltipManager::ttProfile, board.view.get(), hit, true))
        << "disabled";
    manager.SetTessarin(board.view->GetTessarin());
    manager.SetEnabled(true);
    EXPECT_FALSE(manager.Init(CZTTooltipManager::ttProfile, board.view.get(), nullptr, true));
    ASSERT_TRUE(manager.Init(CZTTooltipManager::ttProfile, board.view.get(), hit, true));
    EXPECT_EQ(manager.GetBox(), board.BoxOf(0));
    manager.SetTopLeftPoint(QPoint(300, 200));
    QCursor::setPos(board.view->viewport()->mapToGlobal(board.HotSpotPoint(0)));
    ASSERT_TRUE(manager.ShowWaitingBalloon());
    EXPECT_FALSE(manager.Init(CZTTooltipManager::ttProfile, board.view.get(), other, true))
        << "a balloon is visible";
    IXToolTipRender *profile = manager.Renderer(CZTTooltipManager::slStandardProfile);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->HasTopLeftPoint());
    manager.HideTooltip();
    EXPECT_FALSE(profile->IsShown());
    // A comment after the profile: the profile renderer's anchor goes.
    manager.Init(CZTTooltipManager::ttComment, board.view.get(), board.BoxOf(1), QRect(), true,
                 QStringLiteral("A comment"));
    EXPECT_EQ(manager.CurrentSlot(), CZTTooltipManager::slComment);
    EXPECT_FALSE(profile->HasTopLeftPoint());
    EXPECT_EQ(profile->GetTopLeftPoint(), QPoint(-1, -1));
}

TEST(ProfileTooltip, TheShownProfileChangedOrDeletedEmptiesTheBalloon)
{
    CHotSpotBoard board;
    ASSERT_TRUE(board.Ready());
    board.MoveTo(board.HotSpotPoint(0));
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return board.Shown(); }, 2000));
    auto *balloon = dynamic_cast<CProfileTooltip *>(board.Manager()->CurrentRenderer());
    ASSERT_NE(balloon, nullptr);
    // Another step's end leaves it as it is; a step that changes the profile (an item more)
    // empties it, as does one that deletes it.
    board.app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(balloon->GetProfile(), board.profile.Get());
    XPtr<XChProfileItem> item;
    ASSERT_TRUE(board.profile->AddItem(&item, -1, nullptr));
    board.app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(balloon->GetProfile(), nullptr) << "an item more";
    board.Manager()->HideTooltip();
    board.MoveTo(board.HotSpotPoint(1));
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return board.Shown(); }, 2000));
    EXPECT_EQ(balloon->GetProfile(), board.profile.Get());
    ASSERT_EQ(board.project->ExecuteCommand(XCommand(static_cast<XObj *>(board.profile.Get()))),
              0);
    board.app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(balloon->GetProfile(), nullptr);
}

TEST(ProfileTooltip, TheBalloonsMeasures)
{
    const std::pair<int, int> insets[] = {{10, 10}, {29, 0}, {30, 0}, {60, 0}, {0, 15}};
    for (const auto &[height, inset] : insets)
        EXPECT_EQ(CProfileTooltip::VerticalInset(height), inset) << height;
    const std::pair<int, int> borders[] = {{8, 6}, {1, 0}, {13, 0}, {2, 1}, {5, 4}, {12, 7}};
    for (const auto &[kind, width] : borders)
        EXPECT_EQ(CProfileTooltip::BorderWidthPx(kind), width) << kind;
    struct SShadow
    {
        int kind, direction, a, b;
        QMargins margins;
    };
    const SShadow shadows[] = {
        {4, 2, 3, 4, QMargins(3, 4, 3, 0)}, {4, 0, 3, 4, QMargins(3, 0, 3, 4)},
        {5, 0, 3, 4, QMargins(6, 8, 6, 8)}, {8, 1, 3, 4, QMargins(3, 4, 3, 4)},
        {1, 0, 3, 4, QMargins(0, 0, 2, 3)}, {1, 2, 3, 4, QMargins(2, 3, 0, 0)},
        {1, 9, 3, 4, QMargins()},
    };
    for (const SShadow &s : shadows)
        EXPECT_EQ(CProfileTooltip::ShadowMargins(s.kind, s.direction, s.a, s.b), s.margins)
            << s.kind << " " << s.direction;
    EXPECT_EQ(CStandardProfileTooltip::CentringOffset(100, 2, 3), -44);
    EXPECT_EQ(CStandardProfileTooltip::CentringOffset(11, 0, 0), 2) << "cut towards zero";

    // The blur averages a 7 by 7 square: one black pixel in white spreads to its neighbours.
    QImage image(9, 9, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(4, 4, Qt::black);
    CProfileTooltip::Blur7(image);
    EXPECT_EQ(image.pixelColor(4, 4).red(), 255 * 48 / 49);
    EXPECT_EQ(image.pixelColor(1, 1).red(), 255 * 24 / 25) << "clipped at the edges";
    EXPECT_EQ(image.pixelColor(0, 0).red(), 255) << "more than 3 away";
}

TEST(ProfileTooltip, TheHtmlBalloonReadsItsTemplateOnceForEveryBoxOfItsProfile)
{
    CHotSpotBoard board(true);
    ASSERT_TRUE(board.Ready());
    ASSERT_EQ(board.profile->GetProfileKind(), ptHtml);
    CHtmlToolTipCtrl *content = nullptr;
    for (std::size_t at : {std::size_t(0), std::size_t(1)}) {
        board.MoveTo(board.HotSpotPoint(at));
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return board.Shown(); }, 3000)) << at;
        auto *balloon = dynamic_cast<CHtmlProfileToolTip *>(board.Manager()->CurrentRenderer());
        ASSERT_NE(balloon, nullptr);
        content = balloon->Content();
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(zt::test::pumpEventsUntil(
            [&] { return content->PageText().contains(QStringLiteral("Tip ")); }));
        QSize offset(7, 7);
        balloon->GetOffset(offset, QRect(0, 0, 200, 80));
        EXPECT_EQ(offset.width(), 0);
        QTest::mouseClick(board.view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(board.Shown());
    }
    EXPECT_EQ(content->TemplateReadings(), 1) << "the second box only rewrites the page";
    XPtr<XChProfile> empty;
    ASSERT_GE(board.project->NewProfile(&empty), 0);
    EXPECT_FALSE(content->ShowProfile(empty.Get())) << "no template";
}

} // namespace kvx::test::ProfileTooltipTest
