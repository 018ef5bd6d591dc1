// Fields that keep their design's look hold no field format: the box answers them with a
// stand-in, which becomes the box's own format on the first change of the look (undone like
// any new object) and is written as a format made directly would be.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldDesignDefaults.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FieldTestSupport.h"
#include "PositionBoard.h"
#include "Smorvale/Model/XChDesign.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kvx::test::FieldFmtStandInTest {

// A box design whose item for one field gives its text look: a font and a text format.
class FieldLookDesign final : public CObj, public XChBoxDesign, public XFieldDesignDefaults
{
public:
    bool GetFieldFormats(int fieldId, int kind, std::vector<CDataUnknown *> &out) override
    {
        if (fieldId != field || kind != xpTextStyle)
            return false;
        out = {font.Get(), textFormat.Get()};
        return true;
    }
    bool GetFieldProp(int, XProperty *) override { return false; }

    int field = -1;
    XPtr<CDataUnknown> font;
    XPtr<CDataUnknown> textFormat;
};

struct Fixture
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<field_test_support::ScenarioHolder> scenario =
        field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
    position_board::Board board{*project, scenario.Get()};
    CFieldDef *text = field_test_support::NewFieldDef(*project, 0x101);
    int textId = text->CDataTNamed::GetId();
    CPosition *box = board.Add(board.top);

    ~Fixture()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }

    XPtr<CFieldFmt> Field(CPosition *of, int id)
    {
        XPtr<XObj> found;
        if (!of->FindField(id, &found) || !found)
            return {};
        return XPtr<CFieldFmt>(dynamic_cast<CFieldFmt *>(found->AsDataUnknown()));
    }
    CFieldFmt *Held(CPosition *of)
    {
        XPtr<XObj> found;
        of->FindChild(ciFieldFmt, textId, &found);
        return found ? dynamic_cast<CFieldFmt *>(found->AsDataUnknown()) : nullptr;
    }
    int HeldCount(CPosition *of)
    {
        XPtr<XIterator> fields;
        of->GetFields(&fields);
        int count = 0;
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            ++count;
        return count;
    }
    void SetHeight(CFieldFmt &format, std::int32_t height)
    {
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        style.SetFaceName(QStringLiteral("Serif"));
        style.m_font.lfHeight = height;
        CDoingScope step(project.Get());
        format.SetProp(&style);
    }
    /// The character height of the field's font (kept negative, as font heights are).
    static std::int32_t HeightOf(CFieldFmt &format)
    {
        CTextStyle look(CTextStyle::AllMembers);
        return format.GetTextStyle(look, false) ? std::abs(look.m_font.lfHeight) : -1;
    }
};

TEST(FieldFmtStandIn, AFieldThatKeepsItsDesignLookHoldsNoFormatAndWritesNothing)
{
    Fixture f;
    const StoredTreeNode before = WriteStoredTree(*f.box);
    XPtr<CFieldFmt> standIn = f.Field(f.box, f.textId);
    ASSERT_TRUE(standIn);
    EXPECT_TRUE(standIn->IsStandIn());
    EXPECT_EQ(standIn->GetId(), f.textId);
    XPtr<XChPosition> owner;
    EXPECT_TRUE(standIn->GetPosition(&owner));
    EXPECT_EQ(owner.Get(), static_cast<XChPosition *>(f.box));
    CTextStyle look(CTextStyle::AllMembers);
    EXPECT_TRUE(standIn->GetTextStyle(look, false));
    EXPECT_EQ(f.Held(f.box), nullptr);
    EXPECT_EQ(f.HeldCount(f.box), 0);
    EXPECT_EQ(WriteStoredTree(*f.box), before);

    // Neither a box without fields nor an id that names no field definition gives one.
    EXPECT_FALSE(f.Field(f.board.top, f.textId));
    EXPECT_FALSE(f.Field(f.box, f.textId + 1000));
}

