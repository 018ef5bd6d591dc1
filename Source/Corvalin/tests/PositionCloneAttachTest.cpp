// A new clone starts with its partner's look: its stored fields, its field values and field
// formats, and its connectors' fields, while free-form placement stays the partner's own. The
// clone is made by the sub-chart command on a chart grown by the hierarchy's edits. Undo takes
// the clone away and leaves the partner as it was; a clone read from a file keeps what was
// stored for it.

#include "ChartContentFixture.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionCloneAttach.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "FieldTestSupport.h"
#include "PositionBoard.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace kvx::test::PositionCloneAttachTest {

using F = CPositionFields;

constexpr std::int16_t keptPerBox = 3;
constexpr std::uint32_t partnerFlags =
    CPosition::pfCollapsed | 0x800u | 0x1000000u | CPosition::pfFreeForm;
/// The connector's field takes its line kind: 1 where a new connector has 2.
constexpr std::uint32_t connectorFlags = 1;
constexpr std::int32_t connectorLine = 0x34000;
constexpr std::int32_t fieldHeight = 14;

class CloneAttach : public ChartContentFixture
{
protected:
    void SetUp() override
    {
        ChartContentFixture::SetUp();
        perBox = field_test_support::NewFieldDef(Project(), 0x101);
        text = field_test_support::NewFieldDef(Project(), 0x101);
        ASSERT_TRUE(perBox && text);
        // A field kept per box is a formula field whose formula names no function: the
        // recalculation at the end of a step, as undo runs in one, would compute it empty.
        ASSERT_TRUE(field_test_support::HoldFormulaRecalculation(Project()));
        Step([&] { perBox->SetFieldValue(CFieldDef::tagOwner, &keptPerBox, 0); });
        partnerId = Add(Top());
        otherId = Add(Top());
        partner = Box(partnerId);
        other = Box(otherId);
        ASSERT_TRUE(partner && other);
        Dress(*partner);
    }

    void Write(CPosition &box, int tag, std::int32_t value) { box.ExchAttr(tag, &value, 0); }
    void WritePair(CPosition &box, int tag, double first, double second)
    {
        const double pair[2] = {first, second};
        box.ExchAttr(tag, pair, 2);
    }

    /// Gives the box a look of its own in every kind of place a clone takes it from.
    void Dress(CPosition &box)
    {
        CDoingScope step(&Project());
        Write(box, F::tagAssistantStyle, 53);
        Write(box, F::tagBranchStyle, 1);
        WritePair(box, F::tagBranchOffset, 0.5, 0.25);
        WritePair(box, F::tagMinSize, 2.0, 1.5);
        const double maxWidth = 4.25;
        box.ExchAttr(F::tagMaxWidth, &maxWidth, 0);
        Write(box, F::tagFlags, static_cast<std::int32_t>(partnerFlags));

        XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
        line.m_pattern = 3;
        line.m_width = 0.03;
        XPtr<CDataUnknown> lineFormat;
        Project().CachedIdOf(&line, fciLineFmt, &lineFormat);
        ASSERT_TRUE(lineFormat);
        Write(box, F::tagLine, lineFormat->GetId());

        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.m_type = bkSimple;
        look.m_background.m_color = 0x123456;
        box.SetProp(&look);

        XPtr<XObj> value;
        ASSERT_TRUE(box.FindChild(ciFieldVal, perBox->CDataTNamed::GetId(), &value) && value);
        XVariant given;
        given.SetText(u"Ann");
        value->AsDataUnknown()->SetValue(given);

        XPtr<XObj> format;
        ASSERT_TRUE(box.FindField(TextId(), &format) && format);
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        style.SetFaceName(QStringLiteral("Serif"));
        style.m_font.lfHeight = fieldHeight;
        format->AsDataUnknown()->SetProp(&style);

        // The box made its connectors when it joined its chart: one of its lines is edited.
        XPtr<XObj> found;
        ASSERT_TRUE(box.FindChild(ciConnector, 2, &found) && found);
        CDataUnknown *connector = found->AsDataUnknown();
        connector->ExchAttr(COnnector::tagFlags, &connectorFlags, 0);
        connector->ExchAttr(COnnector::tagLineValue, &connectorLine, 0);
    }

