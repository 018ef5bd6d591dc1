// The project's default shared formats: made when the project attaches, found before any
// later equal format, a failure that stops the project from attaching, and their release on
// detach.

#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/AmountFmt.h"
#include "Corvalin/Formats/ArrowFmt.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/MoneyFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Formats/SubChartFmt.h"
#include "Corvalin/Model/Environment.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Locale.h"
#include "TestFormat.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace kvx::test::FormatCacheDefaultsTest {

namespace {

CArrowFmt *AsArrow(CDataUnknown *object)
{
    return object ? dynamic_cast<CArrowFmt *>(object) : nullptr;
}

// A line whose start arrow the cache turns into an arrow format.
XPropAuto<CLineStyleProp> ArrowLine(std::int32_t kind, double height)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mStartArrow);
    line.m_startArrow = {kind, height, 0.1, 0.0};
    return line;
}

} // namespace

TEST(FormatCacheDefaults, AttachMakesTheDefaultArrowWithIdZero)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr);
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(project->GetResult(), 0);

    CArrowFmt *arrow = AsArrow(cache.DefaultOf(fciArrowFmt));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetId(), 0);
    EXPECT_FALSE(arrow->IsDeleted());
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), arrow) << "filed in its class's container";
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
    EXPECT_EQ(arrow->m_kind, 0);
    EXPECT_EQ(arrow->m_height, 0.0);
    EXPECT_EQ(arrow->m_length, 0.0);
    EXPECT_EQ(arrow->m_offset, 0.0);
    EXPECT_EQ(cache.NextIdOf(fciArrowFmt), 1) << "the next arrow gets id 1";

    // The default version 5 layout: one body cell, sealed once attached.
    auto *layout5 = CBoxLayout::Of(cache.DefaultOf(ciBoxLayout5));
    ASSERT_NE(layout5, nullptr);
    EXPECT_EQ(layout5->GetId(), 0);
    EXPECT_TRUE(layout5->IsSealed());
    EXPECT_EQ(layout5->RowCount(), 1);
    EXPECT_EQ(layout5->ColumnCount(), 1);
    // The default version 6 layout: no rows, no columns, read-only once attached.
    auto *layout = dynamic_cast<CL6Root *>(cache.DefaultOf(ciBoxLayout6));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetId(), 0);
    EXPECT_TRUE(layout->Cells().empty());
    EXPECT_FALSE(layout->IsEditable());
    EXPECT_EQ(cache.Count(ciBoxLayout6), 1u);

    // The empty picture, which every picture reference without a picture stands for.
    auto *empty = dynamic_cast<CPictureUrl *>(cache.DefaultOf(fciPictureUrl));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetId(), 0);
    EXPECT_EQ(empty->m_sourceKind, 0);
    EXPECT_EQ(cache.Find(fciPictureUrl, 0), empty);
    EXPECT_EQ(cache.NextIdOf(fciPictureUrl), 1);
}

TEST(FormatCacheDefaults, AttachingAgainKeepsTheDefaults)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(project->Attach());
    CDataCached *first = cache.DefaultOf(fciArrowFmt);
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), first);
    EXPECT_EQ(cache.Count(fciArrowFmt), 1u);
}

TEST(FormatCacheDefaults, AnEqualRequestResolvesToTheDefault)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(project->Attach());
    CDataCached *defaultArrow = cache.DefaultOf(fciArrowFmt);
    ASSERT_NE(defaultArrow, nullptr);

    // A reader files an equal arrow under a higher id: the default (id 0) still wins.
    XPtr<CDataUnknown> read;
    ASSERT_TRUE(cache.CreateCachedById(fciArrowFmt, 5, std::addressof(read)));
    ASSERT_TRUE(read->Attach());
    auto plain = ArrowLine(CArrowSpec::akNone, 0.0);
    auto found = InternFormat(*project, plain, fciArrowFmt);
    EXPECT_EQ(found.Get(), defaultArrow);
    EXPECT_EQ(cache.Count(fciArrowFmt), 2u) << "nothing new made";

    // A different arrow is made under the next id, above the reader's.
    auto other = ArrowLine(CArrowSpec::akArrow, 0.2);
    auto made = InternFormat(*project, other, fciArrowFmt);
    ASSERT_TRUE(made);
    EXPECT_NE(made.Get(), defaultArrow);
    EXPECT_EQ(made->GetId(), 6);
    EXPECT_EQ(AsArrow(made.Get())->m_kind, CArrowSpec::akArrow);
    EXPECT_EQ(AsArrow(made.Get())->m_height, 0.2);
    EXPECT_EQ(project->GetResult(), 0);
}

