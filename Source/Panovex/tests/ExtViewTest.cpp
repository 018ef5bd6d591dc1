// The extended chart view offscreen on a generated chart: its shortcuts driven by QTest keys
// into the find engine (its window's pages, Find Next and Previous selecting the boxes whose
// names hold the text, the probes moving nothing), nothing while
// a pan runs or without a project, the find-by-photo panel getting the view as its selector,
// the comment tooltip of a box placed by its comment mark, the callout asked for no box, the
// tab page container above a view, and the unit of measure of the user's region. The chart is
// in the new chart's design: every box shows its person's name, title and department.

#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "BalloonGeometry.h"
#include "ExtViewTestSupport.h"
#include "Panovex/ChartView/CalloutDlg.h"
#include "Panovex/ChartView/CommentTooltip.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Panovex/Find/FindBaseDlg.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Panovex/Utilities/InternationalOption.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditView.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ExtViewTest {

namespace {

/// The box the view's selection has active; none.
XChPosition *activeBox(CZTExtView &view)
{
    auto *box = dynamic_cast<CZTGroupBox *>(view.GetSelection()->GetActiveElement());
    return box ? box->GetRecord() : nullptr;
}

/// What the find engine shows after a key: its window's title and pages, the find mode.
QString findState(nsFind::FindHolder &holder)
{
    nsFind::CFindBaseDlg *window = holder.Window();
    if (!window)
        return QStringLiteral("no window, mode %1").arg(holder.FindModeProp().Value());
    QString pages;
    for (int mode : {1, 2, 4})
        if (window->Page(mode))
            pages += QString::number(mode);
    return QStringLiteral("%1 [%2] mode %3")
        .arg(holder.TitleProp().Value(), pages)
        .arg(holder.FindModeProp().Value());
}

} // namespace

TEST(ExtView, TheShortcutsReachTheFindEngineAndThePanel)
{
    zt::test::RecordingPrompter prompter;
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CZTExtView &view = *shown.view;
    nsFind::FindHolder &holder = *shown.finder;
    ASSERT_EQ(shown.SetTitle(5, QStringLiteral("Qorvex")), 0);
    ASSERT_EQ(shown.SetTitle(11, QStringLiteral("Qorvex-Lind")), 0);
    holder.GetCommonSettings().SearchType.Set(1);
    holder.FindWhatProp().Set(QStringLiteral("qorvex"));
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presetMode;
        const char *state;
        int active; // the box selected after the key; -1 none
        int photoDialogs;
    } cases[] = {
        {Qt::Key_F, Qt::ControlModifier, 0, "Find [14] mode 1", -1, 0},
        {Qt::Key_F, Qt::ControlModifier, 2, "Find [14] mode 1", -1, 0},
        {Qt::Key_F, Qt::ControlModifier, 4, "Find [14] mode 4", -1, 0},
        // The chart's order holds box 11 before box 5.
        {Qt::Key_G, Qt::ControlModifier, 1, "no window, mode 1", 11, 0},
        {Qt::Key_G, Qt::ControlModifier, 1, "no window, mode 1", 5, 0},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, 1, "no window, mode 1", 11, 0},
        {Qt::Key_E, Qt::ControlModifier, 1, "no window, mode 1", 11, 1},
        {Qt::Key_F, Qt::NoModifier, 1, "no window, mode 1", 11, 0},
        {Qt::Key_G, Qt::ShiftModifier, 1, "no window, mode 1", 11, 0},
        {Qt::Key_K, Qt::ControlModifier, 1, "no window, mode 1", 11, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(QKeySequence(row.key | row.modifiers).toString().toStdString());
        holder.ShowUIProp().Set(false);
        holder.FindModeProp().Set(row.presetMode);
        shown.photo.dialogs = 0;
        QTest::keyClick(&view, row.key, row.modifiers);
        EXPECT_EQ(findState(holder), QString::fromLatin1(row.state));
        if (row.active >= 0) {
            EXPECT_EQ(activeBox(view), shown.Box(row.active));
        }
        EXPECT_EQ(shown.photo.dialogs, row.photoDialogs);
    }
    EXPECT_TRUE(prompter.Prompts().empty()) << "no far end reached";
    holder.ShowUIProp().Set(false);
}

