// The tool bars' data holders: what each list offers with its item data, what a chosen entry
// or a typed text reports to the frame's sink (and the messages of a bad entry), when the
// control is redrawn, the sizes of the drop-down lists, and the map that owns the holders and
// hands the ribbon's galleries to their handlers.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/DialogParts/FontFaceNameHelper.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/FontFaceNameHolder.h"
#include "Panovex/ValueEntry/FontSizeHolderEx.h"
#include "Panovex/ValueEntry/HolderButton.h"
#include "Panovex/ValueEntry/HolderSite.h"
#include "Panovex/ValueEntry/LevelHolder.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"
#include "Panovex/ValueEntry/ToolbarSink.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace kvx::test::ValueEntryHoldersTest {

using namespace nmZTUI::ToolBar;

/// The bar: it counts the redraws asked of it, by command.
class CRecordingSite final : public IHolderSite
{
public:
    void RedrawCommandItems(unsigned commandId, bool updateNow) override
    {
        redraws.push_back(commandId);
        EXPECT_FALSE(updateNow);
    }
    std::vector<unsigned> redraws;
};

/// The frame: it records the values reported.
class CRecordingSink final : public IToolbarSink
{
public:
    void OnToolbarValue(unsigned value, unsigned commandId) override
    {
        values.emplace_back(int(value), commandId);
    }
    std::vector<std::pair<int, unsigned>> values;
};

class Holders : public ::testing::Test
{
protected:
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }
    static std::vector<QString> textsOf(const QListWidget &list)
    {
        std::vector<QString> texts;
        for (int row = 0; row < list.count(); ++row)
            texts.push_back(list.item(row)->text());
        return texts;
    }
    static std::vector<int> dataOf(const QListWidget &list)
    {
        std::vector<int> data;
        for (int row = 0; row < list.count(); ++row)
            data.push_back(list.item(row)->data(CToolbarDataHolder::kItemDataRole).toInt());
        return data;
    }
    /// The user picks entry `row` of the list.
    static void choose(QListWidget &list, int row)
    {
        list.setCurrentRow(row);
        ASSERT_TRUE(list.item(row)->isSelected());
    }

    zt::test::RecordingPrompter prompter;
    CRecordingSite site;
    CRecordingSink sink;
};

TEST_F(Holders, FontSizesOutsideOneTo1638OrLettersAreRefused)
{
    CFontSizeHolderEx holder(&site, 501);
    const std::pair<const char *, QString> refused[] = {
        {"0", QStringLiteral("The number must be between 1 and 1638.")},
        {"1639", QStringLiteral("The number must be between 1 and 1638.")},
        {"abc", QStringLiteral("This is not a valid measurement.")},
    };
    for (const auto &[text, message] : refused) {
        const std::size_t before = messages().size();
        EXPECT_FALSE(holder.OnTextFieldTextSet(&sink, QLatin1String(text))) << text;
        ASSERT_EQ(messages().size(), before + 1) << text;
        EXPECT_EQ(messages().back(), message) << text;
    }
    EXPECT_TRUE(sink.values.empty());
    EXPECT_TRUE(holder.OnTextFieldTextSet(&sink, QStringLiteral(" 12 ")));
    ASSERT_EQ(sink.values.size(), 1u);
    EXPECT_EQ(sink.values.front(), std::make_pair(12, 501u));
    EXPECT_EQ(holder.GetStringValue(), QString()) << "the holder waits for its update";
}

TEST_F(Holders, TheFontSizeShownFollowsTheUpdatesAndRedrawsOnChange)
{
    CFontSizeHolderEx holder(&site, 501);
    EXPECT_EQ(holder.GetFontSize(), -1);
    holder.Update(12);
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("12"));
    holder.Update(12);
    EXPECT_EQ(site.redraws.size(), 1u) << "the same size again draws nothing";
    for (int outside : {0, 1639}) {
        holder.Update(14);
        holder.Update(outside);
        EXPECT_EQ(holder.GetStringValue(), QString()) << outside;
    }
    EXPECT_EQ(site.redraws, std::vector<unsigned>(5, 501u));
    EXPECT_FALSE(holder.SetFontSize(0));
    EXPECT_FALSE(holder.SetFontSize(1639));
    EXPECT_TRUE(holder.SetFontSize(1638));

    holder.Update(14);
    QListWidget list;
    list.addItem(QStringLiteral("stale"));
    holder.FillToolbarListBox(&list);
    const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    EXPECT_EQ(dataOf(list), sizes);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("8"));
    EXPECT_EQ(list.currentRow(), 5) << "the entry 14";

    CFontSizeHolderEx alone(nullptr, 7);
    alone.Update(10);
    EXPECT_EQ(alone.GetStringValue(), QStringLiteral("10")) << "no site, no redraw, no harm";
}

