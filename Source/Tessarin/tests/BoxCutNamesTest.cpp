// Names cut to a box of a fixed size and lines of a font of any size, in pictures of the chart:
// what a box's measuring gives is what its painting draws.

#include "BoxSizingSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::BoxCutNamesTest {

using namespace boxsizing;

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

} // namespace kvx::test::BoxCutNamesTest