TEST(FormatCacheDefaults, ADefaultThatCannotBeMadeStopsTheChainAndFailsTheAttach)
{
    struct Case
    {
        const char *name;
        std::vector<int> defaults;
        int takenClass; ///< a format already filed under id 0 of this class
    } cases[] = {
        {"the arrow's id 0 is taken", CDataCacher::DefaultObjectClasses(), fciArrowFmt},
        {"an earlier default fails", {tciFormat, fciArrowFmt}, tciFormat},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeapBalance balance;
        XPtr<CProject> project = CProject::MakeProject();
        CDataCacher &cache = *project->GetCache();
        cache.AddCachedClass(tciFormat);
        cache.SetDefaultObjectClasses(c.defaults);
        XPtr<CDataUnknown> taken;
        ASSERT_TRUE(cache.CreateCachedById(c.takenClass, 0, std::addressof(taken)));
        ASSERT_TRUE(taken->Attach());

        EXPECT_FALSE(project->Attach());
        EXPECT_EQ(project->GetResult(), 10);
        EXPECT_FALSE(project->IsAttached());
        EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr) << "no default arrow after the failure";
        EXPECT_EQ(cache.Count(fciArrowFmt), c.takenClass == fciArrowFmt ? 1u : 0u);
        EXPECT_EQ(cache.Find(c.takenClass, 0), taken.Get()) << "the filed format is kept";
    }
}

TEST(FormatCacheDefaults, DetachReleasesTheDefaultsAndTheSharedFormats)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(project->Attach());
    XPtr<CDataCached> defaultArrow(cache.DefaultOf(fciArrowFmt));
    ASSERT_TRUE(defaultArrow);
    auto prototype = ArrowLine(CArrowSpec::akArrow, 0.3);
    auto shared = InternFormat(*project, prototype, fciArrowFmt);
    ASSERT_TRUE(shared);
    const int heldBefore = defaultArrow->GetRefCount();

    project->Detach();
    EXPECT_FALSE(project->IsAttached());
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr);
    EXPECT_EQ(cache.Count(fciArrowFmt), 0u);
    EXPECT_EQ(cache.Find(fciArrowFmt, 0), nullptr);
    EXPECT_GT(heldBefore, 3) << "this test, the default reference, the container and the "
                                "starting line looks of the project's designs";
    EXPECT_EQ(defaultArrow->GetRefCount(), 1) << "only this test still holds it";
    EXPECT_EQ(shared->GetRefCount(), 1);

    // Attaching again makes a fresh default under id 0.
    ASSERT_TRUE(project->Attach());
    ASSERT_NE(cache.DefaultOf(fciArrowFmt), nullptr);
    EXPECT_NE(cache.DefaultOf(fciArrowFmt), defaultArrow.Get());
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt)->GetId(), 0);
}