TEST(ExtView, TheDialogEntriesAndTheQueries)
{
    zt::test::RecordingPrompter prompter;
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CZTExtView &view = *shown.view;
    nsFind::FindHolder &holder = *shown.finder;
    holder.FindModeProp().Set(1);
    view.ShowFindDialog(true);
    EXPECT_EQ(findState(holder), QStringLiteral("Find and Replace [124] mode 1"));
    holder.FindModeProp().Set(4);
    holder.ShowUIProp().Set(false);
    view.ShowReplaceDialog();
    EXPECT_EQ(findState(holder), QStringLiteral("Find and Replace [124] mode 2"));
    holder.ShowUIProp().Set(false);
    holder.FindModeProp().Set(1);
    // The queries probe the chart's hits: nothing moves, nothing is asked.
    ASSERT_EQ(shown.SetTitle(7, QStringLiteral("Vrexel")), 0);
    holder.GetCommonSettings().SearchType.Set(1);
    const struct
    {
        const char *what;
        bool next;
        bool previous;
    } cases[] = {{"Vrexel", true, true}, {"Nowhere at all", false, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        holder.FindWhatProp().Set(QString::fromLatin1(row.what));
        view.FindNext(); // collects the text's hits (a missing one says so)
        if (row.next) {
            EXPECT_EQ(activeBox(view), shown.Box(7));
        }
        const std::size_t asked = prompter.Prompts().size();
        EXPECT_EQ(view.isEnableNext(), row.next);
        EXPECT_EQ(view.isEnablePrev(), row.previous);
        EXPECT_EQ(prompter.Prompts().size(), asked);
    }
    EXPECT_EQ(prompter.Prompts().size(), 1u) << "nothing found, once";
}

TEST(ExtView, APanStartedThroughTheViewKeepsTheShortcutsFromTheHolder)
{
    zt::test::RecordingPrompter prompter;
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CZTExtView &view = *shown.view;
    ASSERT_EQ(shown.SetTitle(9, QStringLiteral("Vrexel")), 0);
    shown.finder->GetCommonSettings().SearchType.Set(1);
    shown.finder->FindWhatProp().Set(QStringLiteral("Vrexel"));
    view.ClearSelection(true, true, false);
    const zt::platform::Point grabbed{100, 100};
    view.StartPan(&grabbed, 0);
    ASSERT_TRUE(view.IsPanning());
    QTest::keyClick(&view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(shown.finder->Window(), nullptr);
    EXPECT_EQ(activeBox(view), nullptr);
    EXPECT_EQ(shown.photo.dialogs, 0);
    view.EndPan(&grabbed);
    ASSERT_FALSE(view.IsPanning());
    QTest::keyClick(&view, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(activeBox(view), shown.Box(9));
}

TEST(ExtView, WithoutProjectOrFindHolderTheEntriesDoNothing)
{
    CExtViewChart unheld(20, false, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(unheld.view);
    QTest::keyClick(unheld.view.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(unheld.view.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(unheld.view->isEnableNext());
    EXPECT_EQ(unheld.photo.dialogs, 0) << "no find holder, no find-by-photo";

    CZTExtView bare;
    bare.OnInitialUpdate();
    bare.ShowFindDialog(false);
    bare.ShowReplaceDialog();
    bare.ShowFindByFace();
    bare.FindNext();
    bare.FindPrev();
    EXPECT_FALSE(bare.isEnableNext());
    EXPECT_FALSE(bare.isEnablePrev());
    EXPECT_EQ(bare.getXChartApp(), nullptr);
}

TEST(ExtView, TheFindByPhotoPanelGetsTheViewAsItsSelector)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    EXPECT_EQ(shown.app.getFindByFace(), &shown.photo);
    ASSERT_EQ(shown.photo.selector, static_cast<ISelectAction *>(shown.view.get()));
    EXPECT_EQ(shown.view->getXChartApp(), static_cast<XChartApp *>(&shown.app));

    // A position the panel found, handed to its selector, is selected in the view.
    auto *found = static_cast<XChPosition *>(shown.generator->Boxes()[3]);
    shown.photo.selector->doSelectAction(found);
    CZTBox *active = shown.view->GetSelection()->GetActiveBox();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetRecord(), found);
}

TEST(ExtView, AViewWhoseSelectorIsForbiddenIsNoPanelsSelector)
{
    CExtViewChart shown(10, true, true, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    ASSERT_TRUE(shown.view->GetTessarin()) << "the view shows its chart";
    EXPECT_FALSE(shown.view->IsSelectorAllowed());
    EXPECT_EQ(shown.photo.selector, nullptr);
}

TEST(ExtView, TheSelectionChangeOfTheViewNamesNoPropertyAgent)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    ISelectionChange &change = *shown.view;
    EXPECT_EQ(change.getPropAgent(), nullptr);
    EXPECT_EQ(change.getCnstHelper(), static_cast<IConstantEdit *>(shown.view.get()));
    EXPECT_EQ(change.getXSubchart(), shown.subChart.Get());
    XVariant value;
    value.SetAmount(3.0);
    IConstantEdit &edit = *shown.view;
    EXPECT_EQ(edit.beginEdit(QStringLiteral("Define Constants")), nullptr);
    EXPECT_TRUE(edit.cvtValue(value, xvAmount, 0)) << "the chart view's conversion";
}

/// Adds a comment reading `text` to the position of `box` as the user's edits make it, and
/// shows the chart again.
void addComment(CExtViewChart &shown, CPosition *box, const QString &text)
{
    auto *page = dynamic_cast<CChart *>(shown.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = static_cast<XChPosition *>(box);
    ASSERT_GE(page->AddDrawing(request), 0);
    ASSERT_TRUE(made);
    {
        CDoingScope step(shown.project.Get());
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
    shown.view->Init(shown.subChart.Get());
}

/// The chart stops showing comments (as Show Comments unchecked does): a comment is seen only
/// as its tooltip.
void hideComments(CExtViewChart &shown)
{
    {
        CDoingScope step(shown.project.Get());
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowComments);
        style.m_showComments = 0;
        shown.project->SetProp(&style);
    }
    shown.view->Init(shown.subChart.Get());
}

CZTBox *boxOf(CZTExtView &view, CPosition *position)
{
    CTessarin *chart = view.GetTessarin();
    return chart ? dynamic_cast<CZTBox *>(
                       chart->Finder().Find(static_cast<XChPosition *>(position), true))
                 : nullptr;
}

TEST(ExtView, ACommentShowsAboveTheRightEdgeOfTheCommentMark)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CZTExtView &view = *shown.view;
    CPosition *position = shown.generator->Boxes()[0];
    CZTBox *plain = boxOf(view, position);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(view.ActivateCommentTooltip(plain)) << "no comment yet";
    EXPECT_FALSE(view.GetTooltipManager()->HasWindow());

    addComment(shown, position, QStringLiteral("Joins in May"));
    CZTBox *box = boxOf(view, position);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(view.ActivateCommentTooltip(box)) << "the chart shows the comment itself";
    hideComments(shown);
    box = boxOf(view, position);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(view.ActivateCommentTooltip(box));
    CZTTooltipManager *manager = view.GetTooltipManager();
    ASSERT_TRUE(manager->HasWindow());
    EXPECT_TRUE(manager->Window()->isVisible());
    EXPECT_EQ(manager->Window()->text(), QStringLiteral("Joins in May"));
    EXPECT_EQ(manager->GetType(), CZTTooltipManager::ttComment);

    CViewInfo info(view);
    CDRect mark = box->Rects().GetCommentRect(&info);
    view.ABStoDP(mark);
    const QPoint right =
        view.viewport()->mapToGlobal(QPoint(int(mark.right + 0.5), int(mark.top + 0.5)));
    EXPECT_EQ(manager->Window()->pos(), QPoint(right.x(), right.y() - 10));
    EXPECT_EQ(manager->GetRect().topLeft(),
              view.viewport()->mapToGlobal(QPoint(int(mark.left + 0.5), int(mark.top + 0.5))));

    view.HideTooltip();
    EXPECT_FALSE(manager->Window()->isVisible());
    view.ClearTooltip();
    EXPECT_NE(view.GetTooltipManager(), nullptr);
    EXPECT_FALSE(view.GetTooltipManager()->HasWindow()) << "a new manager, not yet a window";
}

TEST(ExtView, AnEmptyCommentShowsNothing)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CPosition *position = shown.generator->Boxes()[1];
    addComment(shown, position, QString());
    hideComments(shown);
    CZTBox *box = boxOf(*shown.view, position);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->HasComment());
    EXPECT_FALSE(shown.view->ActivateCommentTooltip(box));
    EXPECT_FALSE(shown.view->GetTooltipManager()->HasWindow());
}

TEST(ExtView, TheCommentBalloonIsSizedFromTheTextRectangleWithRoomForItsPointer)
{
    struct Row
    {
        double width, height, perUnitX, perUnitY;
        int margin;
        QSize expected;
    } const rows[] = {
        {100, 40, 1, 1, 2, QSize(114, 44)},
        {1.5, 0.5, 96, 96, 3, QSize(160, 54)},
        {1.0, 1.0, 120, 96, 0, QSize(130, 96)},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CCommentTooltip::BalloonSize(row.width, row.height, row.perUnitX, row.perUnitY,
                                               row.margin),
                  row.expected)
            << row.width << " x " << row.height;
}

TEST(ExtView, TheCommentTooltipDrawsAYellowBalloonWithShadowPointerAndTheRichText)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CPosition *position = shown.generator->Boxes()[0];
    addComment(shown, position, QStringLiteral("Joins in May"));
    hideComments(shown);
    CZTBox *box = boxOf(*shown.view, position);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(shown.view->ActivateCommentTooltip(box));
    CZTTooltipManager *manager = shown.view->GetTooltipManager();
    CCommentTooltip *balloon = manager->CommentTooltip();
    ASSERT_NE(balloon, nullptr) << "the manager keeps one balloon for its comments";
    EXPECT_EQ(balloon->GetKind(), CZTBaseTooltip::tkComment);
    EXPECT_TRUE(balloon->Text().startsWith(QLatin1String("{\\rtf"))) << "the rich text";
    EXPECT_EQ(balloon->VerticalOffset(), 0) << "a top-aligned comment";
    const QSize size = balloon->Size();
    EXPECT_GT(size.width(), CCommentTooltip::kPointerWidth + 2 * balloon->TextMargin());
    EXPECT_EQ(manager->Window()->size(), size + QSize(2, 2)) << "room for the shadow";

    QImage picture(size + QSize(2, 2), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        balloon->renderToolTip(&painter, QRect(QPoint(0, 0), size));
    }
    EXPECT_TRUE(balloon->IsShown()) << "drawing marks it shown";
    EXPECT_FALSE(balloon->InitTooltip(shown.view.get())) << "refused while shown";
    const QColor yellow(0xFF, 0xFF, 0xE0);
    const QPoint corner(size.width() - 3, size.height() - 3);
    EXPECT_EQ(picture.pixelColor(corner), yellow) << "the body";
    EXPECT_EQ(picture.pixelColor(size.width(), size.height()), QColor(Qt::black)) << "shadow";
    EXPECT_EQ(picture.pixelColor(1, 9), QColor(Qt::black)) << "the pointer's tip";
    EXPECT_EQ(picture.pixelColor(2, 2).alpha(), 0) << "outside the balloon and its pointer";
    int dark = 0;
    const QRect text(CCommentTooltip::kPointerWidth + balloon->TextMargin() + 1,
                     balloon->TextMargin() + 1, size.width() / 2, size.height() / 2);
    for (int y = text.top(); y < text.bottom(); ++y)
        for (int x = text.left(); x < text.right(); ++x)
            if (picture.pixelColor(x, y).lightness() < 128)
                ++dark;
    EXPECT_GT(dark, 10) << "the text is drawn inside the margins";
    manager->HideTooltip();
    EXPECT_FALSE(balloon->IsShown());
}

// The golden picture was drawn by this renderer and looked at (and is measured by the
// balloon's rules in CommentBalloonGoldenTest); a deliberate change of the balloon's look
// draws it anew.
TEST(ExtView, TheCommentBalloonMatchesItsGoldenPicture)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CPosition *position = shown.generator->Boxes()[0];
    addComment(shown, position, QStringLiteral("Joins in May, reports to Ida"));
    hideComments(shown);
    CZTBox *box = boxOf(*shown.view, position);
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
    // Measured by the balloon's rules, and the same as the picture once drawn and looked at.
    for (const std::string &fault : balloonFaults(picture))
        ADD_FAILURE() << fault;
    QString why;
    EXPECT_TRUE(zt::test::matchesGolden(
        picture, QStringLiteral(ZT_TEST_DATA_DIR "/goldens/comment-tooltip.png"), why))
        << why.toStdString();
}

