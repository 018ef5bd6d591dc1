// The composite profile's format sheet, offscreen, as Profile Settings' composite page opens
// it: one page, the box page with "Show profile name" and "Font..."; Font is enabled only
// while the names are shown, also right after the page opens; toggling the option twice
// leaves it as it was but the page dirty; the names' font is changed through its own sheet
// and comes back with the box look and the profile style on OK; a font sheet cancelled changes
// nothing; a list without a sink gives a sheet without pages.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Stepmora/Pages/XProfileFmtPg.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kvx::test::ProfileFormatPageTest {

using zt::test::RecordingPrompter;

class CLooksSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        ++applied;
        auto *box = dynamic_cast<CBoxStyle *>(list->Find(xpBoxStyle));
        auto *text = dynamic_cast<CTextStyle *>(list->Find(xpTextStyle));
        auto *style = dynamic_cast<CProfileStyle *>(list->Find(xpProfileStyle));
        boxes = box ? std::optional<CBoxStyle>(*box) : std::nullopt;
        texts = text ? std::optional<CTextStyle>(*text) : std::nullopt;
        styles = style ? std::optional<CProfileStyle>(*style) : std::nullopt;
        return true;
    }
    int applied = 0;
    std::optional<CBoxStyle> boxes;
    std::optional<CTextStyle> texts;
    std::optional<CProfileStyle> styles;
};

class ProfileFormatPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
        box.m_borderStyle = 2;
        box.m_borderColor = 0x808080;
        list.StoreDuplicateOf(&box);
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        const QString face = QStringLiteral("Sans");
        for (int i = 0; i < face.size(); ++i)
            text.m_font.lfFaceName[i] = char16_t(face.at(i).unicode());
        text.m_font.lfHeight = 10;
        text.m_font.lfWeight = 400;
        list.StoreDuplicateOf(&text);
        XPropAuto<CProfileStyleProp> style(CProfileStyle::mShowName);
        list.StoreDuplicateOf(&style);
    }
    void TearDown() override { list.Clear(); }

    /// The sheet opened over the list; `drive` gets its page (none when it has none).
    int Run(CStdPropList &over, const std::function<void(CXNewPropSheet &, CXProfileFmtPg *)> &drive)
    {
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            seen = true;
            caption = sheet->windowTitle();
            pages = sheet->FormatPageCount();
            drive(*sheet, dynamic_cast<CXProfileFmtPg *>(sheet->ActiveFormatPage()));
            if (sheet->isVisible())
                sheet->reject();
        });
        const int result = nmFormatSheets::DoXProfileProperties(&over, nullptr);
        EXPECT_TRUE(seen);
        return result;
    }
    /// The font sheet the page's Font opens: underline on, then OK (or Cancel).
    void UnderlineInFontSheet(bool ok)
    {
        prompter.OnModal([this, ok](QDialog &dialog) {
            fontCaption = dialog.windowTitle();
            [&] {
                auto *fonts = dynamic_cast<CXNewPropSheet *>(&dialog);
                ASSERT_NE(fonts, nullptr);
                CXTxtStgPg *font = nullptr;
                for (int i = 0; i < fonts->FormatPageCount() && !font; ++i)
                    font = dynamic_cast<CXTxtStgPg *>(fonts->FormatPage(i));
                ASSERT_NE(font, nullptr);
                fonts->SetActivePage(font);
                QCoreApplication::processEvents();
                for (int id : {int(CXTxtStgPg::idFace), int(CXTxtStgPg::idStyle)})
                    if (QComboBox *combo = font->Combo(id);
                        combo && combo->count() > 0 && combo->findText(combo->currentText()) < 0)
                        combo->setCurrentIndex(0);
                QCheckBox *underline = font->Check(CXTxtStgPg::idUnderline);
                ASSERT_NE(underline, nullptr);
                QTest::mouseClick(underline, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(8, underline->height() / 2));
                QTest::mouseClick(fonts->Control(ok ? CXNewPropSheet::kOkId
                                                    : CXNewPropSheet::kCancelId),
                                  Qt::LeftButton);
                QCoreApplication::processEvents();
            }();
            if (dialog.isVisible())
                dialog.reject();
        });
    }
    static void Click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }

    RecordingPrompter prompter;
    CLooksSink sink;
    CStdPropList list{&sink};
    QString caption;
    QString fontCaption;
    int pages = -1;
};