    /// The clone heading the partner's own sub-chart, made by the user's command.
    CPosition *NewClone()
    {
        return CreateSubChart(partnerId) ? Box(partnerId)->Partner() : nullptr;
    }
    int TextId() const { return text->CDataTNamed::GetId(); }

    static std::optional<StoredTreeRecord> RecordOf(CPosition &box, int tag)
    {
        for (const StoredTreeRecord &record : WriteStoredTree(box).records) {
            if (record.tag == tag)
                return record;
        }
        return std::nullopt;
    }
    static CFieldFmt *HeldFormat(CPosition &box, int id)
    {
        XPtr<XObj> found;
        box.FindChild(ciFieldFmt, id, &found);
        return found ? dynamic_cast<CFieldFmt *>(found->AsDataUnknown()) : nullptr;
    }
    static COnnector *Connector(CPosition &box, int id)
    {
        XPtr<XObj> found;
        box.FindChild(ciConnector, id, &found);
        return found ? dynamic_cast<COnnector *>(found->AsDataUnknown()) : nullptr;
    }
    static std::int32_t HeightOf(CFieldFmt &format)
    {
        CTextStyle look(CTextStyle::AllMembers);
        return format.GetTextStyle(look, false) ? std::abs(look.m_font.lfHeight) : -1;
    }

    CFieldDef *perBox = nullptr;
    CFieldDef *text = nullptr;
    int partnerId = -1;
    int otherId = -1;
    CPosition *partner = nullptr;
    CPosition *other = nullptr; ///< an ordinary box that keeps every default
};

TEST_F(CloneAttach, ANewCloneStoresThePartnersFields)
{
    struct Row
    {
        int tag;
        bool dressed; ///< the partner's value differs from a new box's
    };
    const Row rows[] = {
        {F::tagAssistantStyle, true}, {F::tagBranchStyle, true}, {F::tagBranchOffset, true},
        {F::tagStartArrow, false},    {F::tagEndArrow, false},   {F::tagLine, true},
        {F::tagLineShadow, false},    {F::tagMinSize, true},     {F::tagMaxWidth, true},
        {F::tagShadow, false},        {F::tagBack, true},        {F::tagBox, false},
        {F::tagSpacing, false},       {F::tagLayout, false},
    };
    CPosition *clone = NewClone();
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Partner(), partner);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(RecordOf(*clone, row.tag), RecordOf(*partner, row.tag));
        if (row.dressed) {
            EXPECT_NE(RecordOf(*other, row.tag), RecordOf(*partner, row.tag));
        }
    }
}

TEST_F(CloneAttach, TheCloneTakesTheFlagWordButNotFreeFormPlacement)
{
    CPosition *clone = NewClone();
    ASSERT_NE(clone, nullptr);
    // The sub-chart command marks the partner's branch as continued there.
    const std::uint32_t word = CPosition::recordBoxFlagMask & ~CPosition::pfOwnSubChart;
    EXPECT_EQ(clone->Flags() & word, partnerFlags & ~CPosition::pfFreeForm);
    EXPECT_TRUE(clone->Flags() & CPosition::pfClone);
    EXPECT_TRUE(partner->Flags() & CPosition::pfOwnSubChart);
    EXPECT_EQ(partner->Flags() & word, partnerFlags)
        << "the partner keeps its own free-form placement";
}

