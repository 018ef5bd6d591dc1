// Box layouts across their two generations: a file older than version 6 carries, for each
// version-6 layout that a box or a design's position layout uses, one version-5 layout made
// by the host's conversion once per file; reading such a file makes version-6 roots again.

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "DesignBoard.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XAction.h"
#include "TestModel.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kvx::test::BoxLayoutVersionsTest {

namespace {

constexpr std::int32_t olderVersion = 0x5FFFF;
constexpr int membersTag = 36;
constexpr int oldDesignLayoutTag = 298;

// A writer of a file of the given version that keeps its converted layouts.
class OldFileWriter final : public XAction
{
public:
    explicit OldFileWriter(std::int32_t version = olderVersion)
        : m_version{version}
    {}
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag || !data)
            return;
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        fields.push_back({tag, value});
        (void)count;
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return m_version; }
    XConvertedLayouts *GetConvertedLayouts() override { return &converted; }

    /// The values written under `tag`, in order.
    std::vector<std::int32_t> Values(int tag) const
    {
        std::vector<std::int32_t> values;
        for (const auto &[written, value] : fields) {
            if (written == tag)
                values.push_back(value);
        }
        return values;
    }

    std::vector<XObj *> references;
    std::vector<std::pair<int, std::int32_t>> fields;
    XConvertedLayouts converted;

private:
    int m_version[1];
};

// A project with a host that converts layouts, and the layout classes of both generations.
struct ConvertingBoard
{
    ConvertingBoard() { holder.backing = &backing; }

    LayoutRoots classes;
    BackingDouble backing;
    HolderDouble holder;
};

/// The layout object `reference` stands for; null for none.
BoxLayoutNode *layoutNode(XObj *reference)
{
    return reference ? dynamic_cast<BoxLayoutNode *>(reference->AsDataUnknown()) : nullptr;
}

/// Gives the position-layout item of `list` a partner holding `layout` as its first layout.
CDesignItem *givePartnerLayout(DesignBoard &board, CDesignList *list, BoxLayoutNode *layout)
{
    CDoingScope step(board.project.Get());
    list->EnsureItem(xpPosLayout);
    XPtr<CDesignItem> partner = list->EnsureItem(xpL6PosStyle);
    XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
    style->m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout);
    style->SetMembers(CL6PosStyle::mBoxLayout);
    partner->SetProp(style.Get());
    XPtr<CDesignItem> own;
    return list->FindItem(xpPosLayout, &own) ? own.Get() : nullptr;
}

CDesignList *defaultList(DesignBoard &board, int level)
{
    XPtr<XChBoxDesign> design = board.Design(level);
    XPtr<XObj> list;
    if (!design || !design->FindList(CDesignList::defaultListId, &list) || !list)
        return nullptr;
    return dynamic_cast<CDesignList *>(list->AsDataUnknown());
}

} // namespace

