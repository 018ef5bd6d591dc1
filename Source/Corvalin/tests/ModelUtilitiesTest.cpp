// The small model utilities that templates and readers share: uncounted objects, list walks,
// the save-error list, property selectors over fixed kinds, the position tests and levels, the
// design-item property, and the settings, pair and child-box helpers.

#include "Corvalin/Boundary/ErrorList.h"
#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/Boundary/ModelUtilities.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/PropSelectorIntersect.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "HolderDoubles.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kvx::test::ModelUtilitiesTest {

class Counted final : public CObj
{
public:
    explicit Counted(int &alive)
        : m_alive(alive)
    {
        ++m_alive;
    }

private:
    ~Counted() override { --m_alive; }
    int &m_alive;
};

TEST(AutoObj, CountsNothing)
{
    class Held final : public CAutoObj
    {};
    Held held;
    EXPECT_EQ(held.AddRef(), static_cast<unsigned long>(-1));
    EXPECT_EQ(held.Release(), static_cast<unsigned long>(-1));
    EXPECT_EQ(held.Release(), static_cast<unsigned long>(-1)) << "never destroyed by a count";
    XPtr<XObj> borrowed(&held);
    borrowed.Release();
}

TEST(StdListIterator, ANullFirstElementEndsEveryWalk)
{
    int alive = 0;
    XPtr<Counted> element;
    element.Assign(new Counted(alive));
    CAutoStdListIterator list;
    list.append(nullptr);
    list.append(element.Get());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(list.xiRestart()) << "the list is not empty";
        XObj *out = reinterpret_cast<XObj *>(0x10);
        EXPECT_FALSE(list.xiGetNext(&out));
        EXPECT_EQ(out, nullptr);
        EXPECT_FALSE(list.xiGetNext(&out)) << "the cursor went to the end";
    }
    EXPECT_EQ(list.xiGetSize(), 2);
}

TEST(ErrorList, HoldsItsErrorsUntilItGoes)
{
    int alive = 0;
    {
        XPtr<ZTX::CErrorList> errors;
        errors.Assign(new ZTX::CErrorList);
        for (int i = 0; i < 3; ++i) {
            XPtr<Counted> error;
            error.Assign(new Counted(alive));
            errors->Add(error.Get());
        }
        errors->Add(nullptr);
        EXPECT_EQ(alive, 3) << "the list keeps what its adders let go";
        ASSERT_TRUE(errors->xiRestart());
        EXPECT_EQ(errors->xiGetSize(), 3);
        XPtr<XObj> each;
        int walked = 0;
        while (errors->Next(each))
            ++walked;
        EXPECT_EQ(walked, 3);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Intersect, AnswersForTheKindsItWasMadeWith)
{
    const EXProperty kinds[] = {xpBranchLayout, xpSpacingStyle, xpPosLayout};
    kvxPropSelector::CIntersect three(3, kinds);
    EXPECT_TRUE(three.hasPropId(xpSpacingStyle));
    EXPECT_FALSE(three.hasPropId(xpLSBoxLayoutStyle));
    kvxPropSelector::CIntersect none(0, kinds);
    const EXProperty *ids = kinds;
    EXPECT_EQ(none.getPropIds(ids), 0);
    EXPECT_EQ(ids, nullptr);
    for (int id = 0; id < 63; ++id)
        EXPECT_FALSE(none.hasPropId(static_cast<EXProperty>(id))) << id;
}

TEST(ModelUtilities, APairOfDoublesXFirst)
{
    unsigned char stored[16] = {};
    StoreDoublePair(stored, 1.5, -2.25);
    double read[2];
    std::memcpy(read, stored, sizeof read);
    EXPECT_EQ(read[0], 1.5);
    EXPECT_EQ(read[1], -2.25);
}

class Organisation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &app, true, nullptr), 0);
        project.Attach(dynamic_cast<CProject *>(made->AsDataUnknown()));
        COrgGenerator generator(*project, 200);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        boxes = generator.Boxes();
        root = COrgGenerator::RootOf(generator.Charts().front());
    }
    ChartAppDouble app;
    XPtr<CProject> project;
    std::vector<CPosition *> boxes;
    CPosition *root = nullptr;
};

