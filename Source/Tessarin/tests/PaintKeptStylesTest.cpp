// A paint asks each node the answers its last layout run kept (whether the box is hidden, its
// shape) while the model, the tree and the document mode are as that run found them: a box
// hidden by an edit after the layout is not drawn at the next paint, and drawn again once the
// edit is undone, though no layout ran between; a paint over the unchanged chart draws what
// the first paint drew.
//
// A chart that shows one of its groups, as it is drawn: the boxes of the group look as they
// do without the group, the boxes outside it are drawn muted (without their contents when
// the group says so), or left out of the chart, but for the managers of boxes of the group,
// when the group's display mode hides them. The group is made and shown as the group
// commands do it: a grouping expression in the project, the chart set to it, the grouped
// view rebuilt.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OrgFields.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace kvx::test::PaintKeptStylesTest {

/// The drawing lines of a whole paint of `chart` (without those that only repeat the state).
QStringList paintOf(CTessarin &chart)
{
    zt::gfx::RecordingCanvas canvas(48, 48);
    chart.InitGraphics(canvas, nullptr, nullptr);
    canvas.clearLog();
    CViewInfo view(0.5);
    chart.Render(&canvas, &view);
    QStringList out;
    for (const QString &line : canvas.log())
        if (!line.startsWith(QLatin1String("state ")))
            out << line;
    return out;
}

TEST(PaintKeptStyles, ABoxHiddenAfterTheLayoutIsLeftOutOfTheNextPaintAndBackAfterTheUndo)
{
    CGeneratedChart org(40, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const auto &positions = org.generator->Boxes();
    ASSERT_GT(positions.size(), 20u);
    // A box in the middle of the chart, filled and framed, so that a paint draws it.
    XChPosition *hidden = positions[positions.size() / 2];
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsRectangle;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = 0x30A0F0;
    look.m_borderStyle = brSingle;
    look.m_borderColor = 0x000000;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(hidden, &look)), 0);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const QStringList laidOut = paintOf(chart);
    ASSERT_TRUE(laidOut.filter(QStringLiteral("#fff0a030")).size() > 0) << "the box is drawn";
    EXPECT_EQ(paintOf(chart), laidOut) << "a second paint over the same chart";

    // The box hidden by the user's edit; the chart is not laid out again before it paints.
    CZTGroupBox *node = chart.Finder().FindBox(hidden, wfHidden | wfCollapsed);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->AsBox(), nullptr);
    ASSERT_FALSE(node->AsBox()->IsHiddenBox());
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
    layout.m_options = std::uint32_t(poHidden);
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(hidden, &layout)), 0);

    const QStringList afterHiding = paintOf(chart);
    EXPECT_TRUE(node->AsBox()->IsHiddenBox());
    EXPECT_TRUE(afterHiding.filter(QStringLiteral("#fff0a030")).isEmpty())
        << "the hidden box is not drawn";
    for (const QString &line : afterHiding)
        EXPECT_TRUE(laidOut.contains(line)) << "drew what the chart did not hold: "
                                            << line.toStdString();

    ASSERT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(paintOf(chart), laidOut) << "the undone edit shows the box again";
}

} // namespace kvx::test::PaintKeptStylesTest

