// Measuring one box and the passes over a small chart: truncation to the minimum and the
// maximum width, growing to the level's widest, content moved down by its vertical alignment
// and shape, collapsed branches, widths measured before taken again, per-level tables short
// by several levels, names cut to a box of a fixed size and lines of a font of any size, the
// last two in pictures of the chart.

#include "BoxSizingSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::BoxSizingEdgesTest {

using namespace boxsizing;

/// A small chart of sized boxes, built and counted for measuring.
class BoxSizingChart : public ::testing::Test
{
protected:
    void build(int boxes, const std::function<std::uint32_t(int)> &options,
               CDSize least = CDSize(0.2, 0.1), double widest = 0,
               Shape shape = Shape::Organisation)
    {
        // A chart goes before the model it draws.
        boxes_.clear();
        chart.reset();
        sized.reset();
        sized = std::make_unique<CSizedOrganisation>(boxes, shape);
        ASSERT_TRUE(sized->ready);
        prepare();
        ASSERT_TRUE(sized->Apply(options, least, widest));
        chart = std::make_unique<CTessarin>(sized->org.subChart.Get());
        chart->Init();
        // The engine's first pass hands each node its sizing flags and styles.
        CLayoutInfo first;
        nsLayout::PrepareOutline(chart->Outline(), &first);
        boxes_ = boxesOf(*chart);
    }
    virtual void prepare() {}

    /// The first box (in chart order) that is not a co-box and has children as asked.
    CZTBox *pick(bool withChildren, int level = 0)
    {
        for (CZTBox *box : boxes_)
            if (box->GetPositionKind() != zpkCoBox && box->HasChilds() == withChildren &&
                (level == 0 || box->GetLevel() == level))
                return box;
        return nullptr;
    }

    void TearDown() override
    {
        boxes_.clear();
        chart.reset();
    }

    std::unique_ptr<CSizedOrganisation> sized;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes_;
    CLayoutInfo info;
};

TEST_F(BoxSizingChart, FixedSizeBoxesAreTruncatedToTheirMinimumWidthAtLeastATenth)
{
    struct SCase
    {
        double least;
        double expected;
    };
    for (const SCase c : {SCase{0.3, 0.3}, SCase{0.05, 0.1}}) {
        SCOPED_TRACE(c.least);
        build(6, [](int) { return std::uint32_t(poFixedSize); }, CDSize(c.least, 0.1));
        CZTBox *box = pick(false);
        ASSERT_NE(box, nullptr);
        box->Layout(&info);
        EXPECT_TRUE(box->Sizing().IsFixedForLayout());
        EXPECT_TRUE(box->IsTruncated());
        EXPECT_DOUBLE_EQ(box->Sizing().GetFieldsSize().cx, c.expected);
        EXPECT_GT(box->GetBoxLayoutInfo()->GetSize().cx, c.expected) << "the content is wider";
    }
    // A fixed box whose content fits is not truncated.
    build(6, [](int) { return std::uint32_t(poFixedSize); }, CDSize(4.0, 0.1));
    CZTBox *box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
    EXPECT_GE(box->Sizing().GetFieldsSize().cx, 4.0 - 1e-9);
}

TEST_F(BoxSizingChart, TheMaximumWidthCutsTheFieldsOfBoxesOfAFixedWidth)
{
    build(6, [](int) { return 0u; }, CDSize(0.2, 0.1), 0.3);
    CZTBox *box = pick(false);
    box->Layout(&info);
    EXPECT_TRUE(box->IsTruncated());
    EXPECT_DOUBLE_EQ(box->Sizing().GetFieldsSize().cx, 0.3);
    // An automatic width is never cut.
    build(6, [](int) { return std::uint32_t(poAutoWidth); }, CDSize(0.2, 0.1), 0.3);
    box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
    EXPECT_GT(box->Sizing().GetFieldsSize().cx, 0.3);
    // A maximum below the width asked is left alone.
    build(6, [](int) { return 0u; }, CDSize(0.5, 0.1), 0.3);
    box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
}

