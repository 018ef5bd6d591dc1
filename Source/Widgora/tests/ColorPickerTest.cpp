// The colour picker as a dialog's owner meets it: a click opens the colour popup, a colour
// cell clicked is stored and told as closed, committed and changed (in that order, with the
// colour); Escape tells closed and cancelled; a custom colour chosen in the desktop's colour
// dialog is committed and joins the recent colours (shown in the next popup, framed as the
// current colour), a cancelled one commits the current colour again; the face of no colour
// with and without the no-transparent flag; the recent colours keep eight, each once; the
// exchange reads and writes the colour of the picker's selection mode.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/RecentCustomColors.h"
#include "Widgora/tests/PickerSupport.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QColorDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::ColorPickerTest {

using nmZTUI::Popup::CColorGridPopup;

/// The notices a picker sent, in order ("close:0", "ok:0", ...).
using CNotices = test::CPickerNotices;

class ColorPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(260, 80);
        picker = new CColorPicker(&window);
        picker->setGeometry(10, 10, 160, 26);
        picker->setControlId(7);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    /// The picker clicked: its popup, open.
    CColorGridPopup *Open()
    {
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, 13));
        QCoreApplication::processEvents();
        return picker->OpenPopup();
    }
    static std::string Note(const char *what, std::uint32_t value)
    {
        return std::string(what) + ":" + std::to_string(value);
    }

    QWidget window;
    CColorPicker *picker = nullptr;
};

TEST_F(ColorPicker, AClickedCellIsStoredAndToldAsClosedCommittedChangedAndEscapeAsCancelled)
{
    picker->SetBkColor(0x00FFFFFFu);
    struct Row
    {
        int cell;
    };
    for (const Row row : {Row{0}, Row{9}, Row{39}}) {
        CNotices notices(*picker);
        CColorGridPopup *popup = Open();
        ASSERT_NE(popup, nullptr) << row.cell;
        const QRect cell = popup->ItemRect(CColorGridPopup::itColor, row.cell);
        ASSERT_FALSE(cell.isEmpty()) << row.cell;
        const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, row.cell);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
        EXPECT_EQ(picker->OpenPopup(), nullptr) << "the popup closed";
        EXPECT_EQ(picker->GetBkColor(), colour) << row.cell;
        EXPECT_EQ(notices.seen, (std::vector<std::string>{Note("close", colour), Note("ok", colour),
                                                          Note("change", colour)}))
            << row.cell;
        EXPECT_FALSE(picker->isActive());
    }
    const std::uint32_t before = picker->GetBkColor();
    CNotices notices(*picker);
    CColorGridPopup *popup = Open();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->OpenPopup(), nullptr);
    EXPECT_EQ(picker->GetBkColor(), before) << "a cancel keeps the colour";
    EXPECT_EQ(notices.seen, (std::vector<std::string>{Note("close", before), Note("cancel", before)}));
}

TEST_F(ColorPicker, TheKeysMoveThroughTheGridFromTheCurrentColourAndEnterChoosesTheHotCell)
{
    CColorGridPopup *popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::uint32_t first = popup->ItemColor(CColorGridPopup::itColor, 0);
    const std::uint32_t below = popup->ItemColor(CColorGridPopup::itColor, CColorGridPopup::kColumns + 1);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();

    picker->SetBkColor(first);
    popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->SelectedItem(), 0) << "the current colour is framed";
    EXPECT_EQ(popup->HotItem(), popup->SelectedItem()) << "and hot";
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Right);
    CNotices notices(*picker);
    QTest::keyClick(popup, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.seen, (std::vector<std::string>{Note("close", below), Note("ok", below),
                                                      Note("change", below)}));
    EXPECT_EQ(picker->GetBkColor(), below);
}