TEST(ExtView, TheBalloonsTextMovesDownOnlyForACentredOrBottomAlignedComment)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CPosition *position = shown.generator->Boxes()[0];
    addComment(shown, position, QStringLiteral("Short"));
    hideComments(shown);
    CDrawing *drawing = PositionComment(static_cast<XChPosition *>(position));
    ASSERT_NE(drawing, nullptr);
    struct Row
    {
        const char *why;
        std::uint8_t vertical;
        bool moved;
    } const rows[] = {{"centred", CTextStyle::alignMiddle, true},
                      {"top after centred", CTextStyle::alignTop, false},
                      {"bottom", CTextStyle::alignBottom, true},
                      {"top after bottom", CTextStyle::alignTop, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        {
            CDoingScope step(shown.project.Get());
            XPropAuto<CTextStyleProp> style(CTextStyle::mAlignment);
            style.m_alignment = row.vertical;
            drawing->SetProp(&style);
        }
        shown.view->Init(shown.subChart.Get());
        shown.view->HideTooltip();
        CZTBox *box = boxOf(*shown.view, position);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(shown.view->ActivateCommentTooltip(box));
        CCommentTooltip *balloon = shown.view->GetTooltipManager()->CommentTooltip();
        ASSERT_NE(balloon, nullptr);
        if (row.moved)
            EXPECT_GT(balloon->VerticalOffset(), 0);
        else
            EXPECT_EQ(balloon->VerticalOffset(), 0);
    }
}