TEST(FieldFmtStandIn, ChangingTheLookMakesTheFormatAndUndoTakesItOutAgain)
{
    Fixture f;
    const StoredTreeNode before = WriteStoredTree(*f.box);
    XPtr<CFieldFmt> standIn = f.Field(f.box, f.textId);
    ASSERT_TRUE(standIn);
    f.SetHeight(*standIn, 14);
    EXPECT_FALSE(standIn->IsStandIn());
    EXPECT_EQ(f.Held(f.box), standIn.Get());
    EXPECT_EQ(f.HeldCount(f.box), 1);
    EXPECT_EQ(Fixture::HeightOf(*standIn), 14);

    ASSERT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(f.Held(f.box), nullptr);
    EXPECT_EQ(WriteStoredTree(*f.box), before);
    XPtr<CFieldFmt> again = f.Field(f.box, f.textId);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsStandIn());
    EXPECT_NE(Fixture::HeightOf(*again), 14);

    ASSERT_EQ(f.project->UndoRedo(1), 0);
    ASSERT_EQ(f.Held(f.box), standIn.Get());
    EXPECT_EQ(Fixture::HeightOf(*standIn), 14);
}

TEST(FieldFmtStandIn, TheMadeFormatIsWrittenAsAFormatMadeDirectly)
{
    Fixture f;
    XPtr<CFieldFmt> standIn = f.Field(f.box, f.textId);
    ASSERT_TRUE(standIn);
    f.SetHeight(*standIn, 14);

    CPosition *other = f.board.Add(f.board.top);
    XPtr<CDataUnknown> made = f.project->CreateObject(other, ciFieldFmt, f.textId, nullptr);
    auto *direct = dynamic_cast<CFieldFmt *>(made.Get());
    ASSERT_NE(direct, nullptr);
    f.SetHeight(*direct, 14);

    const StoredTreeNode lazy = WriteStoredTree(*f.box);
    const StoredTreeNode eager = WriteStoredTree(*other);
    ASSERT_EQ(lazy.children.size(), 7u + 1u) << "the box's seven connectors and the format";
    EXPECT_EQ(lazy.children, eager.children);
}

TEST(FieldFmtStandIn, TheDesignsOwnLookOrFlagAgainMakesNoFormat)
{
    Fixture f;
    XPtr<CFieldFmt> standIn = f.Field(f.box, f.textId);
    ASSERT_TRUE(standIn);
    const long steps = AnnotationUndoSteps(*f.project);
    const std::uint8_t flags = standIn->Flags();
    const std::int32_t noFont = -1;
    {
        CDoingScope step(f.project.Get());
        standIn->ExchAttr(CFieldFmt::tagFlags, &flags, 0);
        standIn->ExchAttr(CFieldFmt::tagFont, &noFont, 0);
    }
    EXPECT_TRUE(standIn->IsStandIn());
    EXPECT_EQ(f.Held(f.box), nullptr);
    EXPECT_EQ(AnnotationUndoSteps(*f.project), steps);

    // Another flag byte is a change of its own.
    XPropAuto<CFieldValStyleProp> flag(CFieldValStyle::mFlag);
    flag.m_flag = 1;
    {
        CDoingScope step(f.project.Get());
        standIn->SetProp(&flag);
    }
    EXPECT_EQ(f.Held(f.box), standIn.Get());
    EXPECT_EQ(standIn->Flags(), 1);
}

TEST(FieldFmtStandIn, AnOlderStandInChangesTheFormatTheBoxHoldsByThen)
{
    Fixture f;
    XPtr<CFieldFmt> first = f.Field(f.box, f.textId);
    XPtr<CFieldFmt> second = f.Field(f.box, f.textId);
    ASSERT_TRUE(first && second);
    ASSERT_NE(first.Get(), second.Get());
    f.SetHeight(*first, 14);
    f.SetHeight(*second, 20);
    EXPECT_EQ(f.Held(f.box), first.Get());
    EXPECT_EQ(f.HeldCount(f.box), 1);
    EXPECT_EQ(Fixture::HeightOf(*first), 20);
    EXPECT_TRUE(second->IsStandIn());
}

TEST(FieldFmtStandIn, AStandInKeptLongerThanItsBoxStillAnswers)
{
    Fixture f;
    XPtr<CFieldFmt> standIn = f.Field(f.box, f.textId);
    ASSERT_TRUE(standIn);
    {
        CDoingScope step(f.project.Get());
        f.project->DeleteObject(f.box);
    }
    f.project->ClearHistory(true, true); // nothing but the stand-in holds the box now
    XPtr<XChPosition> owner;
    EXPECT_TRUE(standIn->GetPosition(&owner));
    EXPECT_EQ(owner.Get(), static_cast<XChPosition *>(f.box));
    CTextStyle look(CTextStyle::AllMembers);
    EXPECT_TRUE(standIn->GetTextStyle(look, true));
}