namespace {

// The locale answers a host gives; items it does not list are not known.
class TestEnvironment final : public XEnvironment
{
public:
    explicit TestEnvironment(std::map<std::uint32_t, QString> items)
        : m_items(std::move(items))
    {}
    bool LocaleInfo(QString &out, std::uint32_t item) const override
    {
        auto found = m_items.find(item);
        if (found == m_items.end())
            return false;
        out = found->second;
        return true;
    }

private:
    std::map<std::uint32_t, QString> m_items;
};

QString q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

struct ExpectedDefaults
{
    std::array<double, 2> pageSize;
    std::int32_t paperCode;
    std::int16_t grouping;
    const char16_t *thousands;
    const char16_t *decimal;
    std::int16_t negative;
    std::int16_t leading;
    std::int16_t moneyGrouping;
    const char16_t *moneyThousands;
    std::int16_t moneyDecimals;
    const char16_t *moneyDecimal;
    std::int16_t moneyNegative;
    std::int16_t moneyPositive;
    const char16_t *symbol;
    std::int16_t moneyLeading;
};

template <std::size_t N> QString textOf(const std::array<char16_t, N> &units)
{
    EXPECT_EQ(units[N - 1], 0) << "terminated";
    return QString::fromUtf16(units.data());
}

const double a4Long = 297.0 / 25.4;
const double a4Short = 210.0 / 25.4;

} // namespace

