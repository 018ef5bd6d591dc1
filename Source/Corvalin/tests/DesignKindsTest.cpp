// How design items of each kind travel as records: made with their shared formats, edited
// through SetProp, undone and redone, and written by file version.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKinds.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "DrawingDesignMapFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::DesignKindsTest {

namespace {

struct Written
{
    int tag;
    int count;
    QByteArray data;
};

/// Collects what an item writes, for a chosen file version.
class VersionWriter final : public XAction
{
public:
    explicit VersionWriter(std::int32_t version = currentFileVersion)
        : m_version{version}
    {}
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const int type = AttrTypeOf(tag);
        const int size = AttrElementSize(type) * (AttrIsCounted(type) ? count : 1);
        records.push_back(
            {tag, count, data ? QByteArray(static_cast<const char *>(data), size) : QByteArray()});
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return m_version; }

    const Written *Find(int tag) const
    {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [tag](const Written &w) { return w.tag == tag; });
        return found == records.end() ? nullptr : &*found;
    }
    std::int32_t Int(int tag) const
    {
        const Written *w = Find(tag);
        std::int32_t value = -12345;
        if (w && w->data.size() >= 4)
            std::memcpy(&value, w->data.constData(), sizeof value);
        return value;
    }

    std::vector<Written> records;
    std::vector<XObj *> references;

private:
    int m_version[1];
};

class DesignKindsFixture : public design_map::DrawingDesignMapFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DrawingDesignMapFixture::SetUp());
        list = map->EnsureList(CDesignList::defaultListId);
        other = map->EnsureList(9);
        ASSERT_TRUE(list && other);
    }

    template <class Style> Style *style(CDesignItem &item)
    {
        return dynamic_cast<Style *>(item.OwnProp());
    }

    /// A property of the item's kind holding the item's values, with only `members` defined.
    XPtr<XProperty> edit(CDesignItem &item, std::int32_t members)
    {
        XProperty *made = nullptr;
        EXPECT_TRUE(item.HeldProp()->Duplicate(&made));
        XPtr<XProperty> prop;
        prop.Attach(made);
        prop->SetMembers(members);
        return prop;
    }

    /// Changes the item in one undoable step.
    void inStep(const std::function<void()> &change)
    {
        CDoingScope step(project.Get());
        change();
    }

    XPtr<CDesignList> list;
    XPtr<CDesignList> other;
};

} // namespace

TEST(DesignKinds, EveryKindThatMayReachAnItemHasHandlersAndNoOther)
{
    const std::vector<int> without = {19, 20, 21, 22, 24, 32, 40, 41, 44,
                                      45, 46, 47, 48, 49, 52, 59, 62};
    int handled = 0;
    for (int kind = -2; kind <= 64; ++kind) {
        const bool expected = kind >= 0 && kind <= 62 &&
                              std::find(without.begin(), without.end(), kind) == without.end();
        EXPECT_EQ(CDesignKinds::Find(static_cast<EXProperty>(kind)) != nullptr, expected) << kind;
        handled += expected ? 1 : 0;
    }
    EXPECT_EQ(CDesignKinds::Count(), 46);
    EXPECT_EQ(handled, 46);
}

TEST_F(DesignKindsFixture, KindsWithoutHandlersAreRefusedBeforeAnythingIsRecorded)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(item);
    const long steps = UndoSteps(*project);
    inStep([&] {
        const std::int32_t kind = xpChartStyle; // a kind that can be made, but not designed
        item->SetFieldValue(CDesignItem::kindTag, &kind, 0);
    });
    EXPECT_EQ(item->HeldKind(), xpTextStyle);
    EXPECT_FALSE(list->EnsureItem(xpLSBoxLayoutStyle));
    EXPECT_EQ(UndoSteps(*project), steps);
}