TEST_F(BoxSizingChart, AnAutoWidthBoxGrowsToItsLevelsWidestAndLaysItsFieldsOutAgain)
{
    build(10, [](int) { return std::uint32_t(poAutoWidth); });
    info.InitAdjustedInfo(chart->GetLevelCount());
    info.SetLayoutStage(ILayoutInfo::lsNone);
    CZTBox *box = pick(false);
    ASSERT_NE(box, nullptr);
    box->Layout(&info);
    const CDSize measured = box->GetAdjustedSize();
    CZTBoxLayoutInfo *content = box->GetBoxLayoutInfo();
    ASSERT_NE(content, nullptr);
    const double first = content->GetRequestedSize().cx;

    struct SCase
    {
        double target;
        bool grows;
    };
    for (const SCase c : {SCase{measured.cx - 0.2, false}, SCase{measured.cx + 1.0, true}}) {
        SCOPED_TRACE(c.target);
        CLayoutInfo level;
        level.InitAdjustedInfo(chart->GetLevelCount());
        level.SetLayoutStage(ILayoutInfo::lsSecond);
        // The widest box of the level is noted through a box of that width.
        box->SetAdjustedSize(CDSize(c.target, measured.cy));
        box->Sizing().NoteSizeIn(level);
        box->SetAdjustedSize(measured);
        box->GetParent()->AutoAdjustSize(&level, false);
        if (c.grows) {
            EXPECT_DOUBLE_EQ(box->GetAdjustedSize().cx, c.target);
            EXPECT_GT(box->GetBoxLayoutInfo()->GetRequestedSize().cx, first + 0.5)
                << "the fields are laid out for the new width";
        } else {
            EXPECT_EQ(box->GetAdjustedSize(), measured);
        }
    }
}

/// The content of sized boxes with the layouts' vertical alignment and a shape.
class BoxSizingRaised : public BoxSizingChart
{
protected:
    void prepare() override
    {
        for (auto &layout : sized->layouts) {
            XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mVerticalAlign);
            style.m_verticalAlign = alignment;
            layout->root->SetProp(&style);
        }
    }
    /// The extra top of `box` raised by `room` over its height.
    double raisedBy(CZTBox *box, double room)
    {
        CLayoutInfo level;
        level.InitAdjustedInfo(chart->GetLevelCount());
        level.SetLevelControlString(box->Sizing().GetLevelIndex());
        box->Layout(&level);
        level.RaiseLevelHeightAt(box->Sizing().GetLevelIndex(), box->GetAdjustedSize().cy + room);
        const double before = box->GetAdjustedSize().cy;
        // Shown symbol rows of the level aside, the box itself has none.
        EXPECT_FALSE(box->SymbolGeometry().IsControlString(true));
        box->GetParent()->AutoAdjustSize(&level, true);
        EXPECT_NEAR(box->GetAdjustedSize().cy, before + room, 1e-9);
        return box->GetBoxLayoutInfo()->GetExtraTop();
    }
    void setShape(CZTBox *box, std::int32_t shape)
    {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
        style.m_shape = shape;
        style.m_outerFigure = 0;
        CDoingScope step(sized->org.project.Get());
        box->GetRecord()->AsDataUnknown()->SetProp(&style);
        ASSERT_EQ(CZTBoxStyle(box, false).m_shape, shape);
    }
    int alignment = 24;
};