TEST(FormatCacheDefaults, PageNumberAndMoneyDefaultsComeFromTheEnvironment)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<TestEnvironment> environment; ///< null: the project has none
        ExpectedDefaults expected;
    };
    const Case cases[] = {
        {"no environment",
         nullptr,
         {{11.0, 8.5}, 1, 3, u",", u".", 2, 0, 3, u",", 2, u".", 2, 0, u"$", -1}},
        {"an environment that knows nothing",
         std::make_shared<TestEnvironment>(std::map<std::uint32_t, QString>{}),
         {{11.0, 8.5}, 1, 3, u",", u".", 2, 0, 3, u",", 2, u".", 2, 0, u"$", -1}},
        {"a metric locale with leading zeros",
         std::make_shared<TestEnvironment>(std::map<std::uint32_t, QString>{{0x0d, q(u"0")},
                                                                            {0x10, q(u"3;0")},
                                                                            {0x0f, q(u".")},
                                                                            {0x0e, q(u",")},
                                                                            {0x1010, q(u"1")},
                                                                            {0x12, q(u"1")},
                                                                            {0x18, q(u"3;0")},
                                                                            {0x17, q(u".")},
                                                                            {0x19, q(u"2")},
                                                                            {0x16, q(u",")},
                                                                            {0x1c, q(u"8")},
                                                                            {0x1b, q(u"3")},
                                                                            {0x14, q(u"\u20ac")}}),
         {{a4Long, a4Short}, 9, 3, u".", u",", 1, 0, 3, u".", 2, u",", 8, 3, u"\u20ac", 0}},
        {"a U.S. locale without leading zeros and long texts",
         std::make_shared<TestEnvironment>(std::map<std::uint32_t, QString>{{0x0d, q(u"1")},
                                                                            {0x12, q(u"0")},
                                                                            {0x0f, q(u"abcd")},
                                                                            {0x14, q(u"US Dollar")},
                                                                            {0x19, q(u" 4 digits")},
                                                                            {0x1c, q(u"-3")}}),
         {{11.0, 8.5}, 1, 3, u"abc", u".", 2, -1, 3, u",", 4, u".", -3, 0, u"US Do", -1}},
        {"a measurement answer without digits reads as metric",
         std::make_shared<TestEnvironment>(std::map<std::uint32_t, QString>{{0x0d, q(u"x")}}),
         {{a4Long, a4Short}, 9, 3, u",", u".", 2, 0, 3, u",", 2, u".", 2, 0, u"$", -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeapBalance balance;
        XPtr<CProject> project = CProject::MakeProject();
        if (c.environment)
            project->SetEnvironment(c.environment);
        EXPECT_EQ(project->GetEnvironment(), c.environment.get());
        ASSERT_TRUE(project->Attach());
        CDataCacher &cache = *project->GetCache();
        const ExpectedDefaults &e = c.expected;

        auto *page = dynamic_cast<CSubChartFmt0 *>(cache.DefaultOf(fciSubChartFmt));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetId(), 0);
        EXPECT_EQ(cache.Find(fciSubChartFmt, 0), page);
        EXPECT_EQ(cache.NextIdOf(fciSubChartFmt), 1);
        EXPECT_EQ(page->m_pageFlags, 0x233);
        EXPECT_EQ(page->m_margins, (std::array<double, 4>{0.25, 0.25, 0.25, 0.25}));
        EXPECT_EQ(page->m_chartOffset, (std::array<double, 2>{}));
        EXPECT_EQ(page->m_orientation, CSubChartStyle::orientLandscape);
        EXPECT_DOUBLE_EQ(page->m_pageSize[0], e.pageSize[0]);
        EXPECT_DOUBLE_EQ(page->m_pageSize[1], e.pageSize[1]);
        EXPECT_EQ(page->m_paperCode, e.paperCode);
        EXPECT_EQ(page->m_paperSize, (std::array<double, 2>{}));
        EXPECT_EQ(page->m_pageMargins, (std::array<double, 4>{}));
        EXPECT_EQ(page->m_overlap, 0.0);
        EXPECT_EQ(page->m_pagesAcross, 1);
        EXPECT_EQ(page->m_pagesDown, 1);
        EXPECT_EQ(page->m_printScale, 100);
        EXPECT_EQ(page->m_masterScale, 100);

        auto *amount = dynamic_cast<CAmountFmt0 *>(cache.DefaultOf(fciAmountFmt));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->GetId(), 0);
        EXPECT_EQ(cache.NextIdOf(fciAmountFmt), 1);
        EXPECT_EQ(amount->m_grouping, e.grouping);
        EXPECT_EQ(textOf(amount->m_thousandsSeparator), QString::fromUtf16(e.thousands));
        EXPECT_EQ(amount->m_decimals, 0);
        EXPECT_EQ(textOf(amount->m_decimalSeparator), QString::fromUtf16(e.decimal));
        EXPECT_EQ(amount->m_display, 0);
        EXPECT_EQ(amount->m_negativeFormat, e.negative);
        EXPECT_EQ(amount->m_leadingDigits, e.leading);

        auto *money = dynamic_cast<CMoneyFmt0 *>(cache.DefaultOf(fciMoneyFmt));
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetId(), 0);
        EXPECT_EQ(cache.Find(fciMoneyFmt, 0), money) << "the default stands under id 0";
        EXPECT_EQ(money->m_grouping, e.moneyGrouping);
        EXPECT_EQ(textOf(money->m_thousandsSeparator), QString::fromUtf16(e.moneyThousands));
        EXPECT_EQ(money->m_decimals, e.moneyDecimals);
        EXPECT_EQ(textOf(money->m_decimalSeparator), QString::fromUtf16(e.moneyDecimal));
        EXPECT_EQ(money->m_display, 0);
        EXPECT_EQ(money->m_negativeFormat, e.moneyNegative);
        EXPECT_EQ(money->m_positiveFormat, e.moneyPositive);
        EXPECT_EQ(textOf(money->m_currencySymbol), QString::fromUtf16(e.symbol));
        EXPECT_EQ(money->m_leadingDigits, e.moneyLeading);
        EXPECT_EQ(project->GetResult(), 0);
    }
}