TEST(BoxLayoutVersions, DesignsSharingALayoutCarryOneConvertedLayoutPerFile)
{
    ConvertingBoard services;
    HeapBalance balance;
    {
        DesignBoard board(&services.holder);
        CPosition *box = board.Subordinate(board.top);
        BoxLayoutNode *shared = board.GiveLayout(box, 5);
        ASSERT_NE(shared, nullptr);
        CDesignItem *first = givePartnerLayout(board, defaultList(board, 1), shared);
        CDesignItem *second = givePartnerLayout(board, defaultList(board, 2), shared);
        ASSERT_TRUE(first && second);
        services.backing.conversions.clear();

        OldFileWriter writer;
        first->WriteHeader(writer);
        first->WriteOwnFields(writer);
        second->WriteHeader(writer);
        second->WriteOwnFields(writer);

        ASSERT_EQ(services.backing.conversions.size(), 1u) << "once per file";
        EXPECT_FALSE(services.backing.conversions[0].toVersion6);
        EXPECT_EQ(services.backing.conversions[0].layout6,
                  static_cast<kvxl6::ILSBoxLayout *>(shared));
        ASSERT_EQ(writer.references.size(), 2u) << "each item names it ahead of itself";
        BoxLayoutNode *old = layoutNode(writer.references[0]);
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->GetClassId(), ciBoxLayout5);
        EXPECT_EQ(layoutNode(writer.references[1]), old);
        EXPECT_EQ(writer.Values(oldDesignLayoutTag),
                  (std::vector<std::int32_t>{old->GetId(), old->GetId()}));
        const std::vector<std::int32_t> words = writer.Values(membersTag);
        ASSERT_EQ(words.size(), 4u) << "the member word again, for the older reader";
        EXPECT_EQ(words[1], words[0] | 0x800);
        EXPECT_EQ(writer.converted.at(shared->GetId()), old->GetId());

        OldFileWriter nextFile;
        first->WriteHeader(nextFile);
        EXPECT_EQ(services.backing.conversions.size(), 2u) << "a new file converts again";

        OldFileWriter current(box_layout_versions::firstVersion6Layouts);
        first->WriteHeader(current);
        first->WriteOwnFields(current);
        EXPECT_TRUE(current.Values(oldDesignLayoutTag).empty());
        EXPECT_EQ(current.Values(membersTag).size(), 1u);
        EXPECT_EQ(services.backing.conversions.size(), 2u);
    }
}

TEST(BoxLayoutVersions, ABoxNamesItsConvertedLayoutInOlderFilesOnly)
{
    ConvertingBoard services;
    HeapBalance balance;
    {
        DesignBoard board(&services.holder);
        CPosition *box = board.Subordinate(board.top);
        BoxLayoutNode *layout = board.GiveLayout(box, 5);
        ASSERT_NE(layout, nullptr);

        OldFileWriter writer;
        box->WriteHeader(writer);
        box->WriteOwnFields(writer);
        BoxLayoutNode *old = nullptr;
        for (XObj *reference : writer.references) {
            if (BoxLayoutNode *node = layoutNode(reference))
                old = node;
        }
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->GetClassId(), ciBoxLayout5);
        EXPECT_EQ(writer.Values(CPositionFields::tagOldLayout),
                  (std::vector<std::int32_t>{old->GetId()}));
        EXPECT_TRUE(writer.Values(CPositionFields::tagLayout).empty());

        OldFileWriter current(box_layout_versions::firstVersion6Layouts);
        box->WriteOwnFields(current);
        EXPECT_TRUE(current.Values(CPositionFields::tagOldLayout).empty());
        EXPECT_EQ(current.Values(CPositionFields::tagLayout),
                  (std::vector<std::int32_t>{layout->GetId()}));
    }
}

