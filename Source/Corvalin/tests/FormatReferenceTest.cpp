// The persistent base's help for objects that refer to shared formats and keep keys: a
// property applied to a format reference, the id of a shared format, the key number changed
// under the factory's index, and the result code reported through the factory.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Formats/LineFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "RecordingProject.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test {

namespace {

constexpr int tciFormatUser = -1801;
constexpr int tciKeyed = -1802;

// Registers the test class `Node` under `classId` for the whole test program.
template <class Node, int classId> class NodeCreator final : public CDataHolder::Creator
{
public:
    explicit NodeCreator(const char *name)
        : CDataHolder::Creator(classId, sizeof(Node), name)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new Node(holder, id), out);
    }
};

// An object with one field that refers to a line format by id, as boxes and connectors do.
// Every store of the field is logged.
class FormatUser final : public CDataHolded
{
public:
    static constexpr int tagLine = 0x24;

    int GetClassId() override { return tciFormatUser; }
    int ExchAttr(int tag, const void *data, int count) override
    {
        if (tag != tagLine || !data)
            return 0;
        stores.push_back(*static_cast<const std::int32_t *>(data));
        lineId = stores.back();
        (void)count;
        return 1;
    }

    std::int32_t lineId = -1;
    std::vector<std::int32_t> stores;

private:
    friend class NodeCreator<FormatUser, tciFormatUser>;
    FormatUser(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

NodeCreator<FormatUser, tciFormatUser> g_formatUserCreator("FormatUser");

// An object of a test class, made through the class registry as every persistent object is.
template <class Node> XPtr<Node> MakeOf(CDataUnknown *holder, int classId)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, classId, 1, std::addressof(made));
    return XPtr<Node>(made ? dynamic_cast<Node *>(made.Get()) : nullptr);
}

XPtr<FormatUser> MakeUser(CDataUnknown *holder)
{
    return MakeOf<FormatUser>(holder, tciFormatUser);
}

constexpr std::uint32_t lineMembers =
    CLineStyle::mPattern | CLineStyle::mDirection | CLineStyle::mColor | CLineStyle::mWidth;

XPropAuto<CLineStyleProp> lineStyle(std::int32_t defined, std::int32_t pattern, std::uint32_t color,
                                    double width)
{
    XPropAuto<CLineStyleProp> line(defined);
    line.m_pattern = pattern;
    line.m_color = color;
    line.m_width = width;
    line.m_direction = 0;
    return line;
}

CLineFmt *lineFormatOf(const XPtr<CDataUnknown> &object)
{
    return object ? dynamic_cast<CLineFmt *>(object.Get()) : nullptr;
}

} // namespace