TEST(FormatCacheDefaults, TheUsersLocaleGivesTheDefaults)
{
    struct Restore
    {
        ~Restore() { zt::platform::setUserDefaultLCID(0); }
    } restore;
    struct Case
    {
        zt::platform::LCID lcid;
        std::int32_t paperCode;
        double pageWidth;
        const char16_t *thousands;
        const char16_t *decimal;
        const char16_t *symbol;
        std::int16_t moneyNegative;
    } cases[] = {
        {1033, 1, 11.0, u",", u".", u"$", 1},
        {1031, 9, a4Long, u".", u",", u"\u20ac", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lcid);
        zt::platform::setUserDefaultLCID(c.lcid);
        HeapBalance balance;
        XPtr<CProject> project = CProject::MakeProject();
        project->SetEnvironment(std::make_shared<CUserLocaleEnvironment>());
        ASSERT_TRUE(project->Attach());
        CDataCacher &cache = *project->GetCache();
        auto *page = dynamic_cast<CSubChartFmt *>(cache.DefaultOf(fciSubChartFmt));
        auto *amount = dynamic_cast<CAmountFmt *>(cache.DefaultOf(fciAmountFmt));
        auto *money = dynamic_cast<CMoneyFmt *>(cache.DefaultOf(fciMoneyFmt));
        ASSERT_TRUE(page && amount && money);
        EXPECT_EQ(page->m_paperCode, c.paperCode);
        EXPECT_DOUBLE_EQ(page->m_pageSize[0], c.pageWidth);
        EXPECT_EQ(amount->m_grouping, 3);
        EXPECT_EQ(textOf(amount->m_thousandsSeparator), q(c.thousands));
        EXPECT_EQ(textOf(amount->m_decimalSeparator), q(c.decimal));
        EXPECT_EQ(amount->m_leadingDigits, 0) << "both write 0.5";
        EXPECT_EQ(money->m_decimals, 2);
        EXPECT_EQ(textOf(money->m_currencySymbol), q(c.symbol));
        EXPECT_EQ(money->m_negativeFormat, c.moneyNegative);
        EXPECT_EQ(money->m_leadingDigits, 0);
    }
}

TEST(FormatCacheDefaults, AnEqualNumberFormatResolvesToItsDefault)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    CDataCacher &cache = *project->GetCache();
    struct Case
    {
        int classId;
        XPtr<XProperty> property;
    };
    XPtr<XProperty> amount, money, page;
    ASSERT_TRUE(XCreateProp(&amount, xpAmountStyle));
    ASSERT_TRUE(XCreateProp(&money, xpMoneyStyle));
    ASSERT_TRUE(XCreateProp(&page, xpSubChartStyle));
    const Case cases[] = {{fciAmountFmt, amount}, {fciMoneyFmt, money}, {fciSubChartFmt, page}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.classId);
        c.property->SetMembers(c.property->GetAllMembers());
        XVariant value;
        value.SetObject(c.property.Get());
        ASSERT_TRUE(cache.DefaultOf(c.classId)->GetValue(value));
        const std::size_t before = cache.Count(c.classId);
        EXPECT_EQ(InternFormatId(*project, *c.property, c.classId), 0);
        EXPECT_EQ(cache.Count(c.classId), before) << "nothing new made";
    }
}

TEST(FormatCacheDefaults, TheDefaultsAreMadeInOrderUntilOneFails)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    CDataCacher &cache = *project->GetCache();
    XPtr<CDataUnknown> taken;
    ASSERT_TRUE(cache.CreateCachedById(fciAmountFmt, 0, std::addressof(taken)));
    ASSERT_TRUE(taken->Attach());

    EXPECT_FALSE(project->Attach());
    EXPECT_EQ(project->GetResult(), 10);
    EXPECT_NE(cache.DefaultOf(fciSubChartFmt), nullptr) << "made before the amount format";
    EXPECT_EQ(cache.DefaultOf(fciAmountFmt), nullptr);
    EXPECT_EQ(cache.DefaultOf(fciMoneyFmt), nullptr) << "after the failure";
    EXPECT_EQ(cache.DefaultOf(fciArrowFmt), nullptr);
    EXPECT_EQ(cache.Find(fciAmountFmt, 0), taken.Get());
}

