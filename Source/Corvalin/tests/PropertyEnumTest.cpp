// Property access of persistent objects: the base's answers, and the enumeration of the kinds
// an object carries through a selector, a filter and a sink.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

namespace kvx::test::PropertyEnumTest {

namespace {

// A kind that has no style class in the engine, so that no property of it is made.
constexpr EXProperty kUnmadeKind = xpUnused40;

// Carries a box style, a line style and a text style, with stored and effective values, and
// lists two kinds it does not fill: kind 40 (no style class in the engine) and a
// box shadow (listed, but this object has none).
const int kCarried[] = {xpBoxStyle, kUnmadeKind, xpLineStyle, xpBoxShadow, xpTextStyle};

class StyledNode final : public CDataHolded
{
public:
    StyledNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {
        auto *box = new CBoxStyleProp;
        box->SetMembers(0x3);
        stored[xpBoxStyle].Assign(box);
        auto *line = new CLineStyleProp;
        line->SetMembers(CLineStyle::mColor | CLineStyle::mWidth);
        line->m_color = 0x00FF00;
        line->m_width = 0.02;
        stored[xpLineStyle].Assign(line);
        auto *text = new CTextStyleProp;
        text->SetMembers(0x1);
        stored[xpTextStyle].Assign(text);
        // Drawn, a line is wider than stored: it inherits from its design.
        auto *drawnLine = new CLineStyleProp;
        drawnLine->CopyFrom(*line);
        drawnLine->SetMembers(drawnLine->GetMembers() | CLineStyle::mPattern);
        drawnLine->m_width = 0.05;
        effective[xpLineStyle].Assign(drawnLine);
    }

    int GetClassId() override { return -1102; }
    int GetPropIds(const int **ids) override
    {
        if (ids)
            *ids = kCarried;
        return static_cast<int>(std::size(kCarried));
    }
    using CDataHolded::GetProp;
    bool GetProp(XProperty *property, bool mode) override
    {
        ++fills;
        if (!property)
            return false;
        const EXProperty id = property->GetPropId();
        if (mode && effective.count(id))
            return property->CopyFrom(*effective[id]);
        if (stored.count(id))
            return property->CopyFrom(*stored[id]);
        return CDataHolded::GetProp(property, mode);
    }

    std::map<EXProperty, XPtr<XProperty>> stored;
    std::map<EXProperty, XPtr<XProperty>> effective;
    int fills = 0;

private:
    ~StyledNode() override = default;
};

class PlainNode final : public CDataHolded
{
public:
    PlainNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return -1103; }
};

template <class Node> XPtr<Node> make(CDataUnknown *holder)
{
    XPtr<Node> node;
    node.Assign(new Node(holder, 1));
    return node;
}

struct Received
{
    EXProperty id;
    std::int32_t members;
    XPtr<XProperty> property;
};

// Keeps what it receives.
class KeepingSink final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        received.push_back(
            {property->GetPropId(), property->GetMembers(), XPtr<XProperty>(property)});
        return true;
    }
    std::vector<EXProperty> ids() const
    {
        std::vector<EXProperty> result;
        for (const auto &r : received)
            result.push_back(r.id);
        return result;
    }
    std::vector<Received> received;
};

// A selector limited to some kinds that may refuse filled properties of one kind.
class LimitedSelector final : public IXPropSelector, public CObj
{
public:
    explicit LimitedSelector(std::vector<EXProperty> kinds, EXProperty refusedWhenFilled = xpNone)
        : m_kinds(std::move(kinds))
        , m_refused(refusedWhenFilled)
    {
        AddRef(); // lives on the stack
    }
    int getPropIds(const EXProperty *&ids) override
    {
        ids = m_kinds.empty() ? nullptr : m_kinds.data();
        return static_cast<int>(m_kinds.size());
    }
    bool preAnalyze(XProperty *property) override
    {
        analysed.push_back(property->GetPropId());
        return property->GetPropId() != m_refused;
    }
    std::vector<EXProperty> analysed;

private:
    std::vector<EXProperty> m_kinds;
    EXProperty m_refused;
};

class Filter final : public IXPropFilter
{
public:
    bool SkipProp(EXProperty id, XObj *owner) override
    {
        owners.push_back(owner);
        return id == skipped;
    }
    bool NarrowFlags(EXProperty id, std::uint32_t *members) override
    {
        offered[id] = *members;
        if (id != narrowed)
            return false;
        *members = proposal;
        return answer;
    }

