// The chart model's property family, its value change and the project's display switches, as
// the program's panels and commands call them on a generated organisation: each is one named
// undo entry that Undo and Redo take back and bring again whole; bad arguments (missing,
// foreign or empty) are refused before any step opens; a failing command leaves nothing.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ModelChangeSupport.h"
#include "Panovex/ChartView/XObjList.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ModelPropertiesTest {

using namespace modelchanges;
using CXObjList = nmZTUI::View::CXObjList;

/// A box style that draws a border of `colour` into `style`: every member but the fill, as
/// a box without a format of its own takes only a whole style.
void SetBorderStyle(CBoxStyle &style, std::uint32_t colour)
{
    style.m_members = CBoxStyle::AllMembers & ~CBoxStyle::mBackground;
    style.m_shape = 1;
    style.m_borderStyle = 2;
    style.m_borderColor = colour;
    style.m_borderPattern = 0;
}

class ModelProperties : public ::testing::Test
{
protected:
    std::uint32_t BorderColour(CPosition *box)
    {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::mBorderColor);
        box->GetProp(&style, false);
        return style.m_borderColor;
    }
    std::uint8_t ProjectSwitch(std::int32_t member)
    {
        XPropAuto<CProjectStyleProp> style(member);
        org.project->GetProp(&style, false);
        const std::uint8_t *byte = style.ByteOf(member);
        return byte ? *byte : 0xFF;
    }

    CModelTestApp app;
    COrgModel org{app};
    CStepListener listener{&app};
};