TEST_F(BoxSizingRaised, ContentMovesDownByItsVerticalAlignment)
{
    struct SCase
    {
        int alignment;
        std::int32_t shape;
        double offset; ///< for a box raised by 0.5 inch, the symbol row's room left out
    };
    for (const SCase c : {SCase{8, bsRectangle, 0.5}, SCase{24, bsRectangle, 0.25},
                          SCase{0, bsRectangle, 0.0}, SCase{8, bsTriangle, 0.25},
                          SCase{24, bsTriangle, 0.125}, SCase{8, bsCircleInTriangle,
                                                              0.5 / 2.8284271247461903}}) {
        SCOPED_TRACE(testing::Message() << c.alignment << " " << c.shape);
        alignment = c.alignment;
        build(6, [](int) { return std::uint32_t(poAutoHeight); });
        CZTBox *box = pick(false);
        ASSERT_NE(box, nullptr);
        setShape(box, c.shape);
        const double symbol = box->GetControlStringSize(true);
        // The level shows a symbol row that this box has not: that room is not moved over.
        const double room = 0.5 + symbol;
        EXPECT_NEAR(raisedBy(box, room), c.offset, 1e-9);
    }
}

TEST_F(BoxSizingRaised, ABoxAtItsLevelsHeightKeepsItsContentAtTheTop)
{
    build(6, [](int) { return std::uint32_t(poAutoHeight); });
    CZTBox *box = pick(false);
    CLayoutInfo level;
    level.InitAdjustedInfo(chart->GetLevelCount());
    box->Layout(&level);
    box->GetBoxLayoutInfo()->SetExtraTop(0.3);
    box->GetParent()->AutoAdjustSize(&level, true);
    EXPECT_EQ(box->GetBoxLayoutInfo()->GetExtraTop(), 0.0);
}

TEST_F(BoxSizingChart, CollapsedBoxesAreLaidOutButTheirBranchesAreNotWalked)
{
    build(12, [](int) { return std::uint32_t(poAutoWidth | poAutoHeight); });
    CZTBox *manager = pick(true, 2);
    ASSERT_NE(manager, nullptr);
    manager->SetCollapsed(true);
    ASSERT_TRUE(manager->IsCollapsed());
    // A chart made now meets the branch collapsed from its first layout on.
    XChPosition *collapsed = manager->GetRecord();
    boxes_.clear();
    chart = std::make_unique<CTessarin>(sized->org.subChart.Get());
    chart->Init();
    boxes_ = boxesOf(*chart);
    manager = nullptr;
    for (CZTBox *box : boxes_)
        if (box->GetRecord() == collapsed)
            manager = box;
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsCollapsed());
    std::vector<CZTBox *> below;
    for (CZTBox *box : boxes_)
        if (box != manager && !box->IsVisible())
            below.push_back(box);
    ASSERT_FALSE(below.empty());
    measureChart(*chart, info);
    EXPECT_TRUE(manager->IsLaidOut());
    for (CZTBox *box : below) {
        EXPECT_FALSE(box->IsLaidOut());
        EXPECT_EQ(box->GetBoxLayoutInfo(), nullptr);
    }
    int count = 0;
    int levels = 0;
    const int counted = chart->GetRootGroupBox()->CountChildsBox(levels, true, 0);
    for (CZTBox *box : boxes_)
        count += box->IsVisible() ? 1 : 0;
    EXPECT_EQ(counted, count) << "the collapsed box counts, its branch not";
    int all = 0;
    EXPECT_EQ(chart->GetRootGroupBox()->CountChildsBox(all, false, 0),
              static_cast<int>(boxes_.size()));
}

