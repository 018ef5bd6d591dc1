// The chart tooltip base over a real view of a generated chart: which tooltip may show for
// what lies under the cursor (a field or label, a hidden comment's mark), that a shown
// tooltip refuses to be prepared again, that its hub registration follows its project, that
// it finds its person's box again after the chart's items change, and that it pops down on a
// change of selection or documents.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/ZTBaseTooltip.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/Editors/ZTCommentEditor.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "Tessarin/tests/BoxContentLayouts.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace kvx::test::BaseTooltipTest {

class CTooltipApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    CZTView *active = nullptr;
};

/// A tooltip of `kind` that sizes itself to a fixed square.
class CSquareTooltip final : public CZTBaseTooltip
{
public:
    explicit CSquareTooltip(int kind)
        : CZTBaseTooltip(kind)
    {}
    void getSizeForRendering(QSize &size, const QSize *limit) override
    {
        size = limit ? limit->boundedTo(QSize(40, 40)) : QSize(40, 40);
    }
};

/// What the chart has under a client point of the view.
struct SHit
{
    CZTElement *element = nullptr;
    int type = -1;
    CZTLabel *label = nullptr;
};

SHit hitAt(CZTView &view, QPoint at)
{
    CDPoint point(at.x(), at.y());
    view.DPtoABS(point);
    CViewInfo info(view);
    CHitTestInfo hit;
    view.GetTessarin()->HitTest(point, hit, &info, nullptr);
    SHit out;
    out.element = hit.GetHitElement();
    if (out.element)
        out.type = hit.GetHitType();
    if (auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo()))
        out.label = record->m_element;
    return out;
}

/// A generated organisation of the application's project shown by its active view.
struct CTooltipChart
{
    CTooltipApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> top;
    std::unique_ptr<CZTView> view;
    std::unique_ptr<boxcontent::CContentLayout> layout;

    CTooltipChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 10);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&top))
            return;
        view = std::make_unique<CZTView>();
        view->resize(800, 600);
        view->show();
        view->OnInitialUpdate();
        view->Init(top.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        app.active = view.get();
    }
    ~CTooltipChart()
    {
        view.reset();
        layout.reset();
        top.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CTooltipChart(const CTooltipChart &) = delete;
    CTooltipChart &operator=(const CTooltipChart &) = delete;

    bool Ready() const { return view != nullptr; }
    CZTBox *BoxOf(CPosition *position) const
    {
        return dynamic_cast<CZTBox *>(
            view->GetTessarin()->Finder().Find(static_cast<XChPosition *>(position), true));
    }
    /// Adds a comment reading `text` to `position` as the user's edits make it, and shows the
    /// chart again.
    bool AddComment(CPosition *position, const QString &text)
    {
        auto *page = dynamic_cast<CChart *>(generator->Charts().front());
        if (!page)
            return false;
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = static_cast<XChPosition *>(position);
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
        view->Init(top.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        return true;
    }
    /// `position` shows a "Staff" label over its surname, sized by its content, as the
    /// user's commands set it; the chart is shown again.
    bool ShowLabelOverSurname(CPosition *position)
    {
        layout = std::make_unique<boxcontent::CContentLayout>(project.Get());
        if (!layout->root)
            return false;
        layout->SetGrid(2, 1);
        const int surname =
            static_cast<int>(generator->Fields().Fields()[COrgFields::surnameField]->GetId());
        if (!layout->Place(0, 0, QStringLiteral("Staff")) || !layout->PlaceField(1, 0, surname))
            return false;
        XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
        shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout->root.Get());
        XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                         CPosLayout::mFixedSize | CPosLayout::mBoxSize);
        sizing.m_options = poAutoWidth | poAutoHeight;
        sizing.m_boxSize = CDSize(0.2, 0.1);
        if (project->ExecuteCommand(XCommand(position, &shown)) != 0 ||
            project->ExecuteCommand(XCommand(position, &sizing)) != 0)
            return false;
        view->Init(top.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        return true;
    }
    /// A client point inside `box` whose hit answers `wanted`; none when no such point shows.
    std::optional<QPoint> PointOn(CZTBox *box, const std::function<bool(const SHit &)> &wanted)
    {
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        const QRect client = view->viewport()->rect();
        for (int y = std::max(int(rect.top), 0); y <= std::min(int(rect.bottom), client.bottom());
             y += 2)
            for (int x = std::max(int(rect.left), 0);
                 x <= std::min(int(rect.right), client.right()); x += 2) {
                const SHit hit = hitAt(*view, QPoint(x, y));
                if (hit.element == box && wanted(hit))
                    return QPoint(x, y);
            }
        return std::nullopt;
    }
    /// Puts the cursor over client point `at` of the view.
    void MoveCursor(QPoint at) { QCursor::setPos(view->viewport()->mapToGlobal(at)); }
};