TEST_F(ProfileFormatPage, ShowingNamesEnablesFontAndTheNamesFontComesBackWithTheBoxLook)
{
    const int result = Run(list, [&](CXNewPropSheet &sheet, CXProfileFmtPg *page) {
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->ShowNameCheck(), nullptr);
        EXPECT_FALSE(page->ShowNameCheck()->isChecked());
        EXPECT_FALSE(page->FontButton()->isEnabled()) << "names not shown";
        Click(page->ShowNameCheck());
        EXPECT_TRUE(page->ShowsName());
        EXPECT_TRUE(page->FontButton()->isEnabled());
        UnderlineInFontSheet(true);
        Click(page->FontButton());
        EXPECT_NE(page->TextLook().m_font.lfUnderline, 0);
        EXPECT_TRUE(page->isDirty());
        EXPECT_EQ(sink.applied, 0) << "the font sheet gives the font to the page only";
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(result, nmFormatSheets::kOk);
    EXPECT_EQ(caption, QStringLiteral("Composite Profile Format"));
    EXPECT_EQ(fontCaption, QStringLiteral("Profile Name Font"));
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(sink.applied, 1);
    ASSERT_TRUE(sink.boxes && sink.texts && sink.styles);
    EXPECT_EQ(sink.boxes->m_borderStyle, 2);
    EXPECT_NE(sink.texts->m_font.lfUnderline, 0);
    EXPECT_NE(sink.styles->m_options & poShowName, 0);
    EXPECT_NE(sink.styles->m_members & CProfileStyle::mShowName, 0);
}

TEST_F(ProfileFormatPage, TheOptionToggledTwiceIsAsBeforeAndAFontSheetCancelledChangesNothing)
{
    Run(list, [&](CXNewPropSheet &sheet, CXProfileFmtPg *page) {
        ASSERT_NE(page, nullptr);
        Click(page->ShowNameCheck());
        Click(page->ShowNameCheck());
        EXPECT_FALSE(page->ShowsName());
        EXPECT_TRUE(page->isDirty());
        Click(page->ShowNameCheck());
        UnderlineInFontSheet(false);
        Click(page->FontButton());
        EXPECT_EQ(page->TextLook().m_font.lfUnderline, 0);
        Click(page->ShowNameCheck());
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    ASSERT_EQ(sink.applied, 1);
    ASSERT_TRUE(sink.texts && sink.styles);
    EXPECT_EQ(sink.texts->m_font.lfUnderline, 0);
    EXPECT_EQ(sink.styles->m_options & poShowName, 0);
}

TEST_F(ProfileFormatPage, NamesWithoutAFontOfTheirOwnOpenTheFontSheetAtEightPoints)
{
    // A composite as the engine keeps it before any format: its text look has neither face
    // nor size.
    XPropAuto<CTextStyleProp> empty(CTextStyle::AllMembers);
    list.StoreDuplicateOf(&empty);
    Run(list, [&](CXNewPropSheet &sheet, CXProfileFmtPg *page) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->TextLook().m_font.lfHeight, 8);
        EXPECT_NE(page->TextLook().m_font.lfFaceName[0], 0);
        Click(page->ShowNameCheck());
        UnderlineInFontSheet(true);
        Click(page->FontButton());
        EXPECT_NE(page->TextLook().m_font.lfUnderline, 0) << "the font sheet took its OK";
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    for (const auto &prompt : prompter.Prompts())
        ADD_FAILURE() << "no message: " << prompt.text.toStdString();
    ASSERT_TRUE(sink.texts);
    EXPECT_EQ(sink.texts->m_font.lfHeight, 8);
    EXPECT_NE(sink.texts->m_font.lfUnderline, 0);
}

TEST_F(ProfileFormatPage, AListWithoutASinkGivesASheetWithoutPages)
{
    CStdPropList bare;
    bare.StoreDuplicatesOf(list);
    Run(bare, [](CXNewPropSheet &, CXProfileFmtPg *page) { EXPECT_EQ(page, nullptr); });
    EXPECT_EQ(pages, 0);
    bare.Clear();
}

} // namespace kvx::test::ProfileFormatPageTest