TEST(FieldFmtStandIn, AStandInAnswersTheDesignsLookAndKeepsItWhenItJoinsTheBox)
{
    Fixture f;
    XPtr<FieldLookDesign> design;
    design.Assign(new FieldLookDesign);
    design->field = f.textId;
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    look.SetFaceName(QStringLiteral("Serif"));
    f.project->CachedIdOf(&look, fciLogFont, &design->font);
    f.project->CachedIdOf(&look, fciTextFmt, &design->textFormat);
    ASSERT_TRUE(design->font && design->textFormat);
    f.board.chart->designs[0] = XPtr<XChBoxDesign>(static_cast<XChBoxDesign *>(design.Get()));
    // Assistants take the chart's design for every level.
    CPosition *assistants = f.board.AddGroup(f.box, 21);
    CPosition *helper = f.board.Add(assistants);
    CPosition *other = f.board.Add(assistants);
    ASSERT_EQ(helper->GetKind(), CPosition::pkAssistantBox);

    XPtr<CFieldFmt> standIn = f.Field(helper, f.textId);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->Format(CFieldFmt::slotSecond), design->font.Get());
    EXPECT_EQ(standIn->Format(CFieldFmt::slotThird), design->textFormat.Get());
    CTextStyle read(CTextStyle::AllMembers);
    ASSERT_TRUE(standIn->GetTextStyle(read, false));
    EXPECT_EQ(read.FaceName(), QStringLiteral("Serif"));

    // Only the flag changes: the format made keeps the design's look, as one made directly.
    XPropAuto<CFieldValStyleProp> flag(CFieldValStyle::mFlag);
    flag.m_flag = 1;
    {
        CDoingScope step(f.project.Get());
        standIn->SetProp(&flag);
    }
    ASSERT_EQ(f.Held(helper), standIn.Get());
    XPtr<CDataUnknown> made = f.project->CreateObject(other, ciFieldFmt, f.textId, nullptr);
    ASSERT_TRUE(made);
    {
        CDoingScope step(f.project.Get());
        made->SetProp(&flag);
    }
    EXPECT_EQ(WriteStoredTree(*helper).children, WriteStoredTree(*other).children);
    EXPECT_EQ(standIn->Format(CFieldFmt::slotSecond), design->font.Get());
}

// The conditional look resolved for a stand-in is kept under its stamp: the next stand-in of the
// same field takes that stamp while the box's rule results stand, and a new one once they are
// reset or once the field holds a format of its own.
TEST(FieldFmtStandIn, StandInsOfAFieldShareTheirStampUntilTheBoxsRuleResultsGo)
{
    Fixture f;
    CFieldDef *other = field_test_support::NewFieldDef(*f.project, 0x101);
    XPtr<CFieldFmt> first = f.Field(f.box, f.textId);
    XPtr<CFieldFmt> second = f.Field(f.box, f.textId);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->Stamp(), second->Stamp());
    XPtr<CFieldFmt> otherField = f.Field(f.box, other->CDataTNamed::GetId());
    ASSERT_TRUE(otherField);
    EXPECT_NE(otherField->Stamp(), first->Stamp());
    CPosition *otherBox = f.board.Add(f.board.top);
    XPtr<CFieldFmt> otherBoxField = f.Field(otherBox, f.textId);
    ASSERT_TRUE(otherBoxField);
    EXPECT_NE(otherBoxField->Stamp(), first->Stamp());

    f.box->ResetRuleCache();
    XPtr<CFieldFmt> afterReset = f.Field(f.box, f.textId);
    ASSERT_TRUE(afterReset);
    EXPECT_NE(afterReset->Stamp(), first->Stamp());

    f.SetHeight(*afterReset, 14);
    EXPECT_FALSE(afterReset->IsStandIn());
    XPtr<CFieldFmt> held = f.Field(f.box, f.textId);
    EXPECT_EQ(held.Get(), afterReset.Get());
    EXPECT_NE(held->Stamp(), first->Stamp());
}

} // namespace kvx::test::FieldFmtStandInTest