    EXProperty skipped = xpNone;
    EXProperty narrowed = xpNone;
    std::uint32_t proposal = 0;
    bool answer = true;
    std::vector<XObj *> owners;
    std::map<EXProperty, std::uint32_t> offered;
};

} // namespace

TEST(PropertyAccess, TheBaseCarriesNothingAndEmptiesWhatItIsAskedToFill)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = make<PlainNode>(project.Get());
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, xpLineStyle));
    property->SetMembers(0x5);
    ASSERT_NE(property->GetApplicableMembers(), 0);

    XProped &proped = *node;
    EXPECT_FALSE(proped.GetProp(true, property.Get()));
    EXPECT_EQ(property->GetMembers(), 0);
    EXPECT_EQ(property->GetApplicableMembers(), 0);
    EXPECT_FALSE(node->GetProp(static_cast<XProperty *>(nullptr), false));

    KeepingSink sink;
    LimitedSelector selector({xpLineStyle});
    node->EnumProps(false, &sink, &selector, nullptr);
    EXPECT_TRUE(sink.received.empty());
    EXPECT_TRUE(selector.analysed.empty());
}

TEST(PropertyAccess, GetPropIdsAndTheForwardingGetPropAnswerTheCarriedKinds)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = make<StyledNode>(project.Get());
    XProped &proped = *node;
    const int *ids = nullptr;
    ASSERT_EQ(proped.GetPropIds(&ids), 5);
    EXPECT_EQ(ids, kCarried);

    // Mode true asks for the drawn value, false for the stored one.
    for (const bool mode : {false, true}) {
        SCOPED_TRACE(mode);
        XPtr<XProperty> property;
        ASSERT_TRUE(XCreateProp(&property, xpLineStyle));
        ASSERT_TRUE(proped.GetProp(mode, property.Get()));
        auto *line = dynamic_cast<CLineStyleProp *>(property.Get());
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->m_width, mode ? 0.05 : 0.02);
        EXPECT_EQ(line->m_color, 0x00FF00u);
    }
}

TEST(PropertyEnumeration, HandsEveryFilledKindToTheSinkInListOrder)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = make<StyledNode>(project.Get());
    KeepingSink sink;
    node->EnumProps(false, &sink, nullptr, nullptr);

    const std::vector<EXProperty> expected = {xpBoxStyle, xpLineStyle, xpTextStyle};
    EXPECT_EQ(sink.ids(), expected);
    ASSERT_FALSE(XHasPropCreator(kUnmadeKind));
    EXPECT_EQ(node->fills, 4) << "kind 40 cannot be made, so it is never filled";
    for (const auto &r : sink.received) {
        SCOPED_TRACE(r.id);
        EXPECT_TRUE(r.property->IsEqual(*node->stored[r.id]));
        EXPECT_EQ(r.property->refCount(), 1) << "only the sink keeps it";
        EXPECT_NE(r.property.Get(), node->stored[r.id].Get()) << "a fresh property each time";
    }

    KeepingSink drawn;
    node->EnumProps(true, &drawn, nullptr, nullptr);
    ASSERT_EQ(drawn.received.size(), 3u);
    EXPECT_TRUE(drawn.received[1].property->IsEqual(*node->effective[xpLineStyle]));

    // Without a sink the walk still fills every kind and leaves nothing behind.
    node->fills = 0;
    node->EnumProps(false, nullptr, nullptr, nullptr);
    EXPECT_EQ(node->fills, 4);
}

