// The project's own properties (the field-category defaults of category -1) and the defaults
// per field category and per drawing kind.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPropIds.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OperationDoubles.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test {

namespace {

struct DefaultsFixture
{
    DefaultsFixture()
    {
        project = CProject::MakeProject();
        EXPECT_TRUE(project->Attach());
        categories.Assign(new DefaultsMapNode(project.Get(), ciProject));
        drawings.Assign(new DefaultsMapNode(project.Get(), ciDrawing));
        EXPECT_TRUE(project->InsertObject(categories.Get()));
        EXPECT_TRUE(project->InsertObject(drawings.Get()));
    }

    // A stored box shadow under `key` of `map`: a drop shadow of colour `color`; only the
    // style and the colour are defined.
    StoredPropNode *Store(DefaultsMapNode &map, int key, std::uint32_t color,
                          EXProperty kind = xpBoxShadow)
    {
        XPtr<DefaultsEntry> &entry = map.entries[key];
        if (!entry)
            entry.Assign(new DefaultsEntry);
        XPtr<StoredPropNode> node;
        node.Assign(new StoredPropNode(project.Get(), key));
        XPtr<XProperty> value;
        EXPECT_TRUE(XCreateProp(&value, kind));
        auto *shadow = dynamic_cast<CShadowStyle *>(value.Get());
        shadow->m_style = ssDrop;
        shadow->m_color = color;
        value->SetMembers(CShadowStyle::mStyle | CShadowStyle::mColor);
        value->SetApplicableMembers(0x13);
        node->value = value;
        entry->stored[kind] = node;
        return node.Get();
    }

    XPtr<CProject> project;
    XPtr<DefaultsMapNode> categories;
    XPtr<DefaultsMapNode> drawings;
};

CShadowStyle &Shadow(XProperty &property)
{
    return dynamic_cast<CShadowStyle &>(property);
}

} // namespace