TEST(FormatReference, ApplyingAPropertyToAFormatReference)
{
    // The format the field refers to before: pattern 2, red, one point wide.
    constexpr std::uint32_t red = 0x0000ff;
    constexpr std::uint32_t blue = 0xff0000;
    constexpr double point = 1.0 / 72;
    struct Case
    {
        const char *why;
        std::int32_t defined;  ///< the members the applied property defines
        std::uint32_t members; ///< the members asked for
        bool withCurrent;
        int classId;
        CDataUnknown::EFormatApply expected;
        std::int32_t pattern; ///< of the format stored (when stored)
        std::uint32_t color;
    } cases[] = {
        {"a property naming none of the members asked for changes nothing", CLineStyle::mStartArrow,
         lineMembers, true, fciLineFmt, CDataUnknown::EFormatApply::NothingToApply, 0, 0},
        {"a full property needs no current format", CLineStyle::AllMembers, lineMembers, false,
         fciLineFmt, CDataUnknown::EFormatApply::Stored, 7, blue},
        {"the missing members come from the current format", CLineStyle::mColor, lineMembers, true,
         fciLineFmt, CDataUnknown::EFormatApply::Stored, 2, blue},
        {"missing members without a current format are refused", CLineStyle::mColor, lineMembers,
         false, fciLineFmt, CDataUnknown::EFormatApply::Refused, 0, 0},
        {"a class that is not shared is refused", CLineStyle::AllMembers, lineMembers, true, -1999,
         CDataUnknown::EFormatApply::Refused, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        HeapBalance balance;
        auto project = RecordingProject::Make();
        CDataCacher &cache = *project->GetCache();
        auto before = lineStyle(lineMembers, 2, red, point);
        XPtr<CDataUnknown> current = project->GetCached(&before, fciLineFmt);
        ASSERT_TRUE(lineFormatOf(current));
        XPtr<FormatUser> user = MakeUser(project.Get());
        ASSERT_TRUE(user && user->Attach());
        user->lineId = current->GetId();
        const std::size_t formats = cache.Count(fciLineFmt);

        auto applied = lineStyle(c.defined, 7, blue, 2 * point);
        EXPECT_EQ(user->ApplyFormatProp(&applied, c.withCurrent ? current.Get() : nullptr,
                                        FormatUser::tagLine, c.classId, c.members),
                  c.expected);

        if (c.expected != CDataUnknown::EFormatApply::Stored) {
            EXPECT_TRUE(user->stores.empty()) << "nothing recorded";
            EXPECT_EQ(user->lineId, current->GetId()) << "the reference is kept";
            EXPECT_EQ(cache.Count(fciLineFmt), formats) << "no format made";
            const int code =
                c.expected == CDataUnknown::EFormatApply::Refused ? formatTakeError : 0;
            EXPECT_EQ(project->GetResult(), code);
            continue;
        }
        ASSERT_EQ(user->stores.size(), 1u) << "one store, which the class records";
        const auto *stored = dynamic_cast<CLineFmt *>(cache.Find(fciLineFmt, user->lineId));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->m_pattern, c.pattern);
        EXPECT_EQ(stored->m_color, c.color);
        EXPECT_EQ(project->GetResult(), 0);
        // The current format is shared and never changes.
        EXPECT_EQ(lineFormatOf(current)->m_color, red);
        EXPECT_EQ(lineFormatOf(current)->m_pattern, 2);
    }
}

TEST(FormatReference, ValuesEqualToTheCurrentFormatKeepItsId)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto before = lineStyle(lineMembers, 3, 0x123456, 0.5);
    XPtr<CDataUnknown> current = project->GetCached(&before, fciLineFmt);
    XPtr<FormatUser> user = MakeUser(project.Get());
    ASSERT_TRUE(current && user && user->Attach());
    const std::size_t formats = project->GetCache()->Count(fciLineFmt);

    auto same = lineStyle(CLineStyle::mColor, 0, 0x123456, 0);
    EXPECT_EQ(
        user->ApplyFormatProp(&same, current.Get(), FormatUser::tagLine, fciLineFmt, lineMembers),
        CDataUnknown::EFormatApply::Stored);
    EXPECT_EQ(user->stores, std::vector<std::int32_t>{current->GetId()});
    EXPECT_EQ(project->GetCache()->Count(fciLineFmt), formats);
}

TEST(FormatReference, ACurrentFormatOfAnotherKindCannotCompleteTheValues)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::AllMembers);
    spacing.m_top = spacing.m_bottom = spacing.m_horizontal = spacing.m_vertical = 0.25;
    XPtr<CDataUnknown> other = project->GetCached(&spacing, fciSpacingFmt);
    XPtr<FormatUser> user = MakeUser(project.Get());
    ASSERT_TRUE(other && user && user->Attach());
    user->lineId = 12;
    const std::size_t formats = project->GetCache()->Count(fciLineFmt);

    auto color = lineStyle(CLineStyle::mColor, 0, 0xff, 0);
    EXPECT_EQ(
        user->ApplyFormatProp(&color, other.Get(), FormatUser::tagLine, fciLineFmt, lineMembers),
        CDataUnknown::EFormatApply::Refused);
    EXPECT_TRUE(user->stores.empty());
    EXPECT_EQ(user->lineId, 12);
    EXPECT_EQ(project->GetCache()->Count(fciLineFmt), formats);
    EXPECT_EQ(project->GetResult(), formatTakeError);
}