TEST(BoxLayoutVersions, ReadingAnOlderFileMakesVersion6LayoutsAgain)
{
    ConvertingBoard services;
    HeapBalance balance;
    {
        DesignBoard board(&services.holder);
        CPosition *box = board.Subordinate(board.top);
        BoxLayoutNode *own = board.GiveLayout(box, 5);
        CDesignItem *item = givePartnerLayout(board, defaultList(board, 1), own);
        ASSERT_TRUE(own && item);
        OldFileWriter writer;
        box->WriteHeader(writer);
        box->WriteOwnFields(writer);
        const std::int32_t oldId = writer.Values(CPositionFields::tagOldLayout).at(0);
        XPtr<XObj> oldLayout; // nothing else holds it once the file is written
        ASSERT_TRUE(board.project->FindChild(ciBoxLayout5, oldId, &oldLayout));
        // The box's level design is made when the box is first asked for its layout; its
        // starting layout is converted then, before the records below.
        XPtr<CL6PosStyleProp> first(new CL6PosStyleProp());
        ASSERT_TRUE(box->GetProp(first.Get(), false));
        services.backing.conversions.clear();

        // Outside a file read the records change nothing.
        box->ExchAttr(CPositionFields::tagOldLayout, &oldId, 0);
        item->ExchAttr(oldDesignLayoutTag, &oldId, 0);
        EXPECT_TRUE(services.backing.conversions.empty());
        XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
        ASSERT_TRUE(box->GetProp(style.Get(), false));
        EXPECT_EQ(layoutNode(style->m_boxLayout.Get()), own);

        {
            CDoingScope step(board.project.Get());
            CDataHolder::ReadingScope reading(*board.project);
            box->ExchAttr(CPositionFields::tagOldLayout, &oldId, 0);
            item->ExchAttr(oldDesignLayoutTag, &oldId, 0);
            const std::int32_t defaultLayout = 0;
            box->ExchAttr(CPositionFields::tagOldLayout, &defaultLayout, 0);
        }
        ASSERT_EQ(services.backing.conversions.size(), 2u) << "id 0 converts nothing";
        for (const BackingDouble::Conversion &conversion : services.backing.conversions) {
            EXPECT_TRUE(conversion.toVersion6);
            EXPECT_EQ(conversion.layout5, dynamic_cast<kvxls::ILSBoxLayout *>(oldLayout.Get()));
        }
        style.Assign(new CL6PosStyleProp());
        ASSERT_TRUE(box->GetProp(style.Get(), false));
        BoxLayoutNode *read = layoutNode(style->m_boxLayout.Get());
        ASSERT_NE(read, nullptr);
        EXPECT_NE(read, own) << "a new root";
        EXPECT_EQ(static_cast<kvxl6::ILSBoxLayout *>(read),
                  services.backing.conversions[0].layout6);
        BoxLayoutNode *designed = board.DesignLayout(1);
        ASSERT_NE(designed, nullptr);
        EXPECT_NE(designed, own);
        EXPECT_EQ(static_cast<kvxl6::ILSBoxLayout *>(designed),
                  services.backing.conversions[1].layout6);
    }
}

TEST(BoxLayoutVersions, AProjectsPositionLayoutDesignMakesItsPartnerByItsNumber)
{
    ConvertingBoard services;
    HeapBalance balance;
    {
        DesignBoard board(&services.holder);
        XPtr<CDataUnknown> old;
        XPtr<CDataUnknown> made;
        {
            CDoingScope step(board.project.Get());
            old = board.project->CreateObject(board.project.Get(), ciBoxLayout5, -1, nullptr);
        }
        ASSERT_TRUE(old);
        ASSERT_EQ(board.project->Creation().NewEasyDesign(&made, xpPosLayout, 0x120005), 0x120005);
        auto *item = dynamic_cast<CDesignItem *>(made.Get());
        ASSERT_NE(item, nullptr);
        services.backing.conversions.clear();

        const std::int32_t oldId = old->GetId();
        {
            CDoingScope step(board.project.Get());
            CDataHolder::ReadingScope reading(*board.project);
            item->ExchAttr(oldDesignLayoutTag, &oldId, 0);
            EXPECT_EQ(board.project->GetResult(), 0) << "the read goes on";
        }
        XPtr<XObj> found;
        ASSERT_TRUE(board.project->FindChild(ciEasyDesign, 0x330005, &found) && found);
        auto *partner = dynamic_cast<CDesignItem *>(found->AsDataUnknown());
        ASSERT_NE(partner, nullptr);
        auto *style = dynamic_cast<const CL6PosStyle *>(partner->HeldProp());
        ASSERT_NE(style, nullptr);
        EXPECT_TRUE(style->m_members & CL6PosStyle::mBoxLayout);
        // The new partner's defaults convert the project's default layout, then the file's.
        ASSERT_FALSE(services.backing.conversions.empty());
        const BackingDouble::Conversion &fromFile = services.backing.conversions.back();
        EXPECT_TRUE(fromFile.toVersion6);
        EXPECT_EQ(fromFile.layout5, dynamic_cast<kvxls::ILSBoxLayout *>(
                                        static_cast<XObj *>(static_cast<XObject *>(old.Get()))));
        EXPECT_EQ(style->m_boxLayout.Get(), fromFile.layout6);

        // Written for an older file again, the design names a layout converted from its
        // partner's.
        OldFileWriter writer;
        item->WriteHeader(writer);
        item->WriteOwnFields(writer);
        ASSERT_EQ(writer.references.size(), 1u);
        BoxLayoutNode *written = layoutNode(writer.references[0]);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(writer.Values(oldDesignLayoutTag), (std::vector<std::int32_t>{written->GetId()}));
        EXPECT_EQ(services.backing.conversions.back().layout6, style->m_boxLayout.Get());
        EXPECT_FALSE(services.backing.conversions.back().toVersion6);
    }
}