TEST(ExtView, TheCalloutOfNoBoxAnswersMinusOneAndShowsNothing)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    EXPECT_EQ(shown.view->GetCalloutOrder(nullptr), -1);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<CCalloutDlg *>(window), nullptr);
}

TEST(ExtView, TheCalloutStandsBesideTheMiddleOfTheBoxsDottedLineSymbol)
{
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    CZTExtView &view = *shown.view;
    view.Scrolling().ScrollToPosition({40, 30});
    CZTBox *box = boxOf(view, shown.generator->Boxes()[1]);
    ASSERT_NE(box, nullptr);
    CCalloutDlg callout(&view, box, {QStringLiteral("Ann Lee")}, nullptr);
    CViewInfo info(view);
    const CDPoint corner = box->SymbolGeometry().GetSymbolPoint(true, CZTBox::stDotReport, &info);
    zt::platform::Point device{int(corner.x + 0.5), int(corner.y + 0.5)};
    view.LPtoDP(device);
    const zt::platform::Size symbol = CZTBoxSymbolGeometry::GetSymbolPixelSize(&info, CZTBox::stDotReport);
    const QRect square(QPoint(device.x - symbol.cx, device.y - symbol.cy),
                       QPoint(device.x, device.y));
    const QPoint middle = view.viewport()->mapToGlobal(
        QPoint((square.left() + device.x) / 2, (square.top() + device.y) / 2));
    EXPECT_EQ(callout.pos(), QPoint(middle.x(), middle.y() - callout.height() / 2));
}