TEST(ProjectDefaults, GetPropAnswersTheMembersAskedFor)
{
    HeapBalance balance;
    DefaultsFixture f;
    f.Store(*f.categories, -1, 0xFF);

    struct Case
    {
        const char *what;
        std::int32_t asked;
        std::int32_t answered;
    };
    const Case cases[] = {
        {"the colour", CShadowStyle::mColor, CShadowStyle::mColor},
        {"nothing asks for everything", 0, CShadowStyle::mStyle | CShadowStyle::mColor},
        {"a member not stored", CShadowStyle::mOffsetX, 0},
        {"style and offset", CShadowStyle::mStyle | CShadowStyle::mOffsetY, CShadowStyle::mStyle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPropAuto<CBoxShadowProp> property(c.asked);
        EXPECT_TRUE(f.project->GetProp(&property, false));
        EXPECT_EQ(property.GetMembers(), c.answered);
        EXPECT_EQ(property.GetApplicableMembers(), 0x13) << "the stored extra flags";
        if (c.answered & CShadowStyle::mColor) {
            EXPECT_EQ(property.m_color, 0xFFu);
        }
    }

    XPropAuto<CTextShadowProp> other(CShadowStyle::mStyle);
    EXPECT_FALSE(f.project->GetProp(&other, false)) << "a kind the project does not hold";
    EXPECT_EQ(other.GetMembers(), 0);
}

TEST(ProjectDefaults, SetPropWritesOnlyTheMembersTheProjectHolds)
{
    HeapBalance balance;
    DefaultsFixture f;
    StoredPropNode *stored = f.Store(*f.categories, -1, 0xFF);

    XPropAuto<CBoxShadowProp> property(CShadowStyle::mStyle | CShadowStyle::mOffsetX);
    property.m_style = ssCont;
    property.m_offsetX = 2.0;
    f.project->SetProp(&property);
    EXPECT_EQ(stored->setCalls, 1);
    EXPECT_EQ(property.GetMembers(), CShadowStyle::mStyle | CShadowStyle::mOffsetX)
        << "the given property's members are restored";
    CShadowStyle &kept = Shadow(*stored->value);
    EXPECT_EQ(kept.m_style, ssCont);
    EXPECT_EQ(kept.m_offsetX, 0.0) << "a member the project does not hold is not written";
    EXPECT_EQ(stored->value->GetMembers(), CShadowStyle::mStyle | CShadowStyle::mColor);

    XPropAuto<CTextShadowProp> other(CShadowStyle::mStyle);
    f.project->SetProp(&other); // ignored
    EXPECT_EQ(stored->setCalls, 1);
}

TEST(ProjectDefaults, CategoryAndDrawingDefaultsAreLookedUpByKey)
{
    HeapBalance balance;
    DefaultsFixture f;
    f.Store(*f.categories, -1, 0x01);
    f.Store(*f.categories, 3, 0x03);
    f.Store(*f.drawings, 3, 0x33);

    struct Case
    {
        const char *what;
        bool drawing;
        int key;
        std::uint32_t color; // 0: none
    };
    const Case cases[] = {
        {"project level", false, -1, 0x01},
        {"category of a type code is its high byte", false, 0x0305, 0x03},
        {"category 3 itself", false, 0x0300, 0x03},
        {"a category without an entry", false, 0x0405, 0},
        {"a low type code is category 0", false, 0x0003, 0},
        {"drawing kind 3", true, 3, 0x33},
        {"drawing kind 4", true, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPropAuto<CBoxShadowProp> property(CShadowStyle::mColor);
        property.SetApplicableMembers(0x3F);
        const bool found = c.drawing
                               ? f.project->Defaults().GetDrawingDefault(c.key, &property)
                               : f.project->Defaults().GetFieldCategoryDefault(c.key, &property);
        EXPECT_EQ(found, c.color != 0);
        if (found) {
            EXPECT_EQ(property.m_color, c.color);
        } else {
            EXPECT_EQ(property.GetMembers(), 0);
            EXPECT_EQ(property.GetApplicableMembers(), 0);
        }
    }

    XPropAuto<CTextShadowProp> kind(CShadowStyle::mColor);
    EXPECT_FALSE(f.project->Defaults().GetFieldCategoryDefault(0x0300, &kind))
        << "no stored kind 5";
}

TEST(ProjectDefaults, KindsTheDefaultsDoNotHoldAreNotFound)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XPropAuto<CBoxShadowProp> property(CShadowStyle::mColor);
    // The project's own styles and the line drawings have no box shadow.
    EXPECT_FALSE(project->GetProp(&property, false));
    EXPECT_FALSE(project->Defaults().GetFieldCategoryDefault(-1, &property));
    EXPECT_FALSE(project->Defaults().GetDrawingDefault(1, &property));
    EXPECT_FALSE(project->Defaults().GetDrawingDefault(9, &property)) << "no such drawing type";
    project->SetProp(&property);
    // A new project's text drawings have one.
    property.SetMembers(CShadowStyle::mColor);
    EXPECT_TRUE(project->Defaults().GetDrawingDefault(3, &property));
}

} // namespace kvx::test

namespace kvx::test {

namespace {

class KindsSink final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        kinds.push_back(property->GetPropId());
        return false;
    }
    std::vector<int> kinds;
};

} // namespace

TEST(ProjectDefaults, TheProjectCarriesItsEighteenKindsAndEnumeratesThoseItHolds)
{
    HeapBalance balance;
    DefaultsFixture f;
    const int *ids = nullptr;
    ASSERT_EQ(f.project->GetPropIds(&ids), 18);
    const std::vector<int> kinds(ids, ids + 18);
    const std::vector<int> expected = {23, 26, 14, 31, 30, 29, 39, 34, 28,
                                       56, 35, 36, 37, 38, 43, 42, 57, 58};
    EXPECT_EQ(kinds, expected);
    const int *listed = nullptr;
    EXPECT_EQ(XGetProjectPropIds(&listed, 0), 18);
    EXPECT_EQ(listed, ids);

    // Only the project-level shadow is held: a box shadow (not one of its kinds) is not
    // enumerated even when stored.
    f.Store(*f.categories, -1, 0x07, xpProjectShadow);
    f.Store(*f.categories, -1, 0x08, xpBoxShadow);
    KindsSink sink;
    f.project->EnumProps(false, &sink, nullptr, nullptr);
    EXPECT_EQ(sink.kinds, std::vector<int>{xpProjectShadow});
}

} // namespace kvx::test