TEST_F(BoxSizingChart, TheChartsLayoutCountsItsLevelsWithoutWalkingIntoCollapsedBoxes)
{
    build(40, [](int) { return std::uint32_t(poAutoWidth | poAutoHeight); });
    // The box with the most children of its level, alone in having that many, collapsed: a
    // count that walked into it would take its children into its level's largest branch.
    CZTBox *widest = nullptr;
    for (int level = 2; level < 6 && !widest; ++level) {
        int most = 0;
        int holders = 0;
        for (CZTBox *box : boxes_) {
            if (box->GetLevel() != level || box->GetPositionKind() == zpkCoBox)
                continue;
            if (box->CountChildren() > most) {
                most = box->CountChildren();
                holders = 1;
                widest = box;
            } else if (box->CountChildren() == most) {
                ++holders;
            }
        }
        if (holders != 1 || most == 0)
            widest = nullptr;
    }
    ASSERT_NE(widest, nullptr);
    widest->SetCollapsed(true);
    XChPosition *collapsed = widest->GetRecord();
    boxes_.clear();
    chart = std::make_unique<CTessarin>(sized->org.subChart.Get());
    chart->Init();
    boxes_ = boxesOf(*chart);
    widest = nullptr;
    for (CZTBox *box : boxes_)
        if (box->GetRecord() == collapsed)
            widest = box;
    ASSERT_NE(widest, nullptr);
    ASSERT_TRUE(widest->IsCollapsed());

    // The chart's first layout ran as it was made.
    std::vector<int> largest, leaves;
    int levels = 0;
    reference::countChildsBox(chart->GetRootGroupBox(), largest, leaves, levels, 0);
    CChartLevelTables &tables = chart->Outline().LevelTables();
    EXPECT_EQ(tables.GetVisibleLevels(), levels);
    EXPECT_EQ(tables.LargestBranchTable(), largest);
    EXPECT_EQ(tables.LeafCountTable(), leaves);
    EXPECT_LT(tables.GetMaxContoures(widest->GetLevel()), widest->CountChildren())
        << "the collapsed box's children are not its level's";
}

TEST_F(BoxSizingChart, AWidthMeasuredBeforeTakesItsLayoutAgain)
{
    build(6, [](int) { return 0u; });
    CZTBox *box = pick(false);
    // A request for box widths may take measured layouts again.
    info.m_scopeMask = CLayoutInfo::scUniformSizes;
    info.m_clearBoxElements = false;
    CDSize narrow(1.5, 0), wide(3.0, 0), again(1.5, 0);
    // The chart's layout measured the box already: it starts again without layouts.
    box->ForceFieldsLayout();
    box->FieldsLayout(&info, narrow, nullptr, nullptr);
    CZTBoxLayoutInfo *first = box->GetMainLayoutInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), first);
    box->FieldsLayout(&info, wide, nullptr, nullptr);
    CZTBoxLayoutInfo *second = box->GetMainLayoutInfo();
    EXPECT_NE(second, first);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), first) << "the narrow one stays as the alternate";
    EXPECT_EQ(box->GetBoxLayoutInfo(), second);
    const CDSize wideFields = box->Sizing().GetFieldsSize();
    box->FieldsLayout(&info, again, nullptr, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), first) << "taken again, not measured";
    EXPECT_EQ(box->GetMainLayoutInfo(), second);
    EXPECT_NEAR(box->Sizing().GetFieldsSize().cx, std::max(first->GetSize().cx, 0.0), 1e-12);
    CDSize wideAgain(3.0, 0);
    box->FieldsLayout(&info, wideAgain, nullptr, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), second);
    EXPECT_EQ(box->Sizing().GetFieldsSize().cx, wideFields.cx);
    // The chart's release of model layouts reaches both layouts the box keeps, which stay.
    ASSERT_NE(first->GetXBoxLayout(), nullptr);
    ASSERT_NE(second->GetXBoxLayout(), nullptr);
    box->FieldsLayouts().ReleaseBoxLayoutInfo();
    EXPECT_EQ(first->GetXBoxLayout(), nullptr);
    EXPECT_EQ(second->GetXBoxLayout(), nullptr);
    EXPECT_EQ(box->GetMainLayoutInfo(), second);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), first);
    // A request that clears the elements measures anew.
    info.m_clearBoxElements = true;
    box->ForceFieldsLayout();
    CDSize fresh(1.5, 0);
    box->FieldsLayout(&info, fresh, nullptr, nullptr);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), nullptr);
    EXPECT_NE(box->GetMainLayoutInfo(), nullptr);
}