/// The field of the chart through which a box joins another's dotted ring.
constexpr int ringLinkField = 150;

/// What a click on the dotted-line symbol of a box that also reports to another manager
/// selects, while `act` works the callout the click opens; `names` gets the callout's list
/// (empty when no callout opened).
XChPosition *selectedAfterCalloutClick(const std::function<void(CCalloutDlg &)> &act,
                                       QStringList &names, XChPosition *&other)
{
    CExtViewChart shown(30, true, false, COrgGenerator::EDesign::Default);
    if (!shown.view)
        return nullptr;
    auto *page = dynamic_cast<CChart *>(shown.generator->Charts().front());
    auto *a = static_cast<XChPosition *>(shown.generator->Boxes()[2]);
    auto *b = static_cast<XChPosition *>(shown.generator->Boxes()[6]);
    other = b;
    {
        // The chart lists other managers in the view's order; `a` joins `b`'s dotted ring.
        XPropAuto<CChartStyleProp> style(CChartStyle::mDottedReportType);
        style.m_dottedReportType = CChartStyle::drtViewOrder;
        const std::int32_t ids[2] = {std::int32_t(a->GetID()), std::int32_t(b->GetID())};
        CDoingScope step(shown.project.Get());
        page->SetProp(&style);
        page->SetFieldValue(ringLinkField, ids, 0);
    }
    CZTExtView &view = *shown.view;
    view.Init(shown.subChart.Get());
    CZTBox *boxA = boxOf(view, shown.generator->Boxes()[2]);
    if (!boxA || !boxA->IsDotReport())
        return nullptr;
    view.Navigate(boxA, true);
    view.SetActiveElement(boxA, true, false, true, false);
    const CViewInfo unit(1.0);
    IZTEditView &edit = view;
    const zt::platform::Rect mark =
        edit.ABStoDP(boxA->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stDotReport));
    const QPoint at((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2);

    // The callout runs through the prompter, which hands it to the test once it shows.
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *callout = dynamic_cast<CCalloutDlg *>(&dialog)) {
            names = callout->Names();
            act(*callout);
        } else {
            dialog.reject();
        }
    });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    CZTBox *active = view.GetSelection()->GetActiveBox();
    return active ? active->GetRecord() : nullptr;
}