TEST(PropertyEnumeration, TheSelectorRefusesKindsFirstAndFilledPropertiesLast)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = make<StyledNode>(project.Get());

    struct Case
    {
        std::vector<EXProperty> kinds;
        EXProperty refusedWhenFilled;
        std::vector<EXProperty> analysed;
        std::vector<EXProperty> delivered;
    };
    const Case cases[] = {
        {{}, xpNone, {}, {}},
        {{xpLineStyle, xpTextStyle},
         xpNone,
         {xpLineStyle, xpTextStyle},
         {xpLineStyle, xpTextStyle}},
        {{xpLineStyle, xpTextStyle}, xpTextStyle, {xpLineStyle, xpTextStyle}, {xpLineStyle}},
        {{xpBoxShadow, kUnmadeKind, xpBoxStyle}, xpNone, {xpBoxStyle}, {xpBoxStyle}},
        {{xpTextShadow}, xpNone, {}, {}}, // a kind the object does not carry
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kinds.size());
        KeepingSink sink;
        LimitedSelector selector(c.kinds, c.refusedWhenFilled);
        node->EnumProps(false, &sink, &selector, nullptr);
        EXPECT_EQ(selector.analysed, c.analysed);
        EXPECT_EQ(sink.ids(), c.delivered);
    }

    // A selector without a sink sees every filled property: it does the work itself.
    LimitedSelector copier({xpBoxStyle, xpLineStyle, xpTextStyle});
    node->EnumProps(false, nullptr, &copier, nullptr);
    const std::vector<EXProperty> all = {xpBoxStyle, xpLineStyle, xpTextStyle};
    EXPECT_EQ(copier.analysed, all);
}

TEST(PropertyEnumeration, TheFilterSkipsKindsAndMayOnlyNarrowWhatAPropertyDefines)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = make<StyledNode>(project.Get());
    const std::uint32_t lineMembers = CLineStyle::mColor | CLineStyle::mWidth;

    struct Case
    {
        const char *name;
        std::uint32_t proposal;
        bool answer;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"narrower", CLineStyle::mWidth, true, CLineStyle::mWidth},
        {"nothing left", 0, true, 0},
        {"the same", lineMembers, true, lineMembers},
        {"adds a member", lineMembers | CLineStyle::mPattern, true, lineMembers},
        {"adds only a member", CLineStyle::mPattern, true, lineMembers},
        {"not proposed", CLineStyle::mWidth, false, lineMembers},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeepingSink sink;
        Filter filter;
        filter.narrowed = xpLineStyle;
        filter.proposal = c.proposal;
        filter.answer = c.answer;
        node->EnumProps(false, &sink, nullptr, &filter);
        ASSERT_EQ(sink.received.size(), 3u);
        EXPECT_EQ(filter.offered[xpLineStyle], lineMembers);
        EXPECT_EQ(static_cast<std::uint32_t>(sink.received[1].members), c.expected);
        EXPECT_EQ(sink.received[0].members, 0x3) << "other kinds keep their words";
        // The stored style itself is never touched.
        EXPECT_EQ(static_cast<std::uint32_t>(node->stored[xpLineStyle]->GetMembers()), lineMembers);
    }

    // Skipping: the kind is neither made nor filled; the filter is asked for every kind the
    // selector lets through, with the object as the owner, and offered only filled ones.
    Filter filter;
    filter.skipped = xpLineStyle;
    LimitedSelector selector({xpBoxStyle, xpLineStyle, kUnmadeKind});
    KeepingSink sink;
    node->fills = 0;
    node->EnumProps(false, &sink, &selector, &filter);
    const std::vector<EXProperty> delivered = {xpBoxStyle};
    EXPECT_EQ(sink.ids(), delivered);
    EXPECT_EQ(node->fills, 1);
    ASSERT_EQ(filter.owners.size(), 3u);
    for (XObj *owner : filter.owners)
        EXPECT_EQ(owner, static_cast<XObj *>(node.Get()));
    EXPECT_EQ(filter.offered.size(), 1u);
    EXPECT_EQ(filter.offered.count(xpBoxStyle), 1u);
}

TEST(PropertyEnumeration, AFilterNarrowsBeforeTheSelectorJudges)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = make<StyledNode>(project.Get());

    // The selector sees the narrowed word: it refuses properties that define nothing.
    class RefuseEmpty final : public IXPropSelector, public CObj
    {
    public:
        RefuseEmpty() { AddRef(); }
        bool hasPropId(EXProperty) override { return true; }
        bool preAnalyze(XProperty *property) override { return property->GetMembers() != 0; }
    } selector;
    Filter filter;
    filter.narrowed = xpTextStyle;
    filter.proposal = 0;
    KeepingSink sink;
    node->EnumProps(false, &sink, &selector, &filter);
    const std::vector<EXProperty> delivered = {xpBoxStyle, xpLineStyle};
    EXPECT_EQ(sink.ids(), delivered);
}

} // namespace kvx::test::PropertyEnumTest