TEST_F(Holders, ZoomTextsAreReadWithTheirMessages)
{
    struct Case
    {
        const char *text;
        int percent; ///< 0: refused as no zoom
    };
    const Case cases[] = {
        {"150 %", 150}, {"150%", 150}, {"  150  ", 150}, {" 150 % ", 150}, {"%150", 0},
        {"15%0", 0},    {"1 50", 0},   {"0", 0},         {"-5", 0},        {"", 0},
        {"%", 0},       {"abc %", 0},  {"1.5", 0},
    };
    for (const Case &c : cases) {
        int percent = -7;
        const std::size_t before = messages().size();
        EXPECT_EQ(CScaleHolderEx::StrToScale(QLatin1String(c.text), percent, true), c.percent != 0)
            << c.text;
        if (c.percent) {
            EXPECT_EQ(percent, c.percent) << c.text;
            EXPECT_EQ(messages().size(), before) << c.text;
        } else {
            EXPECT_EQ(percent, -7) << c.text;
            ASSERT_EQ(messages().size(), before + 1) << c.text;
            EXPECT_EQ(messages().back(), QStringLiteral("This is not a valid measurement."));
        }
    }
    int percent = 0;
    EXPECT_FALSE(CScaleHolderEx::StrToScale(QStringLiteral("x"), percent, false));
    // A number too long to convert reads as the largest one (and is then out of range).
    EXPECT_TRUE(CScaleHolderEx::StrToScale(QStringLiteral("99999999999999999999"), percent, false));
    EXPECT_EQ(percent, INT_MAX);
    const std::size_t shown = messages().size();

    CScaleHolderEx holder(&site, 601);
    EXPECT_FALSE(holder.OnTextFieldTextSet(&sink, QStringLiteral("5")));
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(), QStringLiteral("The number must be between 10 and 400."));
    EXPECT_TRUE(holder.OnTextFieldTextSet(&sink, QStringLiteral("150 %")));
    ASSERT_EQ(sink.values.size(), 1u);
    EXPECT_EQ(sink.values.front(), std::make_pair(150, 601u));
    EXPECT_EQ(holder.GetScale(), -1) << "the holder's own zoom is not changed";
}

TEST_F(Holders, TheZoomListHoldsThePercentagesThenTheSpecialEntries)
{
    CScaleHolderEx holder(&site, 601);
    holder.Update(0.1, 4.0, 0.75);
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("75 %"));
    QListWidget list;
    holder.FillToolbarListBox(&list);
    const std::vector<QString> texts = {
        QStringLiteral("400 %"),         QStringLiteral("200 %"),    QStringLiteral("150 %"),
        QStringLiteral("100 %"),         QStringLiteral("75 %"),     QStringLiteral("50 %"),
        QStringLiteral("25 %"),          QStringLiteral("10 %"),     QStringLiteral("Fit to Width"),
        QStringLiteral("Fit to Window"), QStringLiteral("Custom...")};
    EXPECT_EQ(textsOf(list), texts);
    EXPECT_EQ(dataOf(list), (std::vector<int>{400, 200, 150, 100, 75, 50, 25, 10, -2, -1, -3}));
    EXPECT_EQ(list.currentRow(), 4);

    choose(list, 9);
    EXPECT_TRUE(holder.OnListBoxSelEndOK(&sink, list));
    ASSERT_EQ(sink.values.size(), 1u);
    EXPECT_EQ(sink.values.front(), std::make_pair(-1, 601u)) << "Fit to Window";
    EXPECT_EQ(CScaleHolderEx::GetSpecialScaleDescription(3), QString());
    EXPECT_EQ(CScaleHolderEx::GetSpecialScaleDescription(-1), QString());
}

