// One box's look copied onto another: the box's own looks, limited by a selector, undoable;
// nothing without both boxes.

#include "ChartContentFixture.h"
#include "Corvalin/Copy/PositionPropertyCopy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test::PositionPropertyCopyTest {

/// Takes only the kinds it lists.
class KindSelector final : public IXPropSelector, public CObj
{
public:
    explicit KindSelector(EXProperty kind)
        : m_kind(kind)
    {}
    int getPropIds(const EXProperty *&ids) override
    {
        ids = &m_kind;
        return 1;
    }
    bool hasPropId(EXProperty id) override { return id == m_kind; }

private:
    EXProperty m_kind;
};

class PositionPropertyCopy : public ChartContentFixture
{
protected:
    static std::uint32_t LineShadowColour(CPosition *box)
    {
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::mColor);
        if (!box->GetProp(&shadow, false) || !(shadow.GetMembers() & CShadowStyle::mColor))
            return 0xFFFFFFFFu;
        return shadow.m_color;
    }
    void GiveLineShadow(CPosition *box, std::uint32_t colour)
    {
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_color = colour;
        Step([&] { box->SetProp(&shadow); });
        ASSERT_EQ(LineShadowColour(box), colour);
    }
};

TEST_F(PositionPropertyCopy, TheSourcesLooksGoToTheDestinationAsTheSelectorAllows)
{
    const int source = Add(Top());
    const int destination = Add(Top());
    GiveLineShadow(Box(source), 0x00102030u);
    GiveLineShadow(Box(destination), 0x00405060u);

    KindSelector boxesOnly(xpBoxStyle);
    Step([&] {
        kvxutils::CopyPositionProperties(Box(destination), Box(source), nullptr, &boxesOnly);
    });
    EXPECT_EQ(LineShadowColour(Box(destination)), 0x00405060u) << "the selector refuses it";

    Step([&] { kvxutils::CopyPositionProperties(Box(destination), Box(source), nullptr, nullptr); });
    EXPECT_EQ(LineShadowColour(Box(destination)), 0x00102030u);
    EXPECT_EQ(LineShadowColour(Box(source)), 0x00102030u);
    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(LineShadowColour(Box(destination)), 0x00405060u);

    kvxutils::CopyPositionProperties(nullptr, Box(source), nullptr, nullptr);
    kvxutils::CopyPositionProperties(Box(destination), nullptr, nullptr, nullptr);
    EXPECT_EQ(LineShadowColour(Box(destination)), 0x00405060u);
}

} // namespace kvx::test::PositionPropertyCopyTest