TEST_F(ColorPicker, ACustomColourIsCommittedAndRememberedACancelledOneCommitsTheCurrentAgain)
{
    // A colour no earlier case chose.
    std::uint32_t fresh = 0x00123457u;
    const std::vector<std::uint32_t> &recent = CRecentCustomColors::Shared().Colors();
    while (std::find(recent.begin(), recent.end(), fresh) != recent.end())
        fresh += 0x000100u;
    picker->SetBkColor(0x000000FFu);
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([fresh](QDialog &dialog) {
        auto *colours = dynamic_cast<QColorDialog *>(&dialog);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(nmZTUI::Popup::qColorOf(fresh));
        dialog.accept();
    });
    {
        CNotices notices(*picker);
        CColorGridPopup *popup = Open();
        ASSERT_NE(popup, nullptr);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->ItemRect(CColorGridPopup::itCustom).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_EQ(picker->GetBkColor(), fresh);
        EXPECT_EQ(notices.seen, (std::vector<std::string>{Note("close", fresh), Note("ok", fresh),
                                                          Note("change", fresh)}));
        ASSERT_FALSE(recent.empty());
        EXPECT_EQ(recent.back(), fresh) << "the newest recent colour";
    }
    {
        // The next popup shows it among the recent colours, framed as the current colour.
        CColorGridPopup *popup = Open();
        ASSERT_NE(popup, nullptr);
        const int index = int(recent.size()) - 1;
        EXPECT_EQ(popup->ItemColor(CColorGridPopup::itRecent, index), fresh);
        EXPECT_FALSE(popup->ItemRect(CColorGridPopup::itRecent, index).isEmpty());
        EXPECT_GE(popup->SelectedItem(), 0);
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    const std::vector<std::uint32_t> kept = recent;
    CNotices notices(*picker);
    CColorGridPopup *popup = Open();
    ASSERT_NE(popup, nullptr);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                      popup->ItemRect(CColorGridPopup::itCustom).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->GetBkColor(), fresh);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{Note("close", fresh), Note("ok", fresh),
                                                      Note("change", fresh)}))
        << "the current colour committed again";
    EXPECT_EQ(recent, kept);
}

TEST_F(ColorPicker, NoColourShowsTheWindowColourWithoutTextOrTheButtonFaceWithTheDefaultText)
{
    picker->SetDefaultText(QStringLiteral("Automatic"));
    picker->SetBkColor(noColor);
    struct Row
    {
        bool noTransparent;
        QPalette::ColorRole fill;
        bool text;
    };
    for (const Row row : {Row{true, QPalette::Base, false}, Row{false, QPalette::Button, true}}) {
        picker->SetNoTransparent(row.noTransparent);
        const QImage face = picker->grab().toImage();
        const QColor fill = picker->palette().color(row.fill);
        const QRect inner(6, face.height() / 2 - 5, face.width() / 2, 10);
        int other = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                other += QColor(face.pixel(x, y)) != fill;
        EXPECT_EQ(QColor(face.pixel(4, 4)), fill) << row.noTransparent;
        if (row.text) {
            EXPECT_GT(other, 5) << "the default text drawn";
        } else {
            EXPECT_EQ(other, 0) << "no text";
        }
    }
    // The popup offers "no colour" only without the flag.
    for (const bool no : {true, false}) {
        picker->SetNoTransparent(no);
        CColorGridPopup *popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ItemRect(CColorGridPopup::itDefault).isEmpty(), no);
        EXPECT_TRUE(popup->ItemRect(CColorGridPopup::itFillEffects).isEmpty());
        if (!no) {
            CNotices notices(*picker);
            picker->SetBkColor(0x00112233u);
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                              popup->ItemRect(CColorGridPopup::itDefault).center());
            QCoreApplication::processEvents();
            EXPECT_EQ(picker->GetBkColor(), noColor);
            EXPECT_TRUE(notices.seen.empty()) << "the owner reads the picker";
            EXPECT_FALSE(picker->isActive());
        } else {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
    }
}

TEST(RecentCustomColors, AColourIsKeptOnceAndANinthPushesOutTheOldest)
{
    struct Row
    {
        std::vector<std::uint32_t> added;
        std::vector<std::uint32_t> kept;
    };
    const Row rows[] = {
        {{1, 2, 1}, {1, 2}},
        {{5, 5, 5}, {5}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 3, 4, 5, 6, 7, 8, 9}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 3, 9, 10}, {3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Row &row : rows) {
        CRecentCustomColors colours;
        for (const std::uint32_t colour : row.added)
            colours.Add(colour);
        EXPECT_EQ(colours.Colors(), row.kept);
    }
}

TEST(ColorPickerExchange, TheExchangeMovesTheColourOfTheSelectionMode)
{
    struct Row
    {
        unsigned mode;
        std::uint32_t loaded;
    };
    for (const Row row : {Row{1, 0x00102030u}, Row{2, 0x00405060u}, Row{0, noColor}}) {
        CColorPicker picker;
        picker.SetSelectionMode(row.mode);
        const std::uint32_t otherBefore = row.mode == 1 ? picker.GetBkColor() : picker.GetTextColor();
        std::uint32_t value = row.loaded;
        DDX_ColorPicker(false, picker, value);
        EXPECT_EQ(row.mode == 1 ? picker.GetTextColor() : picker.GetBkColor(), row.loaded);
        EXPECT_EQ(row.mode == 1 ? picker.GetBkColor() : picker.GetTextColor(), otherBefore);
        std::uint32_t saved = 0;
        DDX_ColorPicker(true, picker, saved);
        EXPECT_EQ(saved, row.loaded);
    }
}

} // namespace kvx::test::ColorPickerTest