// Kinds kept as shared formats: Init holds one format per reference, and writing names them.
TEST_F(DesignKindsFixture, SharedFormatKindsHoldTheirFormatsAndWriteTheirIds)
{
    struct Case
    {
        EXProperty kind;
        int refs;
    };
    const Case cases[] = {{xpBoxStyle, 2},      {xpBoxShadow, 1},       {xpLineStyle, 3},
                          {xpTextStyle, 2},     {xpReportText3, 2},     {xpImageStyle, 3},
                          {xpSubChartStyle, 1}, {xpAmountStyle, 1},     {xpMoneyStyle, 1},
                          {xpSpacingStyle, 1},  {xpProjectShadow, 1},   {xpReportStyle, 2},
                          {xpIndexStyle, 2},    {xpSummaryItemStyle, 2}};
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(c.kind);
        ASSERT_TRUE(item) << c.kind;
        for (int i = 0; i < CDesignItem::refCount; ++i)
            EXPECT_EQ(item->HeldRef(i) != nullptr, i < c.refs) << c.kind << " ref " << i;
        VersionWriter writer;
        item->WriteFields(writer);
        EXPECT_EQ(static_cast<int>(writer.references.size()), c.refs) << c.kind;
        const bool refsTravel =
            c.kind != xpReportStyle && c.kind != xpIndexStyle && c.kind != xpSummaryItemStyle;
        for (int i = 0; i < c.refs; ++i) {
            if (refsTravel)
                EXPECT_EQ(writer.Int(CDesignItem::refTags[i]),
                          item->HeldRef(i)->AsDataUnknown()->GetId())
                    << c.kind;
            else
                EXPECT_EQ(writer.Find(CDesignItem::refTags[i]), nullptr) << c.kind;
        }
    }
    EXPECT_EQ(project->GetResult(), 0) << "no format was refused";
}

TEST_F(DesignKindsFixture, ASharedFormatEditIsTakenUndoneAndRedone)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpBoxStyle);
    ASSERT_TRUE(item);
    XObj *before = item->HeldRef(1);
    const std::uint32_t oldColor = style<CBoxStyle>(*item)->m_borderColor;
    XPtr<XProperty> change = edit(*item, CBoxStyle::mBorderColor);
    dynamic_cast<CBoxStyle *>(change.Get())->m_borderColor = 0x123456;
    inStep([&] { item->SetProp(change.Get()); });

    EXPECT_EQ(style<CBoxStyle>(*item)->m_borderColor, 0x123456u);
    EXPECT_NE(item->HeldRef(1), before);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(style<CBoxStyle>(*item)->m_borderColor, oldColor);
    EXPECT_EQ(item->HeldRef(1), before);
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(style<CBoxStyle>(*item)->m_borderColor, 0x123456u);
}

// Changing an item's kind records what it held, so that undoing gives the values back.
TEST_F(DesignKindsFixture, AKindChangeIsUndoneWithTheValuesHeldBefore)
{
    XPtr<CDesignItem> text = list->EnsureItem(xpTextStyle);
    XPtr<CDesignItem> title = list->EnsureItem(xpSubTitleStyle);
    ASSERT_TRUE(text && title);
    style<CTextStyle>(*text)->m_color = 0x0000FF;
    text->Reinit(); // the references follow the property filled directly
    XPtr<XProperty> width = edit(*title, CSubTitleStyle::mWidth);
    dynamic_cast<CSubTitleStyle *>(width.Get())->m_width = 1.25;
    title->SetProp(width.Get());

    inStep([&] {
        const std::int32_t box = xpBoxStyle;
        const std::int32_t none = xpNone;
        text->SetFieldValue(CDesignItem::kindTag, &box, 0);
        title->SetFieldValue(CDesignItem::kindTag, &none, 0);
    });
    EXPECT_EQ(text->HeldKind(), xpBoxStyle);
    EXPECT_EQ(title->HeldKind(), xpNone);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(text->HeldKind(), xpTextStyle);
    EXPECT_EQ(style<CTextStyle>(*text)->m_color, 0x0000FFu);
    ASSERT_EQ(title->HeldKind(), xpSubTitleStyle);
    EXPECT_DOUBLE_EQ(style<CSubTitleStyle>(*title)->m_width, 1.25);
}

TEST_F(DesignKindsFixture, AnItemsArrivalAndDepartureAreUndone)
{
    inStep([&] { ASSERT_TRUE(list->EnsureItem(xpBranchLayout)); });
    EXPECT_TRUE(list->FindItem(xpBranchLayout, nullptr));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(list->FindItem(xpBranchLayout, nullptr));
    EXPECT_EQ(project->UndoRedo(1), 0);
    XPtr<CDesignItem> item;
    ASSERT_TRUE(list->FindItem(xpBranchLayout, &item));
    EXPECT_EQ(item->HeldKind(), xpBranchLayout);

    inStep([&] { project->DeleteObject(item.Get()); });
    EXPECT_FALSE(list->FindItem(xpBranchLayout, nullptr));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    XPtr<CDesignItem> back;
    ASSERT_TRUE(list->FindItem(xpBranchLayout, &back));
    EXPECT_EQ(back->HeldKind(), xpBranchLayout);
}

