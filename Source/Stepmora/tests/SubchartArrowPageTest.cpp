// The chart sheet's Sub-chart Arrows page, offscreen, over the chart style of a designed
// chart: the arrow kind, colours and label the style holds are shown (no colour shows white
// fill and black border); a label switched on shows the sub-chart's name; a two-part label
// greys the position buttons; a changed fill colour alone goes out as the arrow colours
// alone, to the entire chart; the numbering dialog refuses numbers outside 0 to 9999 and
// keeps its window; a chart style without arrows gives no arrow page.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XProped.h"
#include "DesignedSheetChart.h"
#include "Stepmora/Dialogs/AdvancedDrillDlg.h"
#include "Stepmora/Pages/XSubchartArrowPg.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/ChartSheetEntries.h"
#include "Stepmora/Sheets/XChartPropSheet.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kvx::test::ArrowPageTest {

using nmZTUI::Popup::CColorGridPopup;
using zt::test::RecordingPrompter;

class CStyleSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        scopes.push_back(list->GetFlags() & 0x0f);
        auto *style = dynamic_cast<CChartStyle *>(list->Find(xpChartStyle));
        styles.push_back(style ? std::optional<CChartStyle>(*style) : std::nullopt);
        auto *text = dynamic_cast<CTextStyle *>(list->Find(xpTextStyle));
        texts.push_back(text ? std::optional<CTextStyle>(*text) : std::nullopt);
        return true;
    }
    std::vector<int> scopes;
    std::vector<std::optional<CChartStyle>> styles;
    std::vector<std::optional<CTextStyle>> texts;
};

class ArrowPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        CXChartPropSheet::SetLastActivePage(-1);
    }
    void TearDown() override
    {
        list.Clear();
        chart.Release();
    }
    /// The designed chart's style (its members `members`), changed by `change`, in the list.
    void Stored(std::int32_t members, const std::function<void(CChartStyle &)> &change = {})
    {
        ASSERT_FALSE(chart.generator->Charts().empty());
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(chart.generator->Charts().front()));
        ASSERT_NE(proped, nullptr);
        XPropAuto<CChartStyleProp> style(members);
        ASSERT_TRUE(proped->GetProp(true, &style));
        style.m_members = members;
        if (change)
            change(style);
        list.StoreDuplicateOf(&style);
    }
    /// The sheet opened at the arrow page; `drive` gets it (none when the sheet has none).
    void Run(const std::function<void(CXChartPropSheet &, CXSubchartArrowPg *)> &drive)
    {
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXChartPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            seen = true;
            drive(*sheet, dynamic_cast<CXSubchartArrowPg *>(sheet->ActiveFormatPage()));
            if (sheet->isVisible())
                sheet->reject();
        });
        nmFormatSheets::DoXChartPropSheetModal(&list, nullptr, CXSubchartArrowPg::kPgType, 0,
                                               nullptr);
        EXPECT_TRUE(seen);
    }
    template <class Widget> static Widget *Control(CXSubchartArrowPg &page, int id)
    {
        auto *widget = dynamic_cast<Widget *>(page.Control(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    static void Click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    static void Choose(QComboBox *list, int index)
    {
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isEnabled());
        list->setCurrentIndex(index);
        emit list->activated(index);
        QCoreApplication::processEvents();
    }
    static std::uint32_t PickColour(CColorPicker *picker, int cell)
    {
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, picker->height() / 2));
        QCoreApplication::processEvents();
        CColorGridPopup *popup = picker->OpenPopup();
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return 0;
        const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, cell);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->ItemRect(CColorGridPopup::itColor, cell).center());
        QCoreApplication::processEvents();
        return colour;
    }
    static void Ok(CXChartPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    RecordingPrompter prompter;
    CDesignedSheetChart chart;
    CStyleSink sink;
    CStdPropList list{&sink};
};

constexpr std::int32_t kArrowMembers = 0x74FC;

