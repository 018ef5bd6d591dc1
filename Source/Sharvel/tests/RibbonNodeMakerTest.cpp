// The makers of the main program's own ribbon nodes: a simple button with its texts, key tip,
// screen tip and images, none of the tip when both tip ids are -1; a group with its text, key
// tip and image.

#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonNodeMaker.h"

#include <gtest/gtest.h>

namespace kvx::test::RibbonNodeMakerTest {

using namespace nmZTUI::Ribbons;

const QString kLibrary = QStringLiteral("RibbonNodeMakerTest");

void registerMakerStrings()
{
    zt::platform::registerStrings(kLibrary,
                                  {{1, "Paste"}, {2, "Paste (Ctrl+V)"}, {3, "Puts it here"}});
}

TEST(RibbonNodeMaker, ASimpleNodeHasATipOnlyWhenATipIdIsGiven)
{
    registerMakerStrings();
    struct Case
    {
        int tipCaption;
        int tipText;
        bool tip;
        const char *caption;
        const char *mainText;
        const char *extended;
    };
    const Case cases[] = {
        {-1, -1, false, "", "", ""},
        {2, -1, true, "Paste (Ctrl+V)", "", ""},
        {-1, 3, true, "", "Puts it here", "Puts it here"},
        {2, 3, true, "Paste (Ctrl+V)", "Puts it here", "Puts it here"},
    };
    for (const Case &c : cases) {
        const auto node = CreateSimpleNode(kLibrary, 1, c.tipCaption, 57637, QLatin1Char('V'), 0x4,
                                           7, -1, c.tipText);
        EXPECT_EQ(node->GetCmdID(false), 57637u);
        EXPECT_EQ(node->GetCmdID(true), 57637u);
        EXPECT_EQ(node->GetFlags(), 0x4u);
        EXPECT_EQ(node->GetTextInMenu(), QStringLiteral("Paste"));
        EXPECT_TRUE(node->GetTextInToolbar().isEmpty());
        EXPECT_EQ(node->CmdKeyTip(), QStringLiteral("V"));
        EXPECT_FALSE(node->SmallIcon().isNull());
        EXPECT_TRUE(node->LargeIcon().isNull());
        EXPECT_EQ(node->CmdScreenTip().has_value(), c.tip) << c.tipCaption << c.tipText;
        if (node->CmdScreenTip()) {
            EXPECT_EQ(node->CmdScreenTip()->caption, QString::fromLatin1(c.caption));
            EXPECT_EQ(node->CmdScreenTip()->mainText, QString::fromLatin1(c.mainText));
        }
        EXPECT_EQ(node->GetTextMenuExtended(), QString::fromLatin1(c.extended));
    }
}

TEST(RibbonNodeMaker, AGroupHasItsTextKeyTipAndImage)
{
    registerMakerStrings();
    const auto group = CreateGroupNode(kLibrary, 20001, 1, QLatin1Char('P'), 7);
    EXPECT_EQ(group->Kind(), CRibbonNode::EKind::Group);
    EXPECT_EQ(group->GetCmdID(false), 20001u);
    EXPECT_EQ(group->GetTextInToolbar(), QStringLiteral("Paste"));
    EXPECT_EQ(group->CmdKeyTip(), QStringLiteral("P"));
    ASSERT_FALSE(group->LargeIcon().isNull());
    EXPECT_EQ(qAlpha(group->LargeIcon().pixel(0, 0)), 0);
}

} // namespace kvx::test::RibbonNodeMakerTest