TEST_F(DesignKindsFixture, ALineDefinesEveryMemberAndCarriesItsSeventhAsAValue)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpLSHorzLine);
    EXPECT_FALSE(item) << "box-layout lines are not designed";
    item = list->EnsureItem(xpLineStyle);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->HeldMembers(), CLineStyle::AllMembers);
    XPtr<XProperty> change = edit(*item, CLineStyle::mConnectorCode | CLineStyle::mWidth);
    dynamic_cast<CLineStyle *>(change.Get())->m_connectorCode = 7;
    dynamic_cast<CLineStyle *>(change.Get())->m_width = 0.25;
    inStep([&] { item->SetProp(change.Get()); });
    EXPECT_EQ(style<CLineStyle>(*item)->m_connectorCode, 7);
    EXPECT_DOUBLE_EQ(style<CLineStyle>(*item)->m_width, 0.25);
    VersionWriter writer;
    item->WriteFields(writer);
    EXPECT_EQ(writer.Int(212), 7);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(style<CLineStyle>(*item)->m_connectorCode, 2);
    EXPECT_DOUBLE_EQ(style<CLineStyle>(*item)->m_width, 1.0 / 72);
}

// A line's arrow formats fill only the arrow its word defines.
TEST_F(DesignKindsFixture, AnArrowFillsTheLineOnlyWhereItsWordDefinesIt)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpLineStyle);
    ASSERT_TRUE(item);
    XPtr<CLineStyleProp> arrowed(new CLineStyleProp());
    arrowed->m_startArrow.m_kind = CArrowSpec::akSquare;
    arrowed->m_startArrow.m_height = 0.1;
    arrowed->m_startArrow.m_length = 0.1;
    arrowed->SetMembers(CLineStyle::mStartArrow);
    const std::int32_t id = InternFormatId(*project, *arrowed, fciArrowFmt);
    ASSERT_GE(id, 0);

    auto *line = style<CLineStyle>(*item);
    const std::int32_t narrowed = CLineStyle::AllMembers & ~CLineStyle::mStartArrow;
    item->OwnProp()->SetMembers(narrowed);
    item->SetFieldValue(58, &id, 0);
    EXPECT_EQ(item->HeldRef(0)->AsDataUnknown()->GetId(), id);
    EXPECT_EQ(line->m_startArrow.m_kind, CArrowSpec::akNone);
    EXPECT_EQ(item->HeldMembers(), narrowed);

    item->OwnProp()->SetMembers(CLineStyle::AllMembers);
    const std::int32_t none = -1;
    item->SetFieldValue(58, &none, 0);
    EXPECT_EQ(item->HeldRef(0), nullptr);
    item->SetFieldValue(58, &id, 0);
    EXPECT_EQ(line->m_startArrow.m_kind, CArrowSpec::akSquare);
    EXPECT_EQ(item->HeldMembers(), CLineStyle::AllMembers);
}

// A money style that does not offer its positive format gets the one that goes with its
// negative format, and keeps the negative format chosen.
TEST_F(DesignKindsFixture, MoneyFormatsArePairedOnlyWhenThePositiveOneIsNotOffered)
{
    struct Case
    {
        std::int16_t negative;
        bool offered;
        std::int16_t wantNegative;
        std::int16_t wantPositive;
    };
    const Case cases[] = {
        {8, false, 8, 3}, {1, false, 1, 0}, {-3, false, 5, 1}, {20, false, 5, 1}, {8, true, 8, 2}};
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(xpMoneyStyle);
        ASSERT_TRUE(item);
        if (!c.offered)
            item->OwnProp()->SetApplicableMembers(CMoneyStyle::AllMembers &
                                                   ~CMoneyStyle::mPositiveFormat);
        XPtr<XProperty> change =
            edit(*item, CMoneyStyle::mNegativeFormat | CMoneyStyle::mPositiveFormat);
        auto *money = dynamic_cast<CMoneyStyle *>(change.Get());
        money->m_negativeFormat = c.negative;
        money->m_positiveFormat = 2;
        item->SetProp(change.Get());
        EXPECT_EQ(style<CMoneyStyle>(*item)->m_negativeFormat, c.wantNegative) << c.negative;
        EXPECT_EQ(style<CMoneyStyle>(*item)->m_positiveFormat, c.wantPositive) << c.negative;
        CDataUnknown::Delete(item.Get());
    }
}

