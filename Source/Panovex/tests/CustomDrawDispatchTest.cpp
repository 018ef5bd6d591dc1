// The custom-draw dispatches of the list, header and tree, stage by stage: which operations
// are asked in which order, the result bits, the colours and fonts written and restored.

#include "Panovex/Lists/CustomDrawDispatch.h"
#include "Panovex/Lists/CustomDrawHeaderCtrl.h"
#include "Panovex/Lists/CustomDrawListCtrl.h"
#include "Panovex/Lists/CustomDrawTreeCtrl.h"

#include <QtGui/QFont>

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::CustomDrawDispatchTest {

using namespace nsCustomDraw;

/// What a recording control answers.
struct Answers
{
    bool yes = false; ///< every Is... and On... answer
    const QFont *font = nullptr;
    std::uint32_t fg = kDefaultColor;
    std::uint32_t bk = kDefaultColor;
};

class RecordingList : public CCustomDrawListCtrl
{
public:
    Answers a;
    std::string log;
    bool note(const char *name)
    {
        log += name;
        log += ' ';
        return a.yes;
    }
    bool IsDraw() override { return note("IsDraw"); }
    bool OnDraw(QPainter *, const QRect &) override { return note("OnDraw"); }
    bool IsNotifyItemDraw() override { return note("IsNotifyItemDraw"); }
    bool IsNotifyPostPaint() override { return note("IsNotifyPostPaint"); }
    bool IsPostDraw() override { return note("IsPostDraw"); }
    bool OnPostDraw(QPainter *, const QRect &) override { return note("OnPostDraw"); }
    const QFont *FontForItem(int, unsigned, long) override
    {
        note("FontForItem");
        return a.font;
    }
    std::uint32_t FgColorForItem(int, unsigned, long) override
    {
        note("Fg");
        return a.fg;
    }
    std::uint32_t BkColorForItem(int, unsigned, long) override
    {
        note("Bk");
        return a.bk;
    }
    bool IsItemDraw(int, unsigned, long) override { return note("IsItemDraw"); }
    bool OnItemDraw(QPainter *, int, unsigned, long) override { return note("OnItemDraw"); }
    bool IsNotifySubItemDraw(int, unsigned, long) override { return note("IsNotifySubItemDraw"); }
    bool IsNotifyItemPostPaint(int, unsigned, long) override
    {
        return note("IsNotifyItemPostPaint");
    }
    bool IsItemPostDraw() override { return note("IsItemPostDraw"); }
    bool OnItemPostDraw(QPainter *, int, unsigned, long) override { return note("OnItemPostDraw"); }
    const QFont *FontForSubItem(int, int, unsigned, long) override
    {
        note("FontForSubItem");
        return a.font;
    }
    std::uint32_t FgColorForSubItem(int, int, unsigned, long) override
    {
        note("SubFg");
        return a.fg;
    }
    std::uint32_t BkColorForSubItem(int, int, unsigned, long) override
    {
        note("SubBk");
        return a.bk;
    }
    bool IsSubItemDraw(int, int, unsigned, long) override { return note("IsSubItemDraw"); }
    bool OnSubItemDraw(QPainter *, int, int, unsigned, long) override
    {
        return note("OnSubItemDraw");
    }
    bool IsNotifySubItemPostPaint(int, int, unsigned, long) override
    {
        return note("IsNotifySubItemPostPaint");
    }
    bool IsSubItemPostDraw() override { return note("IsSubItemPostDraw"); }
    bool OnSubItemPostDraw(QPainter *, int, int, unsigned, long) override
    {
        return note("OnSubItemPostDraw");
    }
};

TEST(CustomDrawDispatch, ListStagesRowByRow)
{
    static const QFont own(QStringLiteral("DejaVu Sans"));
    struct Case
    {
        unsigned stage;
        Answers answers;
        unsigned result;
        std::string calls;
        std::uint32_t text;
        bool fontChosen;
        const char *why;
    };
    const Case cases[] = {
        {kPrePaint,
         {},
         0,
         "IsNotifyPostPaint IsNotifyItemDraw IsDraw ",
         kDefaultColor,
         false,
         "pre-paint, nothing asked"},
        {kPrePaint,
         {true},
         0x34,
         "IsNotifyPostPaint IsNotifyItemDraw IsDraw OnDraw ",
         kDefaultColor,
         false,
         "pre-paint, all asked and drawn"},
        {kPostPaint,
         {true},
         0,
         "IsPostDraw OnPostDraw ",
         kDefaultColor,
         false,
         "post-paint: drawn, its answer ignored"},
        {kItemPrePaint,
         {false, nullptr, 0x123456, 0x654321},
         0,
         "IsNotifyItemPostPaint IsNotifySubItemDraw Fg Bk FontForItem IsItemDraw ",
         0x123456,
         false,
         "item pre-paint, colours written"},
        {kItemPrePaint,
         {false, &own, kPureBlue},
         0x12,
         "IsNotifyItemPostPaint IsNotifySubItemDraw Fg Bk FontForItem IsItemDraw ",
         kPureBlue,
         true,
         "item pre-paint with a font; pure blue unchanged at the item stage"},
        {kItemPrePaint,
         {true},
         0x34,
         "IsNotifyItemPostPaint IsNotifySubItemDraw Fg Bk FontForItem IsItemDraw OnItemDraw ",
         kDefaultColor,
         false,
         "item pre-paint, everything asked"},
        {kItemPostPaint,
         {true},
         0,
         "IsItemPostDraw OnItemPostDraw ",
         kDefaultColor,
         false,
         "item post-paint"},
        {kSubItemPrePaint,
         {false, nullptr, kPureBlue},
         0,
         "IsNotifySubItemPostPaint SubFg SubBk FontForSubItem IsSubItemDraw ",
         kNearBlue,
         false,
         "sub-item pre-paint: pure blue rewritten"},
        {kSubItemPrePaint,
         {false, &own, kNearBlue},
         0x10,
         "IsNotifySubItemPostPaint SubFg SubBk FontForSubItem IsSubItemDraw ",
         kNearBlue,
         true,
         "sub-item pre-paint with a font: no new-font bit"},
        {kSubItemPrePaint,
         {true, nullptr, 0x00FF0001},
         0x14,
         "IsNotifySubItemPostPaint SubFg SubBk FontForSubItem IsSubItemDraw OnSubItemDraw ",
         0x00FF0001,
         false,
         "sub-item drawn by the list; another colour unchanged"},
        {kSubItemPostPaint,
         {true},
         0,
         "IsSubItemPostDraw OnSubItemPostDraw ",
         kDefaultColor,
         false,
         "sub-item post-paint"},
        {0x40001, {true}, 0, "", kDefaultColor, false, "an unknown stage"},
    };
    for (const Case &c : cases) {
        RecordingList list;
        list.a = c.answers;
        CCustomDrawRecord record;
        record.stage = c.stage;
        EXPECT_EQ(list.CustomDraw(record), c.result) << c.why;
        EXPECT_EQ(list.log, c.calls) << c.why;
        EXPECT_EQ(record.clrText, c.text) << c.why;
        EXPECT_EQ(record.font == &own, c.fontChosen) << c.why;
    }
}

TEST(CustomDrawDispatch, ListPostPaintsPutTheSavedFontsBack)
{
    static const QFont own(QStringLiteral("DejaVu Sans"));
    static const QFont before(QStringLiteral("DejaVu Serif"));
    RecordingList list;
    list.a.font = &own;
    CCustomDrawRecord record;
    record.font = &before;
    record.stage = kItemPrePaint;
    list.CustomDraw(record);
    EXPECT_EQ(record.font, &own);
    record.stage = kSubItemPrePaint;
    list.CustomDraw(record);
    record.font = nullptr;
    record.stage = kSubItemPostPaint;
    list.CustomDraw(record);
    EXPECT_EQ(record.font, &own) << "the sub-item stage saved the item's font";
    record.stage = kItemPostPaint;
    list.CustomDraw(record);
    EXPECT_EQ(record.font, &before);
    record.font = nullptr;
    list.CustomDraw(record);
    EXPECT_EQ(record.font, nullptr) << "restored once";
}

class RecordingHeader : public CCustomDrawHeaderCtrl
{
public:
    Answers a;
    std::string log;
    bool note(const char *name)
    {
        log += name;
        log += ' ';
        return a.yes;
    }
    bool IsNotifyItemPostPaint(int, long) override { return note("IsNotifyItemPostPaint"); }
    const QFont *GetFontForItem(int, long) override
    {
        note("Font");
        return a.font;
    }
    std::uint32_t GetFgColorForItem(int, long) override
    {
        note("Fg");
        return a.fg;
    }
    std::uint32_t GetBkColorForItem(int, long) override
    {
        note("Bk");
        return a.bk;
    }
    bool IsItemDraw(int, long) override { return note("IsItemDraw"); }
    bool OnItemDraw(QPainter *, int, long) override { return note("OnItemDraw"); }
    bool IsItemPostDraw() override { return note("IsItemPostDraw"); }
};

TEST(CustomDrawDispatch, HeaderStagesSetAndRestoreThePaintersColours)
{
    static const QFont own(QStringLiteral("DejaVu Sans"));
    struct Case
    {
        Answers answers;
        unsigned result;
        std::uint32_t text, background;
        std::uint32_t textAfter, backgroundAfter;
        const char *why;
    };
    const Case cases[] = {
        {{false, nullptr, 0x111111, kDefaultColor},
         0,
         0x111111,
         0x00EEEEEE,
         0x00222222,
         0x00EEEEEE,
         "default background recorded, left alone"},
        {{false, &own, 0x111111, 0x333333},
         0x12,
         0x111111,
         0x333333,
         0x00222222,
         0x00EEEEEE,
         "a font and a background: both restored"},
        {{true, nullptr, kDefaultColor, kDefaultColor},
         0x14,
         kDefaultColor,
         0x00EEEEEE,
         0x00222222,
         0x00EEEEEE,
         "drawn by the header; the default text colour as returned"},
    };
    for (const Case &c : cases) {
        RecordingHeader header;
        header.a = c.answers;
        CCustomDrawRecord record;
        record.stage = kItemPrePaint;
        record.clrText = 0x00222222;
        record.clrTextBk = 0x00EEEEEE;
        EXPECT_EQ(header.CustomDraw(record), c.result) << c.why;
        EXPECT_EQ(record.clrText, c.text) << c.why;
        EXPECT_EQ(record.clrTextBk, c.background) << c.why;
        EXPECT_EQ(header.log.rfind("IsNotifyItemPostPaint Font Fg Bk IsItemDraw", 0), 0u)
            << c.why << ": " << header.log;
        record.stage = kItemPostPaint;
        EXPECT_EQ(header.CustomDraw(record), 0u) << c.why;
        EXPECT_EQ(record.clrText, c.textAfter) << c.why;
        EXPECT_EQ(record.clrTextBk, c.backgroundAfter) << c.why;
        EXPECT_EQ(record.font, nullptr) << c.why;
    }
}

class RecordingTree : public CCustomDrawTreeCtrl
{
public:
    Answers a;
    std::string log;
    bool note(const char *name)
    {
        log += name;
        log += ' ';
        return a.yes;
    }
    const QFont *FontForItem(HTREEITEMW, unsigned, long) override
    {
        note("Font");
        return a.font;
    }
    std::uint32_t FgColorForItem(HTREEITEMW, unsigned, long) override
    {
        note("Fg");
        return a.fg;
    }
    std::uint32_t BkColorForItem(HTREEITEMW, unsigned, long) override
    {
        note("Bk");
        return a.bk;
    }
    std::uint32_t FgColorForSubItem(HTREEITEMW, unsigned, long) override
    {
        note("SubFg");
        return a.fg;
    }
};

TEST(CustomDrawDispatch, TreeLeavesDefaultColoursAndIgnoresANullRecord)
{
    static const QFont own(QStringLiteral("DejaVu Sans"));
    struct Case
    {
        Answers answers;
        unsigned result;
        std::uint32_t text, background;
        const char *why;
    };
    const Case cases[] = {
        {{false, nullptr, kDefaultColor, kDefaultColor},
         0,
         0x00222222,
         0x00EEEEEE,
         "default colours leave the record's"},
        {{false, &own, kPureBlue, 0x333333},
         0x12,
         kPureBlue,
         0x333333,
         "colours written as given, the font chosen"},
    };
    for (const Case &c : cases) {
        RecordingTree tree;
        tree.a = c.answers;
        CCustomDrawRecord record;
        record.stage = kItemPrePaint;
        record.clrText = 0x00222222;
        record.clrTextBk = 0x00EEEEEE;
        EXPECT_EQ(tree.CustomDraw(&record), c.result) << c.why;
        EXPECT_EQ(record.clrText, c.text) << c.why;
        EXPECT_EQ(record.clrTextBk, c.background) << c.why;
        EXPECT_EQ(tree.log.find("SubFg"), std::string::npos) << "sub-item operations unused";
        record.stage = kItemPostPaint;
        tree.CustomDraw(&record);
        EXPECT_EQ(record.font, nullptr) << c.why;
    }
    RecordingTree tree;
    EXPECT_EQ(tree.CustomDraw(nullptr), 0u);
    EXPECT_TRUE(tree.log.empty());
}

} // namespace kvx::test::CustomDrawDispatchTest