TEST_F(BoxSizingChart, PerLevelTablesMoreThanOneShortGrowToTheLevelWritten)
{
    build(8, [](int) { return 0u; }, CDSize(0.2, 0.1), 0, Shape::Chain);
    CZTBox *deep = nullptr;
    for (CZTBox *box : boxes_)
        if (box->GetLevel() == 5)
            deep = box;
    ASSERT_NE(deep, nullptr);
    chart->Outline().LevelTables().LargestBranchTable().clear();
    chart->Outline().LevelTables().LeafCountTable().clear();
    int levels = 0;
    // Counted from level 5 with empty tables: five entries short.
    const int counted = deep->CountChildsBox(levels, true, 5);
    std::vector<int> largest, leaves;
    int refLevels = 0;
    EXPECT_EQ(counted, reference::countChildsBox(deep, largest, leaves, refLevels, 5));
    EXPECT_EQ(chart->Outline().LevelTables().LargestBranchTable(), largest);
    EXPECT_EQ(chart->Outline().LevelTables().LeafCountTable(), leaves);
    ASSERT_GE(chart->Outline().LevelTables().LargestBranchTable().size(), 5u);
    EXPECT_EQ(chart->Outline().LevelTables().LargestBranchTable()[4], 1)
        << "the chain box has one child";
    EXPECT_EQ(chart->Outline().LevelTables().LargestBranchTable().size(),
              chart->Outline().LevelTables().LeafCountTable().size());
    EXPECT_EQ(levels, refLevels);
    EXPECT_EQ(levels, 5 + counted);

    // The walks read and write levels beyond the request's tables: missing entries are 0,
    // writes grow the tables.
    CLayoutInfo shortInfo;
    shortInfo.InitAdjustedInfo(0);
    chart->GetRootGroupBox()->CalcChildrenSizes(&shortInfo);
    const int deepIndex = deep->Sizing().GetLevelIndex();
    EXPECT_EQ(shortInfo.GetLevelHeightAt(deepIndex), 0.0);
    EXPECT_FALSE(shortInfo.IsLevelControlString(deepIndex + 100));
    shortInfo.SetLevelControlString(deepIndex + 3);
    EXPECT_TRUE(shortInfo.IsLevelControlString(deepIndex + 3));
    shortInfo.RaiseLevelHeightAt(deepIndex, 0.25);
    EXPECT_EQ(shortInfo.GetLevelHeightAt(deepIndex), 0.25);
    EXPECT_EQ(shortInfo.GetLevelHeightAt(deepIndex - 1), 0.0);
    const CDSize before = deep->GetAdjustedSize();
    chart->GetRootGroupBox()->AutoAdjustSize(&shortInfo, false);
    chart->GetRootGroupBox()->AutoAdjustSize(&shortInfo, true);
    EXPECT_EQ(deep->GetAdjustedSize(), before) << "neither auto width nor auto height";
}