namespace kvx::test::GroupViewDrawTest {

using Shape = COrgGenerator::EShape;
using Design = COrgGenerator::EDesign;

/// What one record box looks like in a drawing of its chart.
struct SDrawnBox
{
    QRect place;
    QImage look;
};

class GroupViewDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart = ExactCast<CChart>(org.generator->Charts().front());
        ASSERT_NE(chart, nullptr);
        department = org.generator->Fields().Fields()[COrgFields::designedDepartmentField];
        ASSERT_NE(department, nullptr);
    }

    QString DepartmentOf(CPosition *box) const
    {
        CFieldVal *held = box_field_value::ValueOf(box, department);
        return held ? held->StoredValue().GetText() : QString();
    }

    /// Whether a box of the group "department is `name`" stands anywhere below `box`.
    bool HasMemberBelow(const CPosition &box, const QString &name) const
    {
        for (const XPtr<CPosition> &child : box.Children()) {
            if (child && ((child->IsRecordBox() && DepartmentOf(child.Get()) == name) ||
                          HasMemberBelow(*child, name)))
                return true;
        }
        return false;
    }

    /// Makes the group "department is `name`" with the display mode given and shows it.
    void ShowGroup(const QString &name, std::int32_t mode)
    {
        XVariant value;
        value.SetText(name);
        CExpression expression(
            new expression::CExprBinaryNode(
                new expression::CExprValueNode(
                    static_cast<XObj *>(static_cast<XChFieldDef *>(department))),
                new expression::CExprConstNode(value, false), expression::boEqual),
            nullptr);
        {
            CDoingScope step(org.project.Get());
            XPtr<CDataUnknown> group;
            org.project->Creation().NewExpGroup(&group);
            ASSERT_TRUE(group);
            const QByteArray bytes = expression.ToBytes();
            group->SetFieldValue(17, bytes.constData(), static_cast<int>(bytes.size()));
            XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupValue);
            style.m_groupValue = mode;
            group->SetProp(&style);
            const std::int32_t id = group->GetId();
            chart->SetFieldValue(26, &id, 0);
        }
        ASSERT_TRUE(chart->RebuildGroupView());
    }

    /// Lays the chart out afresh, draws it, and gives every record box drawn by its position.
    std::map<XChPosition *, SDrawnBox> Draw()
    {
        CTessarin view(org.subChart.Get());
        view.Init();
        const CDRect whole = view.Geometry().GetChartRect(false);
        const CDPoint origin = view.Geometry().GetOrigin();
        QImage raster(QSize(int((whole.right - origin.x) * 96) + 32,
                            int((whole.bottom - origin.y) * 96) + 32),
                      QImage::Format_ARGB32_Premultiplied);
        raster.setDotsPerMeterX(3780);
        raster.setDotsPerMeterY(3780);
        raster.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(raster);
            CViewInfo info(1.0);
            view.InitGraphics(canvas, nullptr, &info);
            view.Render(&canvas, &info);
        }
        struct SWalk
        {
            std::map<XChPosition *, SDrawnBox> *drawn;
            const QImage *raster;
            CDPoint origin;
        };
        std::map<XChPosition *, SDrawnBox> drawn;
        SWalk walk{&drawn, &raster, origin};
        view.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto &state = *static_cast<SWalk *>(data);
                CZTBox *box = node->AsBox();
                if (!box || !ExactCast<CPosition>(box->GetXPosition()) ||
                    !ExactCast<CPosition>(box->GetXPosition())->IsRecordBox())
                    return;
                const CDRect rect = box->GetRect(false);
                const QRect place(QPoint(int((rect.left - state.origin.x) * 96) + 1,
                                         int((rect.top - state.origin.y) * 96) + 1),
                                  QPoint(int((rect.right - state.origin.x) * 96) - 1,
                                         int((rect.bottom - state.origin.y) * 96) - 1));
                (*state.drawn)[box->GetXPosition()] = {place, state.raster->copy(place)};
            },
            0, &walk);
        return drawn;
    }

    CGeneratedChart org{14, Shape::Organisation, true, 5, Design::Default};
    CChart *chart = nullptr;
    CFieldDef *department = nullptr;
};

/// The department that some but not all boxes of the chart have; empty when there is none.
QString SharedDepartment(const std::vector<CPosition *> &boxes,
                         const std::function<QString(CPosition *)> &of)
{
    std::map<QString, int> counts;
    for (CPosition *box : boxes)
        ++counts[of(box)];
    for (const auto &[name, count] : counts) {
        if (!name.isEmpty() && count >= 2 && count < static_cast<int>(boxes.size()) - 1)
            return name;
    }
    return {};
}

TEST_F(GroupViewDraw, TheGroupsBoxesAreDrawnAsBeforeAndTheOthersMutedOrLeftOut)
{
    const std::vector<CPosition *> &boxes = org.generator->Boxes();
    const QString name = SharedDepartment(boxes, [this](CPosition *box) { return DepartmentOf(box); });
    ASSERT_FALSE(name.isEmpty());
    const std::map<XChPosition *, SDrawnBox> plain = Draw();
    ASSERT_EQ(plain.size(), boxes.size());

    struct SCase
    {
        std::int32_t mode;
        bool othersLeftOut;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    std::map<XChPosition *, SDrawnBox> greyed;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.mode);
        ShowGroup(name, c.mode);
        const std::map<XChPosition *, SDrawnBox> grouped = Draw();
        if (c.mode == 0)
            greyed = grouped;
        int members = 0, others = 0;
        for (CPosition *box : boxes) {
            const bool member = DepartmentOf(box) == name;
            const auto before = plain.find(box);
            const auto now = grouped.find(box);
            ASSERT_NE(before, plain.end());
            if (member) {
                ++members;
                ASSERT_NE(now, grouped.end()) << "a box of the group is drawn";
                if (!c.othersLeftOut) {
                    EXPECT_EQ(now->second.place, before->second.place);
                    EXPECT_EQ(now->second.look, before->second.look)
                        << "a box of the group looks as it does without the group";
                }
            } else if (c.othersLeftOut) {
                ++others;
                if (HasMemberBelow(*box, name))
                    EXPECT_NE(now, grouped.end()) << "the manager of boxes of the group stays";
                else
                    EXPECT_EQ(now, grouped.end()) << "a box outside the group is left out";
            } else {
                ++others;
                ASSERT_NE(now, grouped.end()) << "a box outside the group is still drawn";
                EXPECT_EQ(now->second.place, before->second.place);
                EXPECT_NE(now->second.look, before->second.look)
                    << "a box outside the group is drawn muted";
                if (c.mode == 1) {
                    EXPECT_NE(now->second.look, greyed.at(box).look)
                        << "with its contents hidden a muted box is drawn without them";
                }
            }
        }
        EXPECT_GT(members, 0);
        EXPECT_GT(others, 0);
    }
}

} // namespace kvx::test::GroupViewDrawTest