TEST_F(Holders, AZoomIsHeldWithinTheLimitsAndRedrawnOnceWhenItChanges)
{
    CScaleHolderEx holder(&site, 601);
    EXPECT_TRUE(holder.SetScale(100, true));
    EXPECT_FALSE(holder.SetScale(100, true));
    EXPECT_EQ(site.redraws, std::vector<unsigned>{601u});
    EXPECT_FALSE(holder.SetScale(-1, true));
    EXPECT_FALSE(holder.SetScale(401, true));
    EXPECT_TRUE(holder.SetScale(50, false));
    EXPECT_EQ(site.redraws.size(), 1u) << "not asked to tell";
    EXPECT_EQ(CScaleHolderEx::ToPercent(1.234f), 123);
    EXPECT_EQ(CScaleHolderEx::ToPercent(0.755f), 76);
    EXPECT_EQ(CScaleHolderEx::ScaleToStr(150), QStringLiteral("150 %"));
    // Factors beyond the whole numbers are held at their ends.
    EXPECT_EQ(CScaleHolderEx::ToPercent(1e30f), INT_MAX);
    EXPECT_EQ(CScaleHolderEx::ToPercent(-1e30f), INT_MIN);

    CScaleHolderEx field;
    EXPECT_EQ(field.Site(), nullptr);
    EXPECT_EQ(field.CommandId(), 0xFFFFFFFFu);
}

TEST_F(Holders, TheZoomListIsWideEnoughForTheFitTextsAndElevenEntriesHigh)
{
    CScaleHolderEx holder(&site, 601);
    CHolderButton button;
    button.barFont = QApplication::font();
    button.textField = true;
    button.dropDownWidth = 2000;
    QSize size;
    ASSERT_TRUE(holder.GetListSize(&button, size));
    EXPECT_EQ(size.width(), 2000) << "at least the drop-down's width";
    const QFontMetrics metrics(button.barFont);
    const QSize fitWidth = metrics.size(Qt::TextSingleLine, QStringLiteral("Fit to Width"));
    EXPECT_EQ(size.height(), (fitWidth.height() + 2) * 11);
    button.textField = false;
    ASSERT_TRUE(holder.GetListSize(&button, size));
    EXPECT_EQ(size.width(),
              std::max(fitWidth.width(),
                       metrics.size(Qt::TextSingleLine, QStringLiteral("Fit to Window")).width()) +
                  4);
}