// Kinds whose members travel as plain records: each edit reaches the file and is undone.
TEST_F(DesignKindsFixture, PlainValueKindsAreEditedWrittenAndUndone)
{
    struct Case
    {
        const char *name;
        EXProperty kind;
        std::int32_t member;
        int tag;
        std::function<void(XProperty &)> change;
        std::function<bool(XProperty &)> changed;
    };
    const Case cases[] = {
        {"subtitle", xpSubTitleStyle, CSubTitleStyle::mWidth, 312,
         [](XProperty &p) { dynamic_cast<CSubTitleStyle &>(p).m_width = 2.5; },
         [](XProperty &p) { return dynamic_cast<CSubTitleStyle &>(p).m_width == 2.5; }},
        {"date", xpDateTimeStyle, CDateTimeStyle::mFormat, 195,
         [](XProperty &p) { dynamic_cast<CDateTimeStyle &>(p).m_format.SetText(u"%Y"); },
         [](XProperty &p) {
             return dynamic_cast<CDateTimeStyle &>(p).m_format.GetText() == u"%Y";
         }},
        {"name", xpNameStyle, CNameStyle::mNameFormat, 180,
         [](XProperty &p) { dynamic_cast<CNameStyle &>(p).m_nameFormat = 3; },
         [](XProperty &p) { return dynamic_cast<CNameStyle &>(p).m_nameFormat == 3; }},
        {"branch", xpBranchLayout, CBranchLayout::mBranchStyle, 244,
         [](XProperty &p) { dynamic_cast<CBranchLayout &>(p).m_branchStyle = 21; },
         [](XProperty &p) { return dynamic_cast<CBranchLayout &>(p).m_branchStyle == 21; }},
        {"group", xpGroupLayout, CGroupLayout::mDemoteLevels, 452,
         [](XProperty &p) { dynamic_cast<CGroupLayout &>(p).m_demoteLevels = 3; },
         [](XProperty &p) { return dynamic_cast<CGroupLayout &>(p).m_demoteLevels == 3; }},
        {"label", xpLineLabelStyle, CLineLabelStyle::mLabelText, 771,
         [](XProperty &p) { dynamic_cast<CLineLabelStyle &>(p).m_labelText = "ab"; },
         [](XProperty &p) { return dynamic_cast<CLineLabelStyle &>(p).m_labelText == "ab"; }},
        {"spacing", xpSpacingStyle, CSpacingStyle::mGroupDistance, 328,
         [](XProperty &p) { dynamic_cast<CSpacingStyle &>(p).m_groupDistance = 0.75; },
         [](XProperty &p) { return dynamic_cast<CSpacingStyle &>(p).m_groupDistance == 0.75; }},
        {"layout", xpPosLayout, CPosLayout::mBoxSize, 281,
         [](XProperty &p) {
             dynamic_cast<CPosLayout &>(p).m_boxSize = {1.5, 0.5};
         },
         [](XProperty &p) { return dynamic_cast<CPosLayout &>(p).m_boxSize.cx == 1.5; }},
        {"project", xpProjectStyle, CProjectStyle::mReportTitle, 355,
         [](XProperty &p) { dynamic_cast<CProjectStyle &>(p).m_reportTitle.SetText(u"T"); },
         [](XProperty &p) {
             return dynamic_cast<CProjectStyle &>(p).m_reportTitle.GetText() == u"T";
         }},
    };
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(c.kind);
        ASSERT_TRUE(item) << c.name;
        XPtr<XProperty> change = edit(*item, c.member);
        c.change(*change);
        inStep([&] { item->SetProp(change.Get()); });
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.name;
        VersionWriter writer;
        item->WriteFields(writer);
        EXPECT_NE(writer.Find(c.tag), nullptr) << c.name;

        // Written records applied to a fresh item give the same values.
        XPtr<CDesignItem> copy = other->EnsureItem(c.kind);
        ASSERT_TRUE(copy) << c.name;
        for (const Written &w : writer.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        EXPECT_TRUE(c.changed(*copy->OwnProp())) << c.name;

        EXPECT_EQ(project->UndoRedo(-1), 0) << c.name;
        EXPECT_FALSE(c.changed(*item->OwnProp())) << c.name;
        EXPECT_EQ(project->UndoRedo(1), 0) << c.name;
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.name;
    }
}