TEST(FormatReference, CachedIdOfFindsOrMakesTheSharedFormat)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    XPtr<FormatUser> user = MakeUser(project.Get());
    ASSERT_TRUE(user && user->Attach());
    auto line = lineStyle(lineMembers, 1, 0xabcdef, 0.25);

    XPtr<CDataUnknown> made;
    const int id = user->CachedIdOf(&line, fciLineFmt, &made);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetId(), id);
    EXPECT_EQ(user->CachedIdOf(&line, fciLineFmt), id) << "equal values, the same object";
    EXPECT_EQ(project->GetCache()->Count(fciLineFmt), 1u);

    XPtr<CDataUnknown> none(made);
    EXPECT_EQ(user->CachedIdOf(&line, -1999, &none), -1) << "a class that is not shared";
    EXPECT_FALSE(none);
    EXPECT_EQ(user->CachedIdOf(nullptr, fciLineFmt), -1);
    XPtr<FormatUser> orphan = MakeUser(nullptr);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->CachedIdOf(&line, fciLineFmt), -1) << "no factory, no cache";
}

TEST(FormatReference, ReportStatusKeepsTheFirstCode)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    XPtr<FormatUser> user = MakeUser(project.Get());
    ASSERT_TRUE(user);
    user->ReportStatus(-3);
    user->ReportStatus(-6);
    EXPECT_EQ(project->GetResult(), -3);
    XPtr<FormatUser> orphan = MakeUser(nullptr);
    ASSERT_TRUE(orphan);
    orphan->ReportStatus(-2); // nobody to tell: nothing happens
    EXPECT_EQ(project->GetResult(), -3);
}

namespace {

// A keyed object whose key number is its own member, as charts and persons keep theirs.
class KeyedNode final : public CDataHolded
{
public:
    int GetClassId() override { return tciKeyed; }
    std::int64_t GetKey64() override
    {
        return number < 0 ? XObject::noKey
                          : (std::int64_t(-48) << 32) | static_cast<std::uint32_t>(number);
    }
    void SetKeyNumber(int n) override { StoreKeyNumber(n, &number); }

    std::int32_t number = 5;

private:
    friend class NodeCreator<KeyedNode, tciKeyed>;
    KeyedNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

NodeCreator<KeyedNode, tciKeyed> g_keyedNodeCreator("KeyedNode");

} // namespace

TEST(FormatReference, StoreKeyNumberRefilesOnlyALiveObject)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    XPtr<KeyedNode> node = MakeOf<KeyedNode>(project.Get(), tciKeyed);
    ASSERT_TRUE(node);

    // Not yet attached: only the number changes; Attach files it.
    node->SetKeyNumber(6);
    EXPECT_EQ(node->number, 6);
    EXPECT_TRUE(project->registered.empty());
    EXPECT_TRUE(project->unregistered.empty());
    ASSERT_TRUE(node->Attach());
    ASSERT_EQ(project->registered.size(), 1u);

    // Live: out of the index under the old key, in under the new one.
    project->registered.clear();
    node->SetKeyNumber(9);
    EXPECT_EQ(node->number, 9);
    ASSERT_EQ(project->unregistered.size(), 1u);
    ASSERT_EQ(project->registered.size(), 1u);
    EXPECT_EQ(project->registered[0], static_cast<XObject *>(node.Get()));

    // A number that gives no key: taken out, not filed again; a key again: filed again.
    project->registered.clear();
    project->unregistered.clear();
    node->SetKeyNumber(-1);
    EXPECT_EQ(project->unregistered.size(), 1u);
    EXPECT_TRUE(project->registered.empty());
    node->SetKeyNumber(4);
    EXPECT_EQ(project->unregistered.size(), 1u) << "a key-less object was not in the index";
    EXPECT_EQ(project->registered.size(), 1u);

    // Deleted: never filed again.
    project->registered.clear();
    project->unregistered.clear();
    CDataUnknown::Delete(node.Get());
    const std::size_t afterDelete = project->unregistered.size();
    node->SetKeyNumber(8);
    EXPECT_EQ(node->number, 8);
    EXPECT_TRUE(project->registered.empty());
    EXPECT_EQ(project->unregistered.size(), afterDelete);
}

} // namespace kvx::test