TEST(FormatCacheDefaults, TheFactorysAttachMakesTheDefaultsAndReportsAFailureWithCode10)
{
    for (const bool takeAmountId : {false, true}) {
        SCOPED_TRACE(takeAmountId ? "the amount format's id is taken" : "all defaults can be made");
        HeapBalance balance;
        XPtr<CProject> project = CProject::MakeProject();
        CDataCacher &cache = *project->GetCache();
        XPtr<CDataUnknown> taken;
        if (takeAmountId) {
            ASSERT_TRUE(cache.CreateCachedById(fciAmountFmt, 0, std::addressof(taken)));
            ASSERT_TRUE(taken->Attach());
        }

        EXPECT_EQ(project->AttachFactory(), !takeAmountId);
        EXPECT_EQ(project->GetResult(), takeAmountId ? 10 : 0);
        EXPECT_EQ(cache.DefaultOf(fciAmountFmt) != nullptr, !takeAmountId);
        EXPECT_FALSE(project->IsQuiet()) << "both counters are lowered again";
        EXPECT_FALSE(project->IsRecordingOff());
        EXPECT_FALSE(project->IsAttached()) << "the project's own attach is not run";
    }
}

} // namespace kvx::test::FormatCacheDefaultsTest

namespace kvx::test::FormatCacheDefaultsTest {

namespace {

// Stands in for the box layout (-19) and the layout root (4010), whose classes come with the
// designs, while it lives; records the order in which defaults are made.
class LayoutStandIn final : public CDataHolder::Creator
{
public:
    LayoutStandIn(int classId, std::vector<int> &made, bool refuse)
        : Creator(classId, 0, "LayoutStandIn", EJoin::StandIn)
        , m_made(made)
        , m_refuse(refuse)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        m_made.push_back(ClassId());
        return Deliver(m_refuse ? nullptr : new Layout(holder, id, ClassId()), out);
    }

private:
    class Layout final : public CDataCached
    {
    public:
        Layout(CDataUnknown *holder, int id, int classId)
            : CDataCached(holder, id)
            , m_classId(classId)
        {}
        int GetClassId() override { return m_classId; }
        bool IsEqual(XObj *other) override
        {
            return other && other->AsDataUnknown() == static_cast<CDataUnknown *>(this);
        }
        void WriteOwnFields(XAction &) override {}
        void ReadField(int, const void *, int) override {}
        std::size_t HashKey() override { return 0; }

    private:
        int m_classId;
    };

    std::vector<int> &m_made;
    bool m_refuse;
};

} // namespace

TEST(FormatCacheDefaults, AllSevenDefaultsAreMadeInOrderOnceTheLayoutsExist)
{
    for (bool refuseLayout : {false, true}) {
        SCOPED_TRACE(refuseLayout ? "the box layout cannot be made" : "every default is made");
        std::vector<int> made;
        LayoutStandIn layouts(-19, made, refuseLayout);
        LayoutStandIn roots(4010, made, false);
        HeapBalance balance;
        XPtr<CProject> project = CProject::MakeProject();
        CDataCacher &cache = *project->GetCache();

        EXPECT_EQ(project->Attach(), !refuseLayout);
        const std::vector<int> order = CDataCacher::DefaultObjectClasses();
        ASSERT_EQ(order, (std::vector<int>{-21, -32, -19, 4010, -30, -29, -26}));
        if (refuseLayout) {
            EXPECT_EQ(project->GetResult(), 10);
            EXPECT_EQ(made, (std::vector<int>{-19})) << "the chain stops at the box layout";
            for (int classId : {4010, -30, -29, -26})
                EXPECT_EQ(cache.DefaultOf(classId), nullptr) << classId;
            continue;
        }
        EXPECT_EQ(made, (std::vector<int>{-19, 4010}));
        for (int classId : order) {
            CDataCached *object = cache.DefaultOf(classId);
            ASSERT_NE(object, nullptr) << classId;
            EXPECT_EQ(object->GetClassId(), classId);
            EXPECT_EQ(object->GetId(), 0) << classId;
            EXPECT_EQ(cache.Find(classId, 0), object) << classId;
        }
        project->Detach();
    }
}

} // namespace kvx::test::FormatCacheDefaultsTest