TEST_F(DesignKindsFixture, ATextLedByWhatLooksLikeAByteOrderMarkReadsBackAsStored)
{
    // A stored text was read as UTF-16 that may carry a byte-order mark: a leading U+FFFE
    // turned the rest round, a leading U+FEFF was dropped.
    XPtr<CDesignItem> item = other->EnsureItem(xpLineLabelStyle);
    ASSERT_TRUE(item);
    for (const char16_t *stored : {u"\uFFFEab", u"\uFEFFab"}) {
        item->SetFieldValue(771, stored, 3);
        const QString text = dynamic_cast<const CLineLabelStyle &>(*item->HeldProp()).m_labelText;
        ASSERT_EQ(text.size(), 3) << int(stored[0]);
        EXPECT_EQ(text.front().unicode(), stored[0]);
        EXPECT_EQ(text.mid(1), QStringLiteral("ab"));
    }
}

// Kinds without records used to drop every edit; an edit now takes effect and is undone.
TEST_F(DesignKindsFixture, EditsOfKindsWithoutRecordsAreKeptAndUndone)
{
    struct Case
    {
        EXProperty kind;
        std::function<void(XProperty &)> change;
        std::function<bool(XProperty &)> changed;
    };
    const Case cases[] = {
        {xpDrawingStyle, [](XProperty &p) { dynamic_cast<CDrawingStyle &>(p).m_options2 = 99; },
         [](XProperty &p) { return dynamic_cast<CDrawingStyle &>(p).m_options2 == 99; }},
        {xpFieldDefStyle, [](XProperty &p) { dynamic_cast<CFieldDefStyle &>(p).m_owner = 2; },
         [](XProperty &p) { return dynamic_cast<CFieldDefStyle &>(p).m_owner == 2; }},
        {xpFormulaStyle, [](XProperty &p) { dynamic_cast<CFormulaStyle &>(p).m_upper = 9.0; },
         [](XProperty &p) { return dynamic_cast<CFormulaStyle &>(p).m_upper == 9.0; }},
        {xpFormula6, [](XProperty &p) { dynamic_cast<CFormula6 &>(p).m_upper = 4.0; },
         [](XProperty &p) { return dynamic_cast<CFormula6 &>(p).m_upper == 4.0; }},
        {xpIncrementStyle,
         [](XProperty &p) { dynamic_cast<CIncrementStyle &>(p).m_secondValue = 5; },
         [](XProperty &p) { return dynamic_cast<CIncrementStyle &>(p).m_secondValue == 5; }},
    };
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(c.kind);
        ASSERT_TRUE(item) << c.kind;
        XPtr<XProperty> change = edit(*item, item->HeldProp()->GetAllMembers());
        c.change(*change);
        inStep([&] { item->SetProp(change.Get()); });
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.kind;
        EXPECT_EQ(project->UndoRedo(-1), 0);
        EXPECT_FALSE(c.changed(*item->OwnProp())) << c.kind;
        EXPECT_EQ(project->UndoRedo(1), 0);
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.kind;
    }
}