TEST_F(ModelProperties, BadArgumentsAreRefusedWithoutAStep)
{
    ASSERT_TRUE(org.built);
    COrgModel other(app, 10);
    ASSERT_TRUE(other.built);
    CZTModel &model = org.Model();
    CPosition *box = org.Box(2);
    CPosition *foreign = other.Box(2);
    XPropAuto<CBoxStyleProp> red;
    SetBorderStyle(red, 0x0000FF);
    CXPropList none;
    CXPropList one;
    one.AddTail(&red);
    CXObjList noBoxes;
    CXObjList mixed;
    mixed.AddTail(box);
    mixed.AddTail(foreign);
    CZTSelection emptySelection;
    CZTElementList noElements;
    XVariant text;
    text.SetText(QStringLiteral("x"));
    struct Row
    {
        const char *why;
        std::function<bool()> change;
    };
    const Row rows[] = {
        {"no object", [&] { return model.ApplyObject(nullptr, &red, 6, nullptr); }},
        {"no property", [&] { return model.ApplyObject(box, nullptr, 6, nullptr); }},
        {"an object of another project",
         [&] { return model.ApplyObject(foreign, &red, 6, nullptr); }},
        {"an empty object list", [&] { return model.ApplyToObjects(&noBoxes, &red, 6, nullptr); }},
        {"a list with a foreign object",
         [&] { return model.ApplyToObjects(&mixed, &red, 6, nullptr); }},
        {"an empty property list", [&] { return model.ApplyListToObject(box, &none, 6, nullptr); }},
        {"no property list", [&] { return model.ApplyListToObjects(&mixed, nullptr, 6, nullptr); }},
        {"no property set", [&] { return model.ApplyPropertySet(box, nullptr, 6, nullptr); }},
        {"an empty property set", [&] { return model.ApplyPropertySet(box, &none, 6, nullptr); }},
        {"a property set of no properties",
         [&] { return model.ApplyPropertySetToObjects(&mixed, &mixed, 6, nullptr); }},
        {"an empty selection",
         [&] { return model.ApplyToSelection(&emptySelection, &red, 6, nullptr); }},
        {"no selection", [&] { return model.ApplyListToSelection(nullptr, &one, 6, nullptr); }},
        {"no elements", [&] { return model.ApplyPropertySetToElements(noElements, &one); }},
        {"no value target", [&] { return model.ChangeContents(text, nullptr, 6, nullptr); }},
        {"a foreign value target",
         [&] { return model.ChangeContents(text, other.SurnameValue(foreign), 6, nullptr); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ExpectRefusedUntouched(org, listener, row.change);
    }
    EXPECT_NE(BorderColour(box), 0x0000FFu);
}

TEST_F(ModelProperties, EachFormIsOneStepThatGoesBackAndComesAgain)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    XPropAuto<CBoxStyleProp> red;
    SetBorderStyle(red, 0x0000FF);
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = 1;
    shadow.m_offsetX = 0.05;
    shadow.m_offsetY = 0.05;
    CXPropList both;
    both.AddTail(&red);
    both.AddTail(&shadow);
    CXObjList three;
    for (int index : {3, 4, 5})
        three.AddTail(org.Box(index));
    const QString name = QStringLiteral("Change properties");
    struct Row
    {
        const char *why;
        std::function<bool()> change;
        std::vector<int> reddened;
    };
    const Row rows[] = {
        {"one property on one object",
         [&] { return model.ApplyObject(org.Box(1), &red, 6, nullptr); },
         {1}},
        {"one property on a list",
         [&] { return model.ApplyToObjects(&three, &red, 2, nullptr); },
         {3, 4, 5}},
        {"a list on one object",
         [&] { return model.ApplyListToObject(org.Box(6), &both, 6, nullptr); },
         {6}},
        {"a list on a list",
         [&] { return model.ApplyListToObjects(&three, &both, 6, nullptr); },
         {3, 4, 5}},
        {"a property set on one object",
         [&] { return model.ApplyPropertySet(org.Box(7), &both, 6, nullptr); },
         {7}},
        {"a property set on a list",
         [&] { return model.ApplyPropertySetToObjects(&three, &red, 6, nullptr); },
         {3, 4, 5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ExpectOneStepBackAndForth(org, name, row.change);
        for (int index : row.reddened)
            EXPECT_EQ(BorderColour(org.Box(index)), 0x0000FFu) << index;
        ASSERT_TRUE(model.Undo()) << "the next row starts from the organisation";
    }
}

TEST_F(ModelProperties, AChangeInsideTheCallersStepJoinsIt)
{
    ASSERT_TRUE(org.built);
    XPropAuto<CBoxStyleProp> red;
    SetBorderStyle(red, 0x0000FF);
    {
        CZTTransaction outer(&org.Model(), QStringLiteral("Apply template"));
        EXPECT_TRUE(org.Model().ApplyObject(org.Box(1), &red, 6, nullptr));
        EXPECT_TRUE(
            org.Model().ChangeContents(XVariant(), org.SurnameValue(org.Box(2)), 6, nullptr));
        EXPECT_EQ(org.project->GetStepDepth(), 1);
    }
    EXPECT_EQ(org.UndoCount(), 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Apply template"));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].hint, 6);
}

TEST_F(ModelProperties, ContentsAreOneStepAndAFailedChangeLeavesNothing)
{
    ASSERT_TRUE(org.built);
    CPosition *box = org.Box(8);
    XVariant text;
    text.SetText(QStringLiteral("Okonkwo"));
    ExpectOneStepBackAndForth(org, QStringLiteral("Change contents"), [&] {
        return org.Model().ChangeContents(text, org.SurnameValue(box), 6, nullptr);
    });
    EXPECT_EQ(org.Surname(box), QStringLiteral("Okonkwo"));

    // A box's record takes a person and nothing else: the command fails, the step goes back.
    const long undoBefore = org.UndoCount();
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    EXPECT_FALSE(org.Model().ChangeContents(text, box->Record(), 6, nullptr));
    EXPECT_EQ(org.UndoCount(), undoBefore);
    EXPECT_TRUE(IsFailureCode(org.Model().LastResult())) << org.Model().LastResult();
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_EQ(Joined(CProjectComparer::Differences(before, CProjectRecording::Take(*org.project))),
              "");
}

TEST_F(ModelProperties, TheDisplaySwitchesAreStepsNamedByWhatTheyShow)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    struct Row
    {
        std::int32_t member;
        bool (CZTModel::*change)(bool);
        const char *shown;
        const char *hidden;
        int hint;
        bool readable = true; ///< a host without the full application reads no page lines
    };
    const Row rows[] = {
        {CProjectStyle::mShowSymbols, &CZTModel::SetShowSymbols, "Show symbols",
         "Do not show symbols", 8},
        {CProjectStyle::mShowHiddenBoxes, &CZTModel::SetShowHiddenBoxes, "Show hidden boxes",
         "Do not show hidden boxes", 6},
        {CProjectStyle::mShowHiddenLines, &CZTModel::SetShowHiddenLines, "Show hidden lines",
         "Do not show hidden lines", 8},
        {CProjectStyle::mShowPageLines, &CZTModel::SetShowPageLines, "Show page lines",
         "Hide page lines", 8, false},
        {CProjectStyle::mShowHiddenFields, &CZTModel::SetShowHiddenFields, "Show hidden fields",
         "Do not show hidden fields", 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.shown);
        const bool was = ProjectSwitch(row.member) != 0;
        listener.heard.clear();
        ExpectOneStepBackAndForth(org, QString::fromLatin1(was ? row.hidden : row.shown),
                                  [&] { return (model.*row.change)(!was); });
        if (row.readable) {
            EXPECT_EQ(ProjectSwitch(row.member) != 0, !was);
        }
        ASSERT_FALSE(listener.heard.empty());
        EXPECT_EQ(listener.heard.front().hint, row.hint);
        ExpectOneStepBackAndForth(org, QString::fromLatin1(was ? row.shown : row.hidden),
                                  [&] { return (model.*row.change)(was); });
        if (row.readable) {
            EXPECT_EQ(ProjectSwitch(row.member) != 0, was);
        }
    }
}

} // namespace kvx::test::ModelPropertiesTest
