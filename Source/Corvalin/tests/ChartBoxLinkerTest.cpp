// Linking a chart's boxes by key: the boxes whose values of the project's key field are equal
// form one dotted-line ring, in walk order; boxes without a key stay out; without the setting
// nothing is linked and the old rings go; undo takes the rings apart again.

#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "FieldTestSupport.h"
#include "TwoChartModel.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::ChartBoxLinkerTest {

class ChartBoxLinker : public ::testing::Test
{
protected:
    ChartBoxLinker()
    {
        key = field_test_support::NewFieldDef(*model.project, textSchema);
        const std::int16_t formulaOwner = 3; // a field whose values the boxes keep themselves
        CDoingScope step(model.project.Get());
        key->SetFieldValue(CFieldDef::tagOwner, &formulaOwner, 0);
    }

    /// Gives the box `id` of the home chart the key `text` (null: no value).
    void Key(int id, const char16_t *text)
    {
        CPosition *box = model.At(id);
        const int fieldId = key->CDataTNamed::GetId();
        XPtr<XObj> found;
        CFieldVal *value = nullptr;
        if (box->FindChild(ciFieldVal, fieldId, &found))
            value = dynamic_cast<CFieldVal *>(found.Get());
        model.Step([&] {
            if (!value) {
                XPtr<CDataUnknown> made =
                    model.project->CreateObject(box, ciFieldVal, fieldId, nullptr);
                value = dynamic_cast<CFieldVal *>(made.Get());
            }
            ASSERT_TRUE(value);
            XVariant given;
            if (text)
                given.SetText(text);
            value->SetValue(given);
        });
    }
    void UseKey()
    {
        model.project->Defaults().SetBoxLinkSetting(
            {CBoxLinkSetting::lkBox, key->CDataTNamed::GetId()});
    }

    /// The rings of the home chart, each from its leader: "11>13>15 " and so on.
    std::string Rings()
    {
        CChartTreeDottedLines &lines = model.charts[0]->DottedLines();
        std::string text;
        CChartTree::ForEachBox(
            model.Root(0),
            [&](CPosition &box) {
                if (!(box.Flags() & CChartTreeDottedLines::leaderFlag))
                    return;
                text += std::to_string(box.GetId());
                for (CPosition *next = lines.Next(&box); next && next != &box;
                     next = lines.Next(next))
                    text += ">" + std::to_string(next->GetId());
                text += " ";
            },
            false, false);
        return text;
    }

    static constexpr std::int32_t textSchema = 0x101;
    two_chart_model::TwoChartModel model;
    CFieldDef *key = nullptr;
};

TEST_F(ChartBoxLinker, EqualKeysFormOneRingInWalkOrderAndUndoTakesItApart)
{
    model.Box(-1, 10);
    for (int id : {11, 12, 13, 14, 15})
        model.Box(10, id);
    Key(11, u"A");
    Key(12, u"B");
    Key(13, u"A");
    Key(14, u"");
    Key(15, u"A");
    UseKey();

    model.Step([&] { model.charts[0]->LinkBoxesByKey(); });
    EXPECT_EQ(Rings(), "11>13>15 ");
    EXPECT_FALSE(model.At(12)->Flags() & CChartTreeDottedLines::memberFlag);
    EXPECT_FALSE(model.At(14)->Flags() & CChartTreeDottedLines::memberFlag)
        << "an empty text is no key";
    EXPECT_EQ(model.charts[1]->DottedLines().Next(model.At(11, 1)), nullptr)
        << "each chart links its own boxes";

    model.project->UndoRedo(-1);
    EXPECT_EQ(Rings(), "");
    model.project->UndoRedo(1);
    EXPECT_EQ(Rings(), "11>13>15 ");
}

TEST_F(ChartBoxLinker, WithoutTheSettingTheOldRingsGoAndNoneIsMade)
{
    model.Box(-1, 10);
    for (int id : {11, 12})
        model.Box(10, id);
    Key(11, u"A");
    Key(12, u"A");
    UseKey();
    model.Step([&] { model.charts[0]->LinkBoxesByKey(); });
    ASSERT_EQ(Rings(), "11>12 ");

    model.project->Defaults().SetBoxLinkSetting({});
    model.Step([&] { model.charts[0]->LinkBoxesByKey(); });
    EXPECT_EQ(Rings(), "");
}

TEST_F(ChartBoxLinker, ABoxNamedInTheLinkFieldJoinsTheRingBehindIt)
{
    model.Box(-1, 10);
    for (int id : {11, 12, 13})
        model.Box(10, id);
    CDataUnknown *before = model.At(11);
    model.Step([&] { model.At(13)->SetFieldValue(-52, before, 0); });
    model.Step([&] { model.At(12)->SetFieldValue(-52, before, 0); });
    EXPECT_EQ(Rings(), "11>12>13 ");
    model.Step([&] { model.At(10)->SetFieldValue(-52, model.charts[0].Get(), 0); });
    EXPECT_EQ(Rings(), "11>12>13 ") << "an object that is no box names no ring";
}

} // namespace kvx::test::ChartBoxLinkerTest