// The values of these kinds are the session's: files keep their kind and mask only, and an item
// read back holds its kind's defaults.
TEST_F(DesignKindsFixture, KindsWithoutRecordsTravelAsKindAndMaskAndReadBackAsDefaults)
{
    for (EXProperty kind :
         {xpDrawingStyle, xpFieldDefStyle, xpFormulaStyle, xpFormula6, xpIncrementStyle}) {
        XPtr<CDesignItem> item = list->EnsureItem(kind);
        XPtr<CDesignItem> copy = other->EnsureItem(kind);
        ASSERT_TRUE(item && copy) << kind;
        XPtr<XProperty> defaults = edit(*copy, copy->HeldProp()->GetAllMembers());
        XPtr<XProperty> change = edit(*item, item->HeldProp()->GetAllMembers());
        if (auto *drawing = dynamic_cast<CDrawingStyle *>(change.Get()))
            drawing->m_options2 = 99;
        else if (auto *formula = dynamic_cast<CFormulaStyle *>(change.Get()))
            formula->m_upper = 9.0;
        else if (auto *formula6 = dynamic_cast<CFormula6 *>(change.Get()))
            formula6->m_upper = 4.0;
        else if (auto *increment = dynamic_cast<CIncrementStyle *>(change.Get()))
            increment->m_secondValue = 5;
        else if (auto *field = dynamic_cast<CFieldDefStyle *>(change.Get()))
            field->m_owner = 2;
        inStep([&] { item->SetProp(change.Get()); });
        ASSERT_FALSE(item->HeldProp()->IsEqual(*defaults)) << kind;

        VersionWriter written;
        item->WriteFields(written);
        ASSERT_EQ(written.records.size(), 2u) << kind;
        EXPECT_EQ(written.records[0].tag, CDesignItem::kindTag) << kind;
        EXPECT_EQ(written.records[1].tag, CDesignItem::membersTag) << kind;
        for (const Written &w : written.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        EXPECT_TRUE(copy->HeldProp()->IsEqual(*defaults)) << kind;
    }
}

// A picture style is kept as the picture format of the same fitting and read back from it.
TEST_F(DesignKindsFixture, APictureStyleTravelsAsThePictureFormatOfItsFitting)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpPictureStyle);
    XPtr<CDesignItem> copy = other->EnsureItem(xpPictureStyle);
    ASSERT_TRUE(item && copy);
    ASSERT_TRUE(item->HeldRef(0)) << "the defaults' fitting is held from the start";
    auto *held = style<CPictureStyle>(*item);
    const CPictureStyle before = *held;

    struct Case
    {
        const char *what;
        std::uint32_t word;
        double sizeX, sizeY;
    };
    const Case cases[] = {
        {"scaled, stretched, aligned 24",
         CPictureStyle::bitScaleMode | CPictureStyle::bitStretched | 24, 150.0, 50.0},
        {"a size of its own, proportions kept, centred", 30, 3.0, 2.0},
    };
    // A picture format of a size of its own does not tell its frame flag apart (formats that
    // differ only there are one), so the fitting is compared without it.
    constexpr std::uint32_t fitting = 0x7FF;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPtr<XProperty> change = edit(*item, CPictureStyle::AllMembers);
        auto *picture = dynamic_cast<CPictureStyle *>(change.Get());
        picture->m_picture = c.word;
        picture->m_sizeX = c.sizeX;
        picture->m_sizeY = c.sizeY;
        inStep([&] { item->SetProp(change.Get()); });
        EXPECT_EQ(held->m_picture & fitting, c.word);
        EXPECT_DOUBLE_EQ(held->m_sizeX, c.sizeX);
        EXPECT_DOUBLE_EQ(held->m_sizeY, c.sizeY);

        VersionWriter written;
        item->WriteFields(written);
        ASSERT_TRUE(written.Find(CDesignItem::refTags[0]));
        EXPECT_EQ(written.Int(CDesignItem::refTags[0]), item->HeldRef(0)->AsDataUnknown()->GetId());
        for (const Written &w : written.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        EXPECT_EQ(copy->HeldRef(0), item->HeldRef(0)) << "one shared format per fitting";
        auto *read = style<CPictureStyle>(*copy);
        EXPECT_EQ(read->m_picture & fitting, c.word);
        EXPECT_DOUBLE_EQ(read->m_sizeX, c.sizeX);
        EXPECT_DOUBLE_EQ(read->m_sizeY, c.sizeY);
    }
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(held->m_picture & fitting, before.m_picture & fitting);
    EXPECT_DOUBLE_EQ(held->m_sizeX, before.m_sizeX);
}

TEST_F(DesignKindsFixture, ClosedKindsOfferNothingToChangeAndTravelAsKindAndMask)
{
    for (EXProperty kind : {xpReportStyle, xpSummaryItemStyle, xpSummaryStyle, xpExpGroupStyle}) {
        XPtr<CDesignItem> item = list->EnsureItem(kind);
        ASSERT_TRUE(item) << kind;
        EXPECT_EQ(item->HeldProp()->GetApplicableMembers(), 0) << kind;
        VersionWriter writer;
        item->WriteFields(writer);
        ASSERT_GE(writer.records.size(), 2u);
        EXPECT_EQ(writer.records[0].tag, CDesignItem::kindTag);
        EXPECT_EQ(writer.records[1].tag, CDesignItem::membersTag);
    }
}