TEST_F(CloneAttach, TheCloneTakesFieldValuesFieldFormatsAndConnectorFields)
{
    CPosition *clone = NewClone();
    ASSERT_NE(clone, nullptr);
    XPtr<XObj> value;
    ASSERT_TRUE(clone->FindChild(ciFieldVal, perBox->CDataTNamed::GetId(), &value) && value);
    XVariant read;
    value->AsDataUnknown()->GetValue(read);
    XVariant expected;
    expected.SetText(u"Ann");
    EXPECT_EQ(read, expected);

    CFieldFmt *format = HeldFormat(*clone, TextId());
    ASSERT_NE(format, nullptr) << "the field's look differs from the design, as the partner's";
    EXPECT_NE(format, HeldFormat(*partner, TextId()));
    EXPECT_EQ(HeightOf(*format), fieldHeight);
    EXPECT_EQ(HeldFormat(*other, TextId()), nullptr);

    COnnector *connector = Connector(*clone, 2);
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, connectorFlags);
    EXPECT_EQ(connector->LineValue(), connectorLine);
    ASSERT_NE(Connector(*other, 2), nullptr);
    EXPECT_EQ(Connector(*other, 2)->LineValue(), COnnector::initialLineValue)
        << "a box that is no clone keeps its own lines";
}

TEST_F(CloneAttach, UndoTakesTheCloneAwayAndLeavesThePartnerAsItWas)
{
    const StoredTreeNode before = WriteStoredTree(*partner);
    CPosition *clone = NewClone();
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Partner(), partner);
    const StoredTreeNode paired = WriteStoredTree(*partner);

    ASSERT_EQ(UndoRedo(-1), 0);
    ASSERT_NE(Box(partnerId), nullptr);
    EXPECT_EQ(Box(partnerId)->Partner(), nullptr);
    EXPECT_EQ(WriteStoredTree(*Box(partnerId)), before);

    // Redo brings the clone back with what it had, without taking anything twice.
    ASSERT_EQ(UndoRedo(1), 0);
    CPosition *again = Box(partnerId)->Partner();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Partner(), Box(partnerId));
    EXPECT_EQ(RecordOf(*again, F::tagMinSize), RecordOf(*Box(partnerId), F::tagMinSize));
    ASSERT_NE(Connector(*again, 2), nullptr);
    EXPECT_EQ(Connector(*again, 2)->LineValue(), connectorLine);
    EXPECT_EQ(WriteStoredTree(*Box(partnerId)), paired);
}

// A clone as the file reader makes it: a box with the clone bit in its stored word, made while
// the project reads.
TEST_F(CloneAttach, ACloneReadFromAFileKeepsWhatWasStoredForIt)
{
    CPosition *clone = nullptr;
    {
        CDataHolder::ReadingScope reading(Project());
        clone = position_board::MakeBox(Project(), other, partnerId, CPosition::pfClone);
        Write(*clone, F::tagAssistantStyle, 117);
    }
    ASSERT_EQ(clone->Partner(), partner);
    EXPECT_EQ(clone->AssistantStyle(), 117);
    EXPECT_EQ(RecordOf(*clone, F::tagMinSize), RecordOf(*other, F::tagMinSize));
    EXPECT_EQ(RecordOf(*clone, F::tagLine), RecordOf(*other, F::tagLine));
    EXPECT_EQ(HeldFormat(*clone, TextId()), nullptr);
    EXPECT_EQ(Connector(*clone, 2), nullptr);
}

TEST_F(CloneAttach, OnlyANewCloneWithItsPartnerTakesItsLook)
{
    using E = CPositionCloneAttach::ETaken;
    CPosition *clone = NewClone();
    ASSERT_NE(clone, nullptr);
    CDoingScope step(&Project());
    EXPECT_EQ(CPositionCloneAttach::TakePartnersLook(*other), E::NotAClone);
    EXPECT_EQ(CPositionCloneAttach::TakePartnersLook(*Box(Top())), E::NotAClone);
    EXPECT_EQ(CPositionCloneAttach::TakePartnersLook(*clone), E::TakenFromPartner);
    CDataHolder::ReadingScope reading(Project());
    EXPECT_EQ(CPositionCloneAttach::TakePartnersLook(*clone), E::KeptAsStored);
}

} // namespace kvx::test::PositionCloneAttachTest