TEST(BaseTooltip, AHiddenCommentMayShowItsTooltipAShownOrEditedOneMayNot)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    CPosition *person = c.generator->Boxes()[0];
    ASSERT_TRUE(c.AddComment(person, QStringLiteral("Joins in May")));
    CZTBox *box = c.BoxOf(person);
    ASSERT_NE(box, nullptr);
    CZTComment *comment = box->GetComment();
    ASSERT_NE(comment, nullptr);
    comment->ForceHideComment();
    c.view->Invalidate(true);
    const std::optional<QPoint> mark =
        c.PointOn(box, [](const SHit &hit) { return hit.type == int(htCommentMark); });
    ASSERT_TRUE(mark) << "the comment mark is under the mouse";
    c.MoveCursor(*mark);

    CSquareTooltip tooltip(CZTBaseTooltip::tkComment);
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "no project yet";
    tooltip.SetProject(c.project.Get());
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "the tooltip belongs to another box";
    tooltip.SetGroupBox(box);
    EXPECT_TRUE(tooltip.canDisplayToolTip()) << "a hidden comment";
    EXPECT_EQ(tooltip.GetTessarin(), c.view->GetTessarin());
    // Another part of the same box (its hit not the comment mark's): no comment tooltip.
    const std::optional<QPoint> elsewhere =
        c.PointOn(box, [](const SHit &hit) { return hit.type != int(htCommentMark); });
    ASSERT_TRUE(elsewhere);
    c.MoveCursor(*elsewhere);
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "the box away from its comment mark";
    c.MoveCursor(*mark);

    {
        // The comment's text is edited in place.
        CZTCommentEditor editor(comment, c.view.get());
        ASSERT_EQ(c.view->GetEditElem(), comment);
        EXPECT_FALSE(tooltip.canDisplayToolTip()) << "an edited comment";
    }
    EXPECT_TRUE(tooltip.canDisplayToolTip());

    comment->ForceShowComment();
    ASSERT_EQ(hitAt(*c.view, *mark).type, int(htCommentMark)) << "the mark is still hit";
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "a comment the user shows";
    comment->ForceHideComment();
    EXPECT_TRUE(tooltip.canDisplayToolTip());

    tooltip.renderToolTip(nullptr, QRect(0, 0, 40, 40));
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "already shown";
}

TEST(BaseTooltip, ACommentShownByTheChartOrWithoutTextShowsNoTooltip)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    CPosition *person = c.generator->Boxes()[0];
    CPosition *blank = c.generator->Boxes()[1];
    ASSERT_TRUE(c.AddComment(person, QStringLiteral("Joins in May")));
    ASSERT_TRUE(c.AddComment(blank, QString()));
    for (CPosition *position : {person, blank}) {
        CZTBox *box = c.BoxOf(position);
        ASSERT_NE(box, nullptr);
        CZTComment *comment = box->GetComment();
        ASSERT_NE(comment, nullptr);
        const std::optional<QPoint> mark =
            c.PointOn(box, [](const SHit &hit) { return hit.type == int(htCommentMark); });
        ASSERT_TRUE(mark);
        c.MoveCursor(*mark);
        CSquareTooltip tooltip(CZTBaseTooltip::tkComment);
        tooltip.SetProject(c.project.Get());
        tooltip.SetGroupBox(box);
        if (position == person) {
            ASSERT_TRUE(c.view->GetTessarin()->Settings().IsShowComments());
            EXPECT_FALSE(tooltip.canDisplayToolTip()) << "the chart shows its comments";
        } else {
            comment->ForceHideComment();
            EXPECT_FALSE(tooltip.canDisplayToolTip()) << "a comment without text";
        }
    }
}