TEST_F(DesignKindsFixture, TheProjectWordFollowsTheFileVersion)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpProjectStyle);
    ASSERT_TRUE(item);
    auto *own = style<CProjectStyle>(*item);
    for (std::int32_t bit = 1; bit <= CProjectStyle::mFieldDefsLocked; bit <<= 1) {
        if (std::uint8_t *byte = own->ByteOf(bit))
            *byte = 0;
    }
    own->m_showGrid = 1;
    own->m_showSymbols = 1;
    VersionWriter older(0x600F2);
    item->WriteFields(older);
    EXPECT_EQ(older.Find(516), nullptr);
    EXPECT_EQ(older.Int(164), CProjectStyle::mShowSymbols);
    EXPECT_EQ(older.Find(867), nullptr);
    VersionWriter current;
    item->WriteFields(current);
    EXPECT_EQ(current.Int(516), CProjectStyle::mShowSymbols | CProjectStyle::mShowGrid);
    EXPECT_NE(current.Find(867), nullptr);

    // An older word equal in the older switches changes nothing; one that differs clears
    // the newer switches.
    std::int32_t word = CProjectStyle::mShowSymbols;
    item->SetFieldValue(164, &word, 0);
    EXPECT_EQ(own->m_showGrid, 1);
    word = CProjectStyle::mShowSymbols | CProjectStyle::mAutoRecalc;
    item->SetFieldValue(164, &word, 0);
    EXPECT_EQ(own->m_showGrid, 0);
    EXPECT_EQ(own->m_autoRecalc, 1);
    EXPECT_EQ(own->m_embeddedDrawingMode, -1);
}

// The project style raises its notices on the project, by the switches that changed.
TEST_F(DesignKindsFixture, TheProjectHearsOfTheSwitchesThatChanged)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpProjectStyle);
    ASSERT_TRUE(item);
    auto *own = style<CProjectStyle>(*item);
    struct Case
    {
        std::int32_t toggled;
        int notice; // 0: none
    };
    const Case cases[] = {{CProjectStyle::mAutoRecalc, 0},
                          {CProjectStyle::mShowHiddenBoxes, 0x20000},
                          {CProjectStyle::mShowHiddenFields, 0x10000},
                          {CProjectStyle::mShowRuler, 2048},
                          {CProjectStyle::mSetting10, 0x200000}};
    for (const Case &c : cases) {
        std::int32_t word = c.toggled;
        for (std::int32_t bit = 1; bit <= CProjectStyle::mFieldDefsLocked; bit <<= 1) {
            if (const std::uint8_t *byte = own->ByteOf(bit); byte && *byte)
                word ^= bit;
        }
        if (own->m_embeddedDrawingMode == 1)
            word |= CProjectStyle::mEmbeddedDrawingMode;
        project->OpenStep(1, 2, true);
        item->SetFieldValue(516, &word, 0);
        XUpdator *update = project->FinishStep();
        ASSERT_NE(update, nullptr);
        const int flags = update->GetClassFlags(ciProject);
        EXPECT_EQ(flags & 0x270800, c.notice) << c.toggled;
        EXPECT_EQ(own->ByteOf(c.toggled) && *own->ByteOf(c.toggled) != 0, (word & c.toggled) != 0);
    }
}

TEST_F(DesignKindsFixture, AFieldValueModeChangeClearsTheOldValueInTheSameStep)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpFieldValStyle);
    ASSERT_TRUE(item);
    auto *value = style<CFieldValStyle>(*item);
    EXPECT_EQ(value->m_mode, 4);
    // A project of version number below 25 decides an undecided mode from the value read.
    item->SetFieldValue(819, u"shown", 5);
    EXPECT_EQ(value->m_mode, 0);
    EXPECT_EQ(value->m_secondValue.GetText(), u"shown");

    inStep([&] {
        const std::int8_t picture = 2;
        item->SetFieldValue(896, &picture, 0);
    });
    EXPECT_EQ(value->m_mode, 2);
    EXPECT_TRUE(value->m_secondValue.GetText().isEmpty());
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(value->m_mode, 0);
    EXPECT_EQ(value->m_secondValue.GetText(), u"shown");

    // Older files know only the marker, written as an empty text.
    value->m_mode = 3;
    VersionWriter older(0x900F1);
    item->WriteFields(older);
    EXPECT_EQ(older.Find(896), nullptr);
    EXPECT_EQ(older.Find(880), nullptr);
    ASSERT_NE(older.Find(819), nullptr);
    VersionWriter current;
    item->WriteFields(current);
    EXPECT_NE(current.Find(896), nullptr);
    EXPECT_NE(current.Find(880), nullptr);
}