/// A generated organisation whose boxes show a person's surname over the department, the
/// surname in a look of its own (set as the format command sets a field's look) and a value
/// set as the user's edit sets it; painted on a raster through the chart's own drawing.
class CutNames : public ::testing::Test
{
protected:
    /// Every box of a fixed size (`fixed`, else sized by its content) shows `name` in `points`
    /// points, wrapped when `wrap`; the chart is made and laid out.
    void build(const QString &name, bool wrap, int points = 10, bool fixed = true)
    {
        boxes_.clear();
        chart.reset();
        org = std::make_unique<CGeneratedChart>(3, Shape::Organisation, true, 11);
        ASSERT_TRUE(org->built);
        boxcontent::CContentLayout layout(org->project.Get());
        ASSERT_TRUE(layout.root);
        layout.SetGrid(2, 1);
        CFieldDef *surname = org->generator->Fields().Fields()[COrgFields::surnameField];
        CFieldDef *department = org->generator->Fields().Fields()[COrgFields::departmentField];
        ASSERT_NE(layout.PlaceField(0, 0, int(surname->GetId())), nullptr);
        ASSERT_NE(layout.PlaceField(1, 0, int(department->GetId())), nullptr);
        for (CPosition *position : org->generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                             CPosLayout::mFixedSize | CPosLayout::mBoxSize);
            sizing.m_options = fixed ? std::uint32_t(poFixedSize) : 0u;
            sizing.m_boxSize = CDSize(1.0, 0.5);
            ASSERT_EQ(org->project->ExecuteCommand(XCommand(position, &shown)), 0);
            ASSERT_EQ(org->project->ExecuteCommand(XCommand(position, &sizing)), 0);
            CDoingScope step(org->project.Get());
            CFieldVal *held = box_field_value::ValueOf(position, surname);
            ASSERT_NE(held, nullptr);
            XVariant value;
            value.SetText(name);
            held->SetValue(value);
        }
        {
            // The surname's look, on the fields the boxes show.
            CTessarin first(org->subChart.Get());
            first.Init();
            for (CZTBox *box : boxesOf(first)) {
                CZTField *field = surnameOf(box);
                ASSERT_NE(field, nullptr);
                XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
                CTextStyle current(0);
                field->GetTextStyle(current);
                static_cast<CTextStyle &>(look) = current;
                look.m_members = CTextStyle::AllMembers;
                look.m_wordWrap = wrap ? 1 : 0;
                look.m_font.lfHeight = -points;
                ASSERT_EQ(org->project->ExecuteCommand(XCommand(field->GetXObj(), &look)), 0);
            }
        }
        chart = std::make_unique<CTessarin>(org->subChart.Get());
        chart->Init();
        boxes_ = boxesOf(*chart);
        ASSERT_EQ(boxes_.size(), 3u);
    }

    static CZTField *surnameOf(CZTBox *box)
    {
        CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
        if (info)
            for (CZTBoxElement *element : info->GetElementList())
                if (element->GetGridRow() == 0)
                    return dynamic_cast<CZTField *>(element);
        return nullptr;
    }

    /// The chart painted at `dpi` pixels an inch.
    QImage paint(double dpi)
    {
        const CDRect whole = chart->Geometry().GetChartRect(false);
        QImage raster(QSize(int(whole.right * dpi) + 16, int(whole.bottom * dpi) + 16),
                      QImage::Format_ARGB32_Premultiplied);
        raster.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        raster.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        raster.fill(Qt::white);
        zt::gfx::QtCanvas canvas(raster);
        CViewInfo view(1.0);
        chart->InitGraphics(canvas, nullptr, &view);
        // The boxes alone: the reporting lines between them run through the margins the
        // checks look at.
        view.SetRenderLayer(zrlBoxes);
        chart->GetRootGroupBox()->Render(&canvas, &view);
        return raster;
    }

    /// The pixels of `rect` (chart inches) on a raster painted at `dpi`.
    QRect pixelsOf(const CDRect &rect, double dpi) const
    {
        const CDPoint origin = chart->Geometry().GetOrigin();
        return QRect(QPoint(int(std::floor((rect.left - origin.x) * dpi)),
                            int(std::floor((rect.top - origin.y) * dpi))),
                     QPoint(int(std::ceil((rect.right - origin.x) * dpi)) - 1,
                            int(std::ceil((rect.bottom - origin.y) * dpi)) - 1));
    }

    /// The dark pixels of `area` on `raster`.
    static int inkIn(const QImage &raster, const QRect &area)
    {
        int ink = 0;
        const QRect inside = area.intersected(raster.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ink += qGray(raster.pixel(x, y)) < 160;
        return ink;
    }

    void TearDown() override
    {
        boxes_.clear();
        chart.reset();
        org.reset();
    }

    std::unique_ptr<CGeneratedChart> org;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes_;
};