TEST(BaseTooltip, AFieldTooltipShowsOverALabelOnly)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    ASSERT_TRUE(c.ShowLabelOverSurname(c.generator->Boxes()[0]));
    CZTBox *box = c.BoxOf(c.generator->Boxes()[0]);
    ASSERT_NE(box, nullptr);
    const auto isField = [](const SHit &hit) {
        return hit.label && hit.label->GetType() == zteField;
    };
    const std::optional<QPoint> onLabel = c.PointOn(
        box, [&](const SHit &hit) { return hit.label != nullptr && !isField(hit); });
    const std::optional<QPoint> onField = c.PointOn(box, isField);
    const std::optional<QPoint> offLabel = c.PointOn(
        box, [](const SHit &hit) { return hit.label == nullptr && hit.type == int(htBody); });
    ASSERT_TRUE(onLabel && onField && offLabel);

    CSquareTooltip tooltip(CZTBaseTooltip::tkField);
    tooltip.SetProject(c.project.Get());
    tooltip.SetGroupBox(box);
    c.MoveCursor(*offLabel);
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "a part of the box that is no label";

    // The label is held by its order, the field by the id of its field.
    c.MoveCursor(*onLabel);
    ASSERT_TRUE(tooltip.canDisplayToolTip());
    CZTLabel *label = hitAt(*c.view, *onLabel).label;
    EXPECT_EQ(tooltip.GetLabel(), label) << "the label under the mouse is held";
    EXPECT_EQ(tooltip.GetLabelOrder(), label->GetOrder());
    EXPECT_EQ(tooltip.GetFieldId(), -1);

    c.MoveCursor(*onField);
    ASSERT_TRUE(tooltip.canDisplayToolTip());
    auto *field = dynamic_cast<CZTField *>(hitAt(*c.view, *onField).label);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(tooltip.GetLabel(), field);
    EXPECT_EQ(tooltip.GetFieldId(),
              long(c.generator->Fields().Fields()[COrgFields::surnameField]->GetId()));
    EXPECT_EQ(tooltip.GetLabelOrder(), -1);

    // Outside every box.
    c.MoveCursor(QPoint(c.view->viewport()->width() - 2, c.view->viewport()->height() - 2));
    ASSERT_EQ(hitAt(*c.view, QPoint(c.view->viewport()->width() - 2,
                                    c.view->viewport()->height() - 2))
                  .element,
              nullptr);
    EXPECT_FALSE(tooltip.canDisplayToolTip());

    c.app.active = nullptr;
    c.MoveCursor(*onLabel);
    EXPECT_FALSE(tooltip.canDisplayToolTip()) << "no active view";
}

TEST(BaseTooltip, AShownTooltipRefusesToBePreparedAgainAndKeepsItsOwner)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    CSquareTooltip tooltip(CZTBaseTooltip::tkField);
    QWidget first;
    QWidget second;
    EXPECT_FALSE(tooltip.HasTopLeftPoint());
    tooltip.SetTopLeftPoint(QPoint(3, 4));
    EXPECT_TRUE(tooltip.HasTopLeftPoint());
    QSize offset(5, 5);
    tooltip.GetOffset(offset, QRect(0, 0, 40, 30));
    EXPECT_EQ(offset, QSize(0, 0));

    ASSERT_TRUE(tooltip.InitTooltip(&first));
    EXPECT_FALSE(tooltip.IsShown());
    tooltip.renderToolTip(nullptr, QRect(0, 0, 40, 40));
    ASSERT_TRUE(tooltip.IsShown());
    EXPECT_FALSE(tooltip.InitTooltip(&second));
    EXPECT_EQ(tooltip.GetOwner(), &first);

    tooltip.OnHide();
    EXPECT_TRUE(tooltip.InitTooltip(&second));
    EXPECT_EQ(tooltip.GetOwner(), &second);
}

/// How often `element` is among the application's observers.
long countIn(const CTooltipApp &app, const INotifyElement *element)
{
    const std::vector<INotifyElement *> listed = app.NotifyElements();
    return std::count(listed.begin(), listed.end(), element);
}