TEST_F(Holders, TheLevelListOffersOneToTheCountAndReportsTheLevelChosen)
{
    CLevelHolder holder(&site, 701);
    holder.Update(2, 4);
    EXPECT_EQ(holder.GetStringValue(), QStringLiteral("2"));
    holder.SetLevel(2, 5);
    EXPECT_EQ(site.redraws, std::vector<unsigned>{701u}) << "a new count alone draws nothing";
    holder.SetLevel(2, 4);
    QListWidget list;
    holder.FillToolbarListBox(&list);
    EXPECT_EQ(textsOf(list), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"),
                                                   QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(list.currentRow(), 1);
    choose(list, 2);
    EXPECT_TRUE(holder.OnListBoxSelEndOK(&sink, list));
    ASSERT_EQ(sink.values.size(), 1u);
    EXPECT_EQ(sink.values.front(), std::make_pair(3, 701u));

    CHolderButton button;
    button.barFont = QApplication::font();
    button.dropDownWidth = 1;
    button.maxDropDownHeight = 1000;
    QSize size;
    EXPECT_FALSE(holder.GetListSize(&button, size)) << "not a text field";
    button.textField = true;
    ASSERT_TRUE(holder.GetListSize(&button, size));
    const QFontMetrics metrics(button.barFont);
    EXPECT_EQ(size.width(), metrics.horizontalAdvance(QStringLiteral("1")) + 4);
    EXPECT_EQ(size.height(), (metrics.height() + 2) * 4);
    button.maxDropDownHeight = 10;
    ASSERT_TRUE(holder.GetListSize(&button, size));
    EXPECT_EQ(size.height(), 10);
}

TEST_F(Holders, TheFaceListNamesTheInstalledFacesAndReportsTheEnumeratorIndex)
{
    CFontFaceNameHolder holder(&site, 801);
    QListWidget probe;
    nmZTUI::CFontFaceNameHelper::FillListBox(&probe);
    ASSERT_GT(probe.count(), 1);
    const QString face = probe.item(probe.count() - 1)->text();
    const int index =
        probe.item(probe.count() - 1)->data(CToolbarDataHolder::kItemDataRole).toInt();

    holder.Update(face);
    holder.Update(face);
    EXPECT_EQ(site.redraws, std::vector<unsigned>{801u});
    EXPECT_EQ(holder.GetStringValue(), face);
    QListWidget list;
    holder.FillToolbarListBox(&list);
    EXPECT_EQ(textsOf(list), textsOf(probe));
    EXPECT_EQ(list.currentRow(), probe.count() - 1);
    EXPECT_TRUE(holder.OnListBoxSelEndOK(&sink, list));
    ASSERT_EQ(sink.values.size(), 1u);
    EXPECT_EQ(sink.values.front(), std::make_pair(index, 801u));

    unsigned styles = 0x10;
    EXPECT_TRUE(holder.OnListBoxGetStyles(styles));
    EXPECT_EQ(styles, 0x12u);
    QSize size;
    EXPECT_TRUE(holder.OnListBoxItemMeasure(nullptr, list, 0, size));
    EXPECT_GE(size.height(), nmZTUI::CFontFaceNameHelper::kMinItemHeight);
    EXPECT_FALSE(holder.OnListBoxItemMeasure(nullptr, list, list.count(), size));

    // Nothing chosen: nothing reported.
    list.setCurrentRow(-1);
    EXPECT_TRUE(holder.OnListBoxSelEndOK(&sink, list));
    EXPECT_EQ(sink.values.size(), 1u);
}

/// A gallery handler double: it records what reached it.
class CRecordingGallery final : public IGalleryRibbonHandleBit
{
public:
    explicit CRecordingGallery(std::vector<std::pair<char, int>> &heard, int name)
        : m_heard(heard)
        , m_name(name)
    {}
    void OnRibbonGalleryInitContent(nmZTUI::Ribbons::CRibbonGalleryWnd &,
                                    nmZTUI::Ribbons::CRibbonGalleryPopupMenuWnd *,
                                    nmZTUI::Ribbons::CRibbonButtonGallery *) override
    {
        m_heard.emplace_back('i', m_name);
    }
    void OnRibbonGalleryItemSelEndOK(nmZTUI::Ribbons::CRibbonGalleryWnd &,
                                     nmZTUI::Ribbons::CRibbonGalleryPopupMenuWnd *,
                                     nmZTUI::Ribbons::CRibbonButtonGallery *,
                                     nmZTUI::Ribbons::CToolBoxItemData *item) override
    {
        m_heard.emplace_back('s', m_name + (item ? 1000 : 0));
    }

private:
    std::vector<std::pair<char, int>> &m_heard;
    int m_name;
};

/// The frame's map: gallery kinds make recording handlers; the buttons' command ids are
/// told by a table.
class CFrameMap final : public CDataHoldersMap
{
public:
    void AddGalleryHandler(int kind, unsigned commandId) override
    {
        Register(commandId, std::make_shared<CRecordingGallery>(heard, kind));
    }
    IGalleryRibbonHandleBit *GetDefaultGalleryHandler() override { return defaultHandler; }

    std::vector<std::pair<char, int>> heard;
    std::map<const void *, unsigned> buttonIds;
    IGalleryRibbonHandleBit *defaultHandler = nullptr;

protected:
    unsigned GalleryCommandId(nmZTUI::Ribbons::CRibbonButtonGallery *button) override
    {
        const auto found = buttonIds.find(button);
        return found == buttonIds.end() ? 0 : found->second;
    }
};

TEST_F(Holders, TheMapMakesEachKindOfHolderAndFindsItByCommand)
{
    CFrameMap map;
    map.AddDataHolder(&site, HolderFontSize, 10);
    map.AddDataHolder(&site, HolderFontFace, 11);
    map.AddDataHolder(&site, HolderScale, 12);
    map.AddDataHolder(&site, HolderLevel, 13);
    map.AddDataHolder(&site, HolderGroups, 14);
    map.AddDataHolder(&site, Holder(9), 15);
    EXPECT_NE(dynamic_cast<CFontSizeHolderEx *>(map.GetDataHolder(10)), nullptr);
    EXPECT_NE(dynamic_cast<CFontFaceNameHolder *>(map.GetDataHolder(11)), nullptr);
    EXPECT_NE(dynamic_cast<CScaleHolderEx *>(map.GetDataHolder(12)), nullptr);
    EXPECT_NE(dynamic_cast<CLevelHolder *>(map.GetDataHolder(13)), nullptr);
    ASSERT_NE(map.GetDataHolder(14), nullptr);
    EXPECT_EQ(map.GetDataHolder(15), nullptr) << "an unknown kind makes nothing";
    EXPECT_EQ(map.GetDataHolder(99), nullptr);
    EXPECT_EQ(map.GetDataHolder(12)->CommandId(), 12u);
    EXPECT_EQ(map.GetDataHolder(12)->Site(), &site);

    // A copy shares the holders; a new holder under an id replaces the old one.
    CFrameMap copy = map;
    EXPECT_EQ(copy.GetDataHolder(10), map.GetDataHolder(10));
    map.AddDataHolder(&site, HolderLevel, 10);
    EXPECT_NE(dynamic_cast<CLevelHolder *>(map.GetDataHolder(10)), nullptr);
    EXPECT_NE(dynamic_cast<CFontSizeHolderEx *>(copy.GetDataHolder(10)), nullptr);
}

TEST_F(Holders, GalleriesReachTheHandlerOfTheirButtonElseTheDefaultOne)
{
    CFrameMap map;
    map.AddGalleryHandler(1, 300);
    map.AddGalleryHandler(2, 301);
    int buttonA = 0, buttonB = 0, buttonC = 0;
    auto *a = reinterpret_cast<nmZTUI::Ribbons::CRibbonButtonGallery *>(&buttonA);
    auto *b = reinterpret_cast<nmZTUI::Ribbons::CRibbonButtonGallery *>(&buttonB);
    auto *c = reinterpret_cast<nmZTUI::Ribbons::CRibbonButtonGallery *>(&buttonC);
    map.buttonIds = {{a, 300}, {b, 301}, {c, 302}};
    auto &gallery = *reinterpret_cast<nmZTUI::Ribbons::CRibbonGalleryWnd *>(&buttonA);
    auto *item = reinterpret_cast<nmZTUI::Ribbons::CToolBoxItemData *>(&buttonB);

    map.OnRibbonGalleryInitContent(gallery, nullptr, a);
    map.OnRibbonGalleryItemSelEndOK(gallery, nullptr, b, item);
    map.OnRibbonGalleryInitContent(gallery, nullptr, c); // no handler, no default: nothing
    map.OnRibbonGalleryInitContent(gallery, nullptr, nullptr);
    EXPECT_EQ(map.heard, (std::vector<std::pair<char, int>>{{'i', 1}, {'s', 1002}}));

    std::vector<std::pair<char, int>> defaults;
    CRecordingGallery fallback(defaults, 9);
    map.defaultHandler = &fallback;
    map.OnRibbonGalleryInitContent(gallery, nullptr, c);
    map.OnRibbonGalleryItemSelEndOK(gallery, nullptr, nullptr, nullptr);
    EXPECT_EQ(defaults, (std::vector<std::pair<char, int>>{{'i', 9}, {'s', 9}}));

    // A frame that names the map itself as the default handler does not forward to itself.
    map.defaultHandler = &map;
    map.OnRibbonGalleryInitContent(gallery, nullptr, c);
    EXPECT_EQ(map.heard.size(), 2u);
}

} // namespace kvx::test::ValueEntryHoldersTest