TEST_F(ArrowPage, TheStoredLookIsShownAndALabelSwitchedOnShowsTheSubChartsName)
{
    struct SCase
    {
        const char *what;
        std::int32_t kind;
        std::uint8_t useBoxColors;
        std::uint32_t fill, border, shownFill, shownBorder;
        std::int32_t label;
        int checkedLabel; ///< the list's index once "Show Label" is on
    };
    const SCase cases[] = {
        {"no colours: white fill, black border; no label", 3, 0, 0xFF000000u, 0xFF000000u,
         0xFFFFFFu, 0, -1, 0},
        {"own colours and the number label", 1, 0, 0x0000FFu, 0x00FF00u, 0x0000FFu, 0x00FF00u,
         1, 1},
        {"box colours: pickers greyed", 4, 1, 0x123456u, 0x654321u, 0x123456u, 0x654321u, 3, 3},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        list.Clear();
        Stored(kArrowMembers, [&](CChartStyle &style) {
            style.m_arrowStyle = c.kind;
            style.m_useBoxColors = c.useBoxColors;
            style.m_arrowFillColor = c.fill;
            style.m_arrowBorderColor = c.border;
            style.m_drillLabelType = c.label;
        });
        Run([&](CXChartPropSheet &sheet, CXSubchartArrowPg *page) {
            ASSERT_NE(page, nullptr) << "the sheet opens at Sub-chart Arrows";
            EXPECT_EQ(sheet.AppliedScope(), CXNewPropSheet::amEverySubChart);
            for (int kind = 0; kind < CXSubchartArrowPg::kKinds; ++kind)
                EXPECT_EQ(Control<QAbstractButton>(*page, CXSubchartArrowPg::kKindIds[std::size_t(kind)])
                              ->isChecked(),
                          kind == c.kind);
            auto *fill = Control<CColorPicker>(*page, CXSubchartArrowPg::idFill);
            auto *border = Control<CColorPicker>(*page, CXSubchartArrowPg::idBorder);
            EXPECT_EQ(fill->GetColor(), c.shownFill);
            EXPECT_EQ(border->GetColor(), c.shownBorder);
            EXPECT_EQ(fill->isEnabled(), c.useBoxColors == 0);
            auto *show = Control<QAbstractButton>(*page, CXSubchartArrowPg::idShowLabel);
            auto *labels = Control<QComboBox>(*page, CXSubchartArrowPg::idLabelList);
            EXPECT_EQ(show->isChecked(), c.label >= 0);
            EXPECT_EQ(labels->isEnabled(), c.label >= 0);
            if (c.label < 0)
                Click(show);
            EXPECT_EQ(labels->currentIndex(), c.checkedLabel);
            EXPECT_EQ(labels->currentText(), labels->itemText(c.checkedLabel));
            EXPECT_TRUE(labels->isEnabled());
        });
    }
    EXPECT_TRUE(sink.styles.empty()) << "Cancel hands nothing over";
}

TEST_F(ArrowPage, ANameAndNumberLabelGreysThePositionsAndGoesOutWithTheLabelAlone)
{
    Stored(kArrowMembers, [](CChartStyle &style) { style.m_drillLabelType = 0; });
    Run([&](CXChartPropSheet &sheet, CXSubchartArrowPg *page) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Control<QComboBox>(*page, CXSubchartArrowPg::idLabelList)->itemText(2),
                  QStringLiteral("Sub-chart Name | Sub-chart #"));
        EXPECT_TRUE(page->Control(CXSubchartArrowPg::idRight)->isEnabled());
        Choose(Control<QComboBox>(*page, CXSubchartArrowPg::idLabelList), 2);
        EXPECT_FALSE(page->Control(CXSubchartArrowPg::idLeft)->isEnabled());
        EXPECT_FALSE(page->Control(CXSubchartArrowPg::idRight)->isEnabled());
        Ok(sheet);
    });
    ASSERT_EQ(sink.styles.size(), 1u);
    ASSERT_TRUE(sink.styles.front().has_value());
    EXPECT_EQ(sink.styles.front()->m_members,
              CChartStyle::mDrillLabelType | CChartStyle::mDrillLabelPlacement);
    EXPECT_EQ(sink.styles.front()->m_drillLabelType, CChartStyle::dltNameThenNumber);
    EXPECT_EQ(sink.scopes.front(), CXNewPropSheet::amEverySubChart);
}