TEST_F(DesignKindsFixture, LayoutRecordsKeepOnlyTheDesignsSwitchesAndTheirVersions)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpPosLayout);
    ASSERT_TRUE(item);
    auto *layout = style<CPosLayout>(*item);
    const std::int32_t given = static_cast<std::int32_t>(0x3001E00 | 0x100 | 0x4);
    item->SetFieldValue(260, &given, 0);
    EXPECT_EQ(layout->m_options, 0x3001E00u);

    VersionWriter before(0x710F1);
    item->WriteFields(before);
    EXPECT_EQ(before.Find(680), nullptr);
    EXPECT_NE(before.Find(281), nullptr);
    VersionWriter after(0x710F2);
    item->WriteFields(after);
    EXPECT_NE(after.Find(680), nullptr);

    XPtr<CDesignItem> partner = list->EnsureItem(xpL6PosStyle);
    ASSERT_TRUE(partner);
    const std::int32_t noRoot = 987654;
    auto *l6 = style<CL6PosStyle>(*partner);
    XPtr<kvxl6::ILSBoxLayout> first = l6->m_boxLayout;
    partner->SetFieldValue(474, &noRoot, 0);
    EXPECT_EQ(l6->m_boxLayout.Get(), first.Get());
    partner->SetFieldValue(490, &noRoot, 0);
    EXPECT_FALSE(l6->m_secondBoxLayout);
}

TEST_F(DesignKindsFixture, SmallRecordsFollowTheirOwnRules)
{
    // The auxiliary line: a file may carry mode 2, a design edit turns it into 0.
    XPtr<CDesignItem> aux = list->EnsureItem(xpAuxLineStyle);
    ASSERT_TRUE(aux);
    const std::uint8_t two = 2;
    aux->SetFieldValue(736, &two, 0);
    EXPECT_EQ(style<CAuxLineStyle>(*aux)->m_lineMode, 2);
    XPtr<XProperty> change = edit(*aux, CAuxLineStyle::mLineMode);
    dynamic_cast<CAuxLineStyle *>(change.Get())->m_lineMode = 1;
    aux->SetProp(change.Get());
    EXPECT_EQ(style<CAuxLineStyle>(*aux)->m_lineMode, 1);
    dynamic_cast<CAuxLineStyle *>(change.Get())->m_lineMode = 2;
    aux->SetProp(change.Get());
    EXPECT_EQ(style<CAuxLineStyle>(*aux)->m_lineMode, 0);

    // Line labels: a longer text replaces its first character; an equal one records nothing.
    XPtr<CDesignItem> label = list->EnsureItem(xpLineLabelStyle);
    ASSERT_TRUE(label);
    label->SetFieldValue(771, u"a", 1);
    label->SetFieldValue(771, u"ab", 2);
    EXPECT_EQ(style<CLineLabelStyle>(*label)->m_labelText, "ab");
    const long steps = UndoSteps(*project);
    inStep([&] { label->SetFieldValue(771, u"ab", 2); });
    EXPECT_EQ(UndoSteps(*project), steps);

    // Profiles: ids that name no profile of the project do not enter the set.
    XPtr<CDesignItem> profile = list->EnsureItem(xpProfileStyle);
    ASSERT_TRUE(profile);
    auto &set = style<CProfileStyle>(*profile)->m_idSet;
    set.insert(7);
    const std::int32_t ids[] = {4242, 4343};
    profile->SetFieldValue(661, ids, 2);
    EXPECT_TRUE(set.empty());
}

// Every kind's records, written and applied to a fresh item, make it write the same again (an
// item of a plain list keeps every member defined, whatever member mask it reads).
TEST_F(DesignKindsFixture, EveryKindsRecordsMakeTheSameItemAgain)
{
    for (int kind = 0; kind < propKindCount; ++kind) {
        if (!CDesignKinds::Find(static_cast<EXProperty>(kind)))
            continue;
        XPtr<CDesignItem> item = list->EnsureItem(static_cast<EXProperty>(kind));
        XPtr<CDesignItem> copy = other->EnsureItem(static_cast<EXProperty>(kind));
        ASSERT_TRUE(item && copy) << kind;
        VersionWriter first;
        item->WriteFields(first);
        for (const Written &w : first.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        VersionWriter second;
        copy->WriteFields(second);
        ASSERT_EQ(first.records.size(), second.records.size()) << kind;
        for (std::size_t i = 0; i < first.records.size(); ++i) {
            EXPECT_EQ(first.records[i].tag, second.records[i].tag) << kind;
            if (first.records[i].tag == CDesignItem::membersTag)
                continue;
            EXPECT_EQ(first.records[i].data, second.records[i].data) << kind;
        }
    }
}

} // namespace kvx::test::DesignKindsTest