TEST(BaseTooltip, ItsHubRegistrationFollowsItsProject)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    CTooltipChart other;
    ASSERT_TRUE(other.Ready());
    const INotifyElement *gone = nullptr;
    {
        CSquareTooltip tooltip(CZTBaseTooltip::tkField);
        gone = &tooltip;
        EXPECT_EQ(countIn(c.app, &tooltip), 0);
        tooltip.SetProject(c.project.Get());
        EXPECT_EQ(c.app.NotifyElements().back(), &tooltip) << "at the tail";
        CSquareTooltip later(CZTBaseTooltip::tkComment);
        later.SetProject(c.project.Get());
        tooltip.SetProject(c.project.Get());
        EXPECT_EQ(countIn(c.app, &tooltip), 1) << "the same project twice joins once";
        EXPECT_EQ(c.app.NotifyElements().back(), &later) << "and keeps its place";

        CSquareTooltip copy(tooltip);
        EXPECT_EQ(copy.GetProject(), static_cast<XProject *>(c.project.Get()));
        EXPECT_EQ(countIn(c.app, &copy), 1) << "a copy joins as its original";

        tooltip.SetProject(other.project.Get());
        EXPECT_EQ(countIn(c.app, &tooltip), 0);
        EXPECT_EQ(countIn(other.app, &tooltip), 1);

        tooltip.SetProject(nullptr);
        EXPECT_EQ(countIn(other.app, &tooltip), 0) << "none leaves the hub";
        EXPECT_EQ(tooltip.GetProject(), nullptr);

        tooltip.SetProject(c.project.Get());
        ASSERT_EQ(countIn(c.app, &tooltip), 1);
    }
    EXPECT_EQ(countIn(c.app, gone), 0) << "a tooltip gone leaves the hub";
}

TEST(BaseTooltip, AfterItsPersonsBoxGoesTheBoxIsCleared)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    // The last box made is a leaf: deleting it takes nothing else with it.
    CPosition *leaf = c.generator->Boxes().back();
    CSquareTooltip tooltip(CZTBaseTooltip::tkComment);
    tooltip.SetProject(c.project.Get());
    tooltip.SetGroupBox(c.BoxOf(leaf));
    ASSERT_NE(tooltip.GetGroupBox(), nullptr);
    EXPECT_EQ(tooltip.GetPosition(), static_cast<XChPosition *>(leaf));

    // The chart is built again with the box still there: the new box is found.
    c.view->Init(c.top.Get());
    c.app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(tooltip.GetGroupBox(), c.BoxOf(leaf));
    EXPECT_EQ(tooltip.GetPosition(), static_cast<XChPosition *>(leaf));

    {
        CDoingScope step(c.project.Get());
        CHierarchyEdit(*c.generator->Hierarchy()).DeleteBoxInCharts(leaf);
    }
    c.view->Init(c.top.Get());
    ASSERT_EQ(c.BoxOf(leaf), nullptr);
    c.app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(tooltip.GetGroupBox(), nullptr);
    EXPECT_EQ(tooltip.GetPosition(), nullptr);
}

TEST(BaseTooltip, ChangesOfSelectionOrDocumentsPopItDown)
{
    CTooltipChart c;
    ASSERT_TRUE(c.Ready());
    CSquareTooltip tooltip(CZTBaseTooltip::tkField);
    tooltip.SetProject(c.project.Get());
    QWidget window;
    tooltip.SetTooltipWindow(&window);

    struct SCase
    {
        const char *change;
        std::function<void()> notify;
        bool popsDownWhenHidden;
    };
    const SCase cases[] = {
        {"selection", [&] { c.app.NotifySelectionChanged(nullptr, c.view.get()); }, false},
        {"document closed", [&] { c.app.NotifyDocumentClosed(c.project.Get()); }, false},
        {"document opened", [&] { c.app.NotifyDocumentOpened(c.project.Get()); }, true},
    };
    for (const SCase &change : cases) {
        window.show();
        tooltip.renderToolTip(nullptr, QRect(0, 0, 40, 40));
        change.notify();
        EXPECT_FALSE(tooltip.IsShown()) << change.change;
        EXPECT_FALSE(window.isVisible()) << change.change;

        // A tooltip already hidden leaves its window alone, but for a document opened.
        window.show();
        change.notify();
        EXPECT_EQ(window.isVisible(), !change.popsDownWhenHidden) << change.change;
    }
}

} // namespace kvx::test::BaseTooltipTest