TEST_F(CutNames, AFixedBoxCutsANameTooLongForItToItsInsideAndReportsItTruncated)
{
    constexpr double dpi = 96;
    const QString longName = QStringLiteral("Maximilian Alexander Featherstonehaugh");
    const struct
    {
        QString name;
        bool wrap;
        bool truncated;
    } cases[] = {
        {longName, true, true},                      // wraps into more lines than it has
        {longName, false, true},                     // one line wider than the box
        {QStringLiteral("Maximilian"), true, false}, // fits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.wrap ? " wrapped" : " one line"));
        build(c.name, c.wrap);
        const QImage raster = paint(dpi);
        int leaves = 0;
        for (CZTBox *box : boxes_) {
            EXPECT_TRUE(box->Sizing().IsFixedForLayout());
            EXPECT_EQ(box->IsTruncated(), c.truncated);
            EXPECT_NEAR(box->GetAdjustedSize().cx, boxes_.front()->GetAdjustedSize().cx, 1e-9);
            // Nothing of the text of a box without children (nor symbols nor lines there)
            // between its inside and its outside, nor below it.
            if (box->HasChilds())
                continue;
            ++leaves;
            const CDRect rect = box->GetRect(false);
            const CDRect inner = box->GetInnerRect(nullptr);
            const QRect in = pixelsOf(inner, dpi).adjusted(-1, -1, 1, 1);
            const QRect out = pixelsOf(rect, dpi);
            EXPECT_EQ(inkIn(raster, QRect(out.topLeft(), QPoint(in.left() - 1, out.bottom()))), 0);
            EXPECT_EQ(inkIn(raster, QRect(QPoint(in.right() + 1, out.top()), out.bottomRight())),
                      0);
            EXPECT_EQ(inkIn(raster, QRect(QPoint(out.left(), in.bottom() + 1), out.bottomRight())),
                      0);
            EXPECT_EQ(
                inkIn(raster, QRect(out.left(), out.bottom() + 1, out.width(), int(0.5 * dpi))), 0)
                << "below the box";
            EXPECT_GT(inkIn(raster, in), 20) << "the box's text is drawn";
        }
        EXPECT_EQ(leaves, 2);
    }

    // The cut name shows its first line alone: the department below is not drawn over.
    build(longName, true);
    const QImage cut = paint(dpi);
    build(QStringLiteral("Maximilian"), true);
    EXPECT_EQ(cut, paint(dpi));
}

TEST_F(CutNames, ALineOfAHugeFontIsMeasuredAsHighAsItIsDrawn)
{
    // 30,000 points: a line over 400 inches high, drawn at about one pixel an inch.
    constexpr double dpi = 1.0;
    build(QStringLiteral("Hg"), false, 30000, false);
    const QImage raster = paint(dpi);
    int leaves = 0;
    for (CZTBox *box : boxes_) {
        CZTField *name = surnameOf(box);
        ASSERT_NE(name, nullptr);
        const CDSize text = name->GetTextSize();
        EXPECT_GT(text.cy, 30000.0 / 72) << "a line is at least as high as its font";
        EXPECT_LT(text.cy, 1.5 * 30000.0 / 72);
        EXPECT_GT(box->GetAdjustedSize().cy, text.cy);
        // The drawn line of a box without children (nothing below it) lies in the box the
        // layout made for it, and fills most of its line.
        if (box->HasChilds())
            continue;
        ++leaves;
        const CDRect rect = box->GetRect(false);
        const QRect out = pixelsOf(rect, dpi);
        int first = -1, last = -1;
        for (int y = out.top(); y <= out.bottom() + int(600 * dpi); ++y)
            if (inkIn(raster, QRect(out.left(), y, out.width(), 1)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
        ASSERT_GE(first, 0) << "the line is drawn";
        const CDPoint origin = chart->Geometry().GetOrigin();
        const double top = (rect.top - origin.y) * dpi;
        const double bottom = (rect.bottom - origin.y) * dpi;
        EXPECT_GE(first, top - 1);
        EXPECT_LE(last, bottom + 1) << "the drawn line stays in its box";
        EXPECT_GT(last - first, 0.6 * text.cy * dpi) << "what is drawn is what was measured";
    }
    EXPECT_EQ(leaves, 2);
}

} // namespace kvx::test::BoxSizingEdgesTest