TEST(BoxLayoutVersions, NewDesignsShareTheProjectsDefaultLayoutConverted)
{
    BackingDouble backing;
    HolderDouble holder;
    holder.backing = &backing;
    {
        // Roots that compare by content; every conversion of the one default gives the same.
        StandInCreator roots(ciBoxLayout6, [](CDataUnknown *holder, int id) -> CDataUnknown * {
            auto *node = new BoxLayoutNode(holder, id, ciBoxLayout6);
            node->contentKey = 1;
            return node;
        });
        StandInCreator oldLayouts(ciBoxLayout5, [](CDataUnknown *holder, int id) -> CDataUnknown * {
            return new BoxLayoutNode(holder, id, ciBoxLayout5);
        });
        HeapBalance balance;
        {
            XPtr<CProject> project = AttachedProject(&holder);
            XPtr<kvxls::ILSBoxLayout> defaultOld;
            ASSERT_TRUE(project->HolderServices().GetBoxLayout5(&defaultOld));
            const auto rootCount = [&project] { return project->GetCache()->Count(ciBoxLayout6); };
            XPtr<CL6PosStyleProp> first(new CL6PosStyleProp());
            XPtr<CL6PosStyleProp> second(new CL6PosStyleProp());
            backing.conversions.clear();
            const std::size_t before = rootCount();
            ASSERT_GT(before, 0u);
            {
                CDoingScope step(project.Get());
                CDesignDefaults::Apply(first.Get(), &project->Services());
                CDesignDefaults::Apply(second.Get(), &project->Services());
            }
            ASSERT_TRUE(first->m_boxLayout);
            EXPECT_EQ(first->m_boxLayout.Get(), second->m_boxLayout.Get()) << "one shared root";
            EXPECT_EQ(first->GetMembers(), CL6PosStyle::AllMembers);
            EXPECT_FALSE(first->m_secondBoxLayout);
            EXPECT_EQ(rootCount(), before) << "a converted copy equal to a held root is not kept";
            ASSERT_EQ(backing.conversions.size(), 2u);
            EXPECT_TRUE(backing.conversions[0].toVersion6);
            EXPECT_EQ(backing.conversions[0].layout5, defaultOld.Get());
            project->ClearHistory(true, true);
            project->Detach();
        }
    }
    // A program without version 5 layouts to convert from: both members are defined, the
    // first layout stays empty, and the step that asked goes on.
    StandInCreator noOldLayouts(ciBoxLayout5, [](CDataUnknown *holder, int id) -> CDataUnknown * {
        return new PlainCachedNode(holder, id, ciBoxLayout5);
    });
    HeapBalance alone;
    {
        XPtr<CProject> project = AttachedProject(&holder);
        XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
        int closed = -1;
        {
            CDoingScope step(project.Get(), &closed);
            CDesignDefaults::Apply(style.Get(), &project->Services());
        }
        EXPECT_EQ(closed, 0);
        EXPECT_FALSE(style->m_boxLayout);
        EXPECT_EQ(style->GetMembers(), CL6PosStyle::AllMembers);
        project->ClearHistory(true, true);
        project->Detach();
    }
}

} // namespace kvx::test::BoxLayoutVersionsTest