TEST_F(Organisation, PositionTestsAndLevels)
{
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PositionLevel(root), -1);
    EXPECT_TRUE(root->IsKindFrom5To6());
    EXPECT_EQ(PositionLevel(nullptr), -1);
    CPosition *top = boxes.front();
    EXPECT_EQ(PositionLevel(top), 1);
    int checked = 0;
    for (CPosition *box : boxes) {
        XPtr<XChPosition> parent;
        if (!box->GetParent(&parent) || !parent)
            continue;
        SCOPED_TRACE(box->GetId());
        EXPECT_FALSE(box->IsKindFrom5To6());
        EXPECT_EQ(box->IsKind3(), box->GetKind() == 3);
        EXPECT_EQ(box->HasFlag22(), (box->GetFlags(false) & 0x400000u) != 0);
        if (parent->IsKindFrom5To6()) {
            // Under a group (an assistant's, a co-worker's): the level of the group's box.
            XPtr<XChPosition> above;
            if (parent->GetParent(&above) && above && !above->IsKindFrom5To6()) {
                EXPECT_EQ(PositionLevel(box), PositionLevel(above.Get()) + 1);
                EXPECT_EQ(PositionLevel(parent.Get()), -1);
                ++checked;
            }
        } else {
            EXPECT_EQ(PositionLevel(box), PositionLevel(parent.Get()) + 1);
        }
    }
    EXPECT_GT(checked, 0) << "the organisation has boxes in groups";
}

TEST_F(Organisation, AChildBoxUnderABox)
{
    CPosition *top = boxes.front();
    XPtr<XChPosition> child;
    ASSERT_TRUE(AddChildBox(top, &child));
    ASSERT_TRUE(child);
    XPtr<XChPosition> parent;
    ASSERT_TRUE(child->GetParent(&parent));
    EXPECT_EQ(PositionLevel(child.Get()), 2);
    EXPECT_FALSE(AddChildBox(nullptr, &child));
    EXPECT_FALSE(child);
}

TEST_F(Organisation, AnIntegerSettingOrTheFallback)
{
    XVariant number;
    number.SetInt(42);
    XVariant text;
    text.SetText(QStringLiteral("42"));
    ASSERT_TRUE(project->Parameters().SetParamValue(1216, 0, number));
    ASSERT_TRUE(project->Parameters().SetParamValue(1216, 1, text));
    struct Row
    {
        int index;
        bool kept;
        std::int32_t expected;
    };
    for (const Row &row : {Row{0, true, 42}, Row{1, false, -7}, Row{2, false, -7}}) {
        SCOPED_TRACE(row.index);
        std::int32_t out = 0;
        EXPECT_EQ(GetIntSetting(project.Get(), 1216, row.index, out, -7), row.kept);
        EXPECT_EQ(out, row.expected);
    }
    std::int32_t out = 0;
    EXPECT_FALSE(GetIntSetting(nullptr, 1216, 0, out, 5));
    EXPECT_EQ(out, 5);
}

TEST_F(Organisation, TheDesignItemPropertyIsMadeAndFilled)
{
    XPtr<CDataUnknown> design;
    const int id = project->Creation().NewEasyDesign(&design, xpTextStyle, -1);
    ASSERT_NE(id, -1);
    // The easy design is its own design item: it holds a text style.
    XPtr<XProperty> made;
    ASSERT_TRUE(MakeItemProperty(static_cast<XObject *>(design.Get()), &made));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetPropId(), xpTextStyle);

    XPtr<XProperty> none;
    XPtr<XProperty> notItem;
    ASSERT_TRUE(XCreateProp(&notItem, xpBoxStyle));
    EXPECT_FALSE(MakeItemProperty(nullptr, &none));
    EXPECT_FALSE(MakeItemProperty(notItem.Get(), &none));
    EXPECT_FALSE(none);
}

} // namespace kvx::test::ModelUtilitiesTest