TEST_F(ArrowPage, OnlyAChangedFillColourGoesOutAsTheArrowColoursAlone)
{
    Stored(kArrowMembers, [](CChartStyle &style) {
        style.m_useBoxColors = 0;
        style.m_arrowFillColor = 0xFFFFFFu;
    });
    std::uint32_t picked = 0;
    Run([&](CXChartPropSheet &sheet, CXSubchartArrowPg *page) {
        ASSERT_NE(page, nullptr);
        picked = PickColour(Control<CColorPicker>(*page, CXSubchartArrowPg::idFill), 5);
        EXPECT_TRUE(page->isDirty());
        Ok(sheet);
    });
    ASSERT_NE(picked, 0xFFFFFFu);
    ASSERT_EQ(sink.styles.size(), 1u);
    ASSERT_TRUE(sink.styles.front().has_value());
    EXPECT_EQ(sink.styles.front()->m_members, CChartStyle::mArrowColors);
    EXPECT_EQ(sink.styles.front()->m_arrowFillColor, picked);
    EXPECT_EQ(sink.styles.front()->m_useBoxColors, 0);
    EXPECT_EQ(sink.scopes.front(), CXNewPropSheet::amEverySubChart);
}

TEST_F(ArrowPage, TheNumberingDialogRefusesNumbersOutsideTheRangeAndKeepsItsWindow)
{
    struct SCase
    {
        const char *what;
        const char *base;
        const char *increment;
        bool refused; ///< the message shown, the dialog left open
        bool closes;
    };
    const SCase cases[] = {
        {"base 10000", "10000", "1", true, false},
        {"a negative step", "1", "-1", true, false},
        {"no whole number: nothing happens", "abc", "1", false, false},
        {"base 0 and step 0 are taken", "0", "0", false, true},
        {"the largest numbers", "9999", "9999", false, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CAdvancedDrillDlg dialog(1, 1, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Advanced Sub-chart Arrows"));
        const std::size_t prompts = prompter.Prompts().size();
        bool openAfterOk = false;
        prompter.OnModal([&](QDialog &) {
            dialog.Edit(CAdvancedDrillDlg::idBase)->setText(QString::fromLatin1(c.base));
            dialog.Edit(CAdvancedDrillDlg::idIncrement)->setText(QString::fromLatin1(c.increment));
            dialog.accept();
            openAfterOk = dialog.isVisible();
            if (openAfterOk)
                dialog.reject();
        });
        const int result = zt::platform::prompter().RunModal(&dialog);
        EXPECT_EQ(openAfterOk, !c.closes);
        EXPECT_EQ(result == QDialog::Accepted, c.closes);
        const auto shown = prompter.Prompts();
        ASSERT_EQ(shown.size(), prompts + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(shown.back().text,
                      QStringLiteral("Please enter an integer between 0 and 9999."));
        }
        if (c.closes) {
            EXPECT_EQ(dialog.Base(), QString::fromLatin1(c.base).toInt());
            EXPECT_EQ(dialog.Increment(), QString::fromLatin1(c.increment).toInt());
        }
    }
}

TEST_F(ArrowPage, AdvancedOnThePageSendsTheNumberingAlone)
{
    Stored(kArrowMembers);
    Run([&](CXChartPropSheet &sheet, CXSubchartArrowPg *page) {
        ASSERT_NE(page, nullptr);
        prompter.OnModal([](QDialog &dialog) {
            auto *numbering = dynamic_cast<CAdvancedDrillDlg *>(&dialog);
            ASSERT_NE(numbering, nullptr);
            numbering->Edit(CAdvancedDrillDlg::idBase)->setText(QStringLiteral("100"));
            numbering->Edit(CAdvancedDrillDlg::idIncrement)->setText(QStringLiteral("10"));
            numbering->accept();
        });
        Click(page->Control(CXSubchartArrowPg::idAdvanced));
        EXPECT_TRUE(page->isDirty());
        Ok(sheet);
    });
    ASSERT_EQ(sink.styles.size(), 1u);
    ASSERT_TRUE(sink.styles.front().has_value());
    EXPECT_EQ(sink.styles.front()->m_members, CChartStyle::mNumbering);
    EXPECT_EQ(sink.styles.front()->m_numberBase, 100);
    EXPECT_EQ(sink.styles.front()->m_numberStep, 10);
}

TEST_F(ArrowPage, FontUnderlinesTheLabelThroughItsOwnSheetAndSendsTheTextStyleWithTheArrows)
{
    Stored(kArrowMembers, [](CChartStyle &style) { style.m_drillLabelType = 1; });
    // The chart's own text style: the one the arrow labels are drawn in.
    auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(chart.generator->Charts().front()));
    ASSERT_NE(proped, nullptr);
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    ASSERT_TRUE(proped->GetProp(true, &text));
    text.m_font.lfUnderline = 0;
    list.StoreDuplicateOf(&text);
    QString caption;
    Run([&](CXChartPropSheet &sheet, CXSubchartArrowPg *page) {
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->LabelText(), nullptr) << "the sheet's text style is the label's font";
        prompter.OnModal([&](QDialog &dialog) {
            caption = dialog.windowTitle();
            [&] {
                auto *fonts = dynamic_cast<CXNewPropSheet *>(&dialog);
                ASSERT_NE(fonts, nullptr);
                CXTxtStgPg *font = nullptr;
                for (int i = 0; i < fonts->FormatPageCount() && !font; ++i)
                    font = dynamic_cast<CXTxtStgPg *>(fonts->FormatPage(i));
                ASSERT_NE(font, nullptr) << "the sub-sheet has the font page";
                fonts->SetActivePage(font);
                QCoreApplication::processEvents();
                // Offscreen the chart's face may not be installed: an installed one is shown.
                for (int id : {int(CXTxtStgPg::idFace), int(CXTxtStgPg::idStyle)})
                    if (QComboBox *combo = font->Combo(id);
                        combo && combo->count() > 0 && combo->findText(combo->currentText()) < 0)
                        combo->setCurrentIndex(0);
                // The chart's text style holds no height of its own (0): a size is typed.
                if (QComboBox *size = font->Combo(CXTxtStgPg::idSize); size && size->isEditable())
                    size->setEditText(QStringLiteral("10"));
                QCheckBox *underline = font->Check(CXTxtStgPg::idUnderline);
                ASSERT_NE(underline, nullptr);
                QTest::mouseClick(underline, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(8, underline->height() / 2));
                EXPECT_TRUE(underline->isChecked());
                QTest::mouseClick(fonts->Control(CXNewPropSheet::kOkId), Qt::LeftButton);
                QCoreApplication::processEvents();
            }();
            EXPECT_FALSE(dialog.isVisible()) << "OK closed the font sheet"
                << (prompter.Prompts().empty() ? std::string()
                                               : prompter.Prompts().back().text.toStdString());
            if (dialog.isVisible())
                dialog.reject();
        });
        Click(page->Control(CXSubchartArrowPg::idFont));
        EXPECT_TRUE(page->isDirty());
        EXPECT_TRUE(sink.texts.empty()) << "the sub-sheet gives the font to the page only";
        Ok(sheet);
    });
    EXPECT_EQ(caption, QStringLiteral("Sub-chart Arrow Font Properties"));
    ASSERT_EQ(sink.texts.size(), 1u);
    ASSERT_TRUE(sink.texts.front().has_value());
    EXPECT_NE(sink.texts.front()->m_members & CTextStyle::mUnderline, 0);
    EXPECT_EQ(sink.texts.front()->m_members & ~CXSubchartArrowPg::kTextMembers, 0);
    EXPECT_NE(sink.texts.front()->m_font.lfUnderline, 0);
}

TEST_F(ArrowPage, AStyleWithoutArrowsGivesNoArrowPage)
{
    Stored(kArrowMembers & ~CChartStyle::mArrowStyle & ~0x3000);
    Run([&](CXChartPropSheet &sheet, CXSubchartArrowPg *page) {
        EXPECT_EQ(page, nullptr);
        EXPECT_EQ(sheet.FormatPageCount(), 1) << "the orientation page alone";
    });
}

} // namespace kvx::test::ArrowPageTest