TEST(ExtView, AClickOnTheDottedLineSymbolSelectsTheManagerChosenInTheCallout)
{
    QStringList names;
    XChPosition *other = nullptr;
    XChPosition *selected = selectedAfterCalloutClick(
        [](CCalloutDlg &callout) {
            const QPoint row(callout.TextOrigin().x() + 3,
                             callout.TextOrigin().y() + callout.LineHeight() / 2);
            QTest::mouseClick(&callout, Qt::LeftButton, {}, row);
        },
        names, other);
    ASSERT_EQ(names.size(), 1) << "the click opened the callout of the box's other manager";
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(selected, other) << "the manager of the row clicked is selected";
}

TEST(ExtView, EscapeInTheCalloutOfTheDottedLineSymbolSelectsNoOtherManager)
{
    QStringList names;
    XChPosition *other = nullptr;
    XChPosition *selected = selectedAfterCalloutClick(
        [](CCalloutDlg &callout) { QTest::keyClick(&callout, Qt::Key_Escape); }, names, other);
    ASSERT_EQ(names.size(), 1);
    EXPECT_NE(selected, nullptr) << "the box clicked stays selected";
    EXPECT_NE(selected, other);
}

TEST(ExtView, TheTabPageContainerAboveAView)
{
    nmZTUI::View::CZTTabPageContainer container;
    CZTExtView *made = nullptr;
    container.AddTab(
        [&made](QWidget *parent) {
            made = CZTExtView::CreateObject(parent);
            return made;
        },
        QStringLiteral("A"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CZTExtView::GetParentZTTabWnd(made), &container);
    CZTExtView alone;
    EXPECT_EQ(CZTExtView::GetParentZTTabWnd(&alone), nullptr);
    EXPECT_EQ(CZTExtView::GetParentZTTabWnd(nullptr), nullptr);
}

TEST(ExtView, TheUnitIsTheRegionsMeasurementSystemReadOnce)
{
    CZTExtView view;
    const bool inches = InternationalOption(QStringLiteral("iMeasure")).toInt() != 0;
    EXPECT_EQ(view.IsInchUnit(), inches);
    EXPECT_EQ(CZTExtView::UnitInchState(), inches ? 1 : 0);
    EXPECT_DOUBLE_EQ(view.GetGridNode(), inches ? 0.03125 : 0.03937007874015748);
}

} // namespace kvx::test::ExtViewTest
