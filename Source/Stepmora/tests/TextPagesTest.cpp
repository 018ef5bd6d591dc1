// The Font and Alignment pages of the format sheet as a user meets them, offscreen, over the
// text looks of a designed chart's boxes (the generator's designed form) gathered as the
// catalogue gathers a selection's: where the sheet puts them; a face, style, size, colour and
// alignment chosen with the mouse and keys reaching the list's sink in one apply; undetermined
// attributes left alone; sizes that are refused; word wrap and its limit; the sample.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "OrgFields.h"
#include "DesignedSheetChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Pages/XAlgnPg.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/PropSheetBehavior.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kvx::test::TextPagesTest {

using nmZTUI::Popup::CColorGridPopup;
using zt::test::RecordingPrompter;

/// The sink of the edited list: the text look of each apply.
class CTextSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        ++applies;
        auto *text = dynamic_cast<CTextStyle *>(list->Find(xpTextStyle));
        last = text ? std::optional<CTextStyle>(*text) : std::nullopt;
        return true;
    }
    int applies = 0;
    std::optional<CTextStyle> last;
};

class TextPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        nmFormatSheets::SetLastActivePropPage(-1);
    }
    void TearDown() override
    {
        list.Clear();
        chart.Release();
    }
    /// The looks of kind `Prop` of the first two designed boxes, limited to `members`, merged
    /// into the list as the catalogue merges a selection's.
    template <class Prop, class Style> void Gather(std::int32_t members = Style::AllMembers)
    {
        for (std::size_t i = 0; i < 2; ++i) {
            auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(generator->Boxes()[i]));
            ASSERT_NE(proped, nullptr);
            XPropAuto<Prop> look(members);
            ASSERT_TRUE(proped->GetProp(true, &look));
            look.m_members &= members;
            look.SetApplicableMembers(Style::AllMembers);
            XPtr<XProperty> copy;
            ASSERT_TRUE(look.Duplicate(&copy) && copy);
            list.AddProperty(copy.Get());
        }
    }
    /// The text looks the name fields of the first two designed boxes show, limited to
    /// `members`, merged as the catalogue merges the selected fields'.
    void GatherText(std::int32_t members = CTextStyle::AllMembers)
    {
        const int name = int(generator->Fields().Fields()[COrgFields::designedNameField]->GetId());
        for (std::size_t i = 0; i < 2; ++i) {
            XPtr<XObj> object;
            ASSERT_TRUE(generator->Boxes()[i]->FindField(name, &object));
            auto *field = dynamic_cast<XChField *>(object.Get());
            ASSERT_NE(field, nullptr);
            XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
            ASSERT_TRUE(field->GetTextStyle(look, true));
            look.m_members &= members;
            look.SetApplicableMembers(CTextStyle::AllMembers);
            XPtr<XProperty> copy;
            ASSERT_TRUE(look.Duplicate(&copy) && copy);
            list.AddProperty(copy.Get());
        }
    }
    /// The general sheet over the list, worked by `drive`; the entry point's answer.
    int Run(const std::function<void(CXNewPropSheet &)> &drive, CPropSheetBehavior *behavior = nullptr)
    {
        prompter.OnModal([&drive](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            drive(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        return nmFormatSheets::DoXPropSheetModal(&list, nullptr, CXTxtStgPg::kPgType, 0, behavior);
    }
    template <class Page> static Page *Show(CXNewPropSheet &sheet, unsigned type)
    {
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            if (sheet.FormatPage(i)->getPgType() == type) {
                sheet.SetActivePage(sheet.FormatPage(i));
                QCoreApplication::processEvents();
                return dynamic_cast<Page *>(sheet.FormatPage(i));
            }
        return nullptr;
    }
    static std::vector<unsigned> Types(const CXNewPropSheet &sheet)
    {
        std::vector<unsigned> types;
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            types.push_back(sheet.FormatPage(i)->getPgType());
        return types;
    }
    /// Chooses the item `text` of `combo` from its list with the mouse (a drop-down list with
    /// the keys: Home, then Down).
    static void Choose(QComboBox *combo, const QString &text)
    {
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(row, 0) << text.toStdString();
        if (!combo->isEditable()) {
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
            for (int i = 0; i < row; ++i)
                QTest::keyClick(combo, Qt::Key_Down);
            QCoreApplication::processEvents();
            return;
        }
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        view->scrollTo(view->model()->index(row, 0));
        QCoreApplication::processEvents();
        const QRect item = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QCoreApplication::processEvents();
        if (combo->view()->isVisible())
            combo->hidePopup();
    }
    /// Types `text` over the edit of `combo`.
    static void Type(QComboBox *combo, const QString &text)
    {
        ASSERT_NE(combo, nullptr);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QCoreApplication::processEvents();
    }
    static void Click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    /// Clicks the cell `cell` of the colour picker's popup; its colour.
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
    static void Ok(CXNewPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// The sample the page paints, as a picture.
    static QImage Sample(CXBasePropPage &page)
    {
        QImage image(120, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.drawSample(painter, QRect(4, 4, 112, 52));
        return image;
    }
    static bool Blank(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    RecordingPrompter prompter;
    CDesignedSheetChart chart;
    XPtr<CProject> &project = chart.project;
    std::unique_ptr<COrgGenerator> &generator = chart.generator;
    CTextSink sink;
    CStdPropList list{&sink};
};

TEST_F(TextPages, TheFontAndAlignmentPagesFollowTheTextLookWhereTheSheetKindAllowsThem)
{
    Gather<CBoxStyleProp, CBoxStyle>();
    GatherText();
    CPropSheetBehavior noAlignment;
    noAlignment.AddElementToHiddensList(CXAlgnPg::kTemplateId);
    struct SCase
    {
        const char *what;
        bool boxSheet, lineSheet;
        CPropSheetBehavior *behavior;
        std::vector<unsigned> types;
    };
    const SCase cases[] = {
        {"the general sheet: box, font, alignment", false, false, nullptr, {1, 9, 10}},
        {"the box sheet: no text pages", true, false, nullptr, {1}},
        {"the line sheet: no text pages", false, true, nullptr, {}},
        {"the alignment hidden by the behaviour", false, false, &noAlignment, {1, 9}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CXNewPropSheet sheet(QStringLiteral("Properties"), &list, nullptr);
        sheet.SetBoxSheet(c.boxSheet);
        sheet.SetLineSheet(c.lineSheet);
        sheet.SetBehavior(c.behavior);
        sheet.BuildPages(0);
        EXPECT_EQ(Types(sheet), c.types);
        if (c.types.size() == 3) {
            auto *text = dynamic_cast<CXTxtStgPg *>(sheet.FormatPage(1));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->linkedAlignment(), sheet.FormatPage(2));
            EXPECT_EQ(sheet.FormatPage(2)->getXPropId(), int(xpTextStyle));
        }
    }
}

TEST_F(TextPages, AFaceStyleSizeColourAndAlignmentChosenReachTheSinkInOneApply)
{
    GatherText();
    std::uint32_t colour = 0;
    QString face;
    const int result = Run([&](CXNewPropSheet &sheet) {
        auto *page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
        ASSERT_NE(page, nullptr);
        QComboBox *faces = page->Combo(CXTxtStgPg::idFace);
        ASSERT_GT(faces->count(), 0) << "the installed faces are listed";
        face = faces->itemText(faces->count() - 1);
        Choose(faces, face);
        Choose(page->Combo(CXTxtStgPg::idStyle), QStringLiteral("Bold Italic"));
        Choose(page->Combo(CXTxtStgPg::idSize), QStringLiteral("20"));
        colour = PickColour(page->ColorPicker(), 5);
        Click(page->Check(CXTxtStgPg::idUnderline));
        EXPECT_TRUE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
        auto *alignment = Show<CXAlgnPg>(sheet, CXAlgnPg::kPgType);
        ASSERT_NE(alignment, nullptr);
        QTest::mouseClick(alignment->Button(CXAlgnPg::idRight), Qt::LeftButton);
        QTest::mouseClick(alignment->Button(CXAlgnPg::idBottom), Qt::LeftButton);
        EXPECT_TRUE(alignment->Button(CXAlgnPg::idRight)->isChecked());
        EXPECT_FALSE(alignment->Button(CXAlgnPg::idLeft)->isChecked());
        EXPECT_EQ(sink.applies, 0) << "nothing before OK";
        Ok(sheet);
    });
    EXPECT_EQ(result, nmFormatSheets::kOk);
    ASSERT_EQ(sink.applies, 1);
    ASSERT_TRUE(sink.last);
    const CTextStyle &text = *sink.last;
    for (std::int32_t bit : {CTextStyle::mFaceName, CTextStyle::mWeight, CTextStyle::mItalic,
                             CTextStyle::mHeight, CTextStyle::mColor, CTextStyle::mUnderline,
                             CTextStyle::mAlignment})
        EXPECT_TRUE(text.m_members & bit) << std::hex << bit;
    EXPECT_EQ(text.FaceName(), face.left(31));
    EXPECT_EQ(text.m_font.lfWeight, 700);
    EXPECT_EQ(text.m_font.lfItalic, 1);
    EXPECT_EQ(text.m_font.lfHeight, 20);
    EXPECT_EQ(text.m_color, colour);
    EXPECT_EQ(text.m_font.lfUnderline, 1);
    EXPECT_EQ(text.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignRight);
    EXPECT_EQ(text.m_alignment & CTextStyle::alignVertMask, CTextStyle::alignBottom);
}

TEST_F(TextPages, UndeterminedAttributesShowEmptyAndStayAbsentUntilTheUserGivesThem)
{
    // The boxes disagree on colour, italic, strike-out and alignment: the catalogue leaves
    // them out.
    GatherText(CTextStyle::AllMembers &
               ~(CTextStyle::mColor | CTextStyle::mItalic | CTextStyle::mStrikeOut |
                 CTextStyle::mAlignment | CTextStyle::mWordWrap));
    Run([&](CXNewPropSheet &sheet) {
        auto *page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Combo(CXTxtStgPg::idStyle)->currentText(), QString()) << "weight without italic";
        // The boxes' face shows when it is installed; a face not installed shows empty, so
        // that it stays as it is.
        QComboBox *faces = page->Combo(CXTxtStgPg::idFace);
        const QString face = page->WorkingStyle().FaceName();
        const bool listed = faces->findText(face, Qt::MatchStartsWith) >= 0;
        EXPECT_EQ(faces->currentText().isEmpty(), !listed) << face.toStdString();
        EXPECT_EQ(page->Check(CXTxtStgPg::idStrikeOut)->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(page->IsSampleDrawable()) << "no colour, no italic: no sample";
        EXPECT_TRUE(Blank(Sample(*page)));
        auto *alignment = Show<CXAlgnPg>(sheet, CXAlgnPg::kPgType);
        ASSERT_NE(alignment, nullptr);
        for (int id : {CXAlgnPg::idLeft, CXAlgnPg::idCenter, CXAlgnPg::idRight, CXAlgnPg::idTop,
                       CXAlgnPg::idMiddle, CXAlgnPg::idBottom})
            EXPECT_FALSE(alignment->Button(id)->isChecked()) << id;
        EXPECT_EQ(alignment->WordWrap()->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(alignment->Limit()->isEnabled());
        // Left pressed: the vertical row shows its value from the byte too.
        QTest::mouseClick(alignment->Button(CXAlgnPg::idLeft), Qt::LeftButton);
        EXPECT_TRUE(alignment->Button(CXAlgnPg::idLeft)->isChecked());
        EXPECT_TRUE(alignment->Button(CXAlgnPg::idTop)->isChecked());
        page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
        Choose(page->Combo(CXTxtStgPg::idSize), QStringLiteral("9"));
        Ok(sheet);
    });
    ASSERT_EQ(sink.applies, 1) << "an alignment change applies through the font page";
    ASSERT_TRUE(sink.last);
    EXPECT_FALSE(sink.last->m_members & (CTextStyle::mColor | CTextStyle::mItalic |
                                         CTextStyle::mStrikeOut | CTextStyle::mWordWrap));
    EXPECT_TRUE(sink.last->m_members & CTextStyle::mAlignment);
    EXPECT_EQ(sink.last->m_alignment, CTextStyle::alignLeft | CTextStyle::alignTop);
    EXPECT_EQ(sink.last->m_font.lfHeight, 9);
}

TEST_F(TextPages, ASizeTypedTakesEffectAtOnceAndASizeOutOfRangeKeepsThePageUnapplied)
{
    GatherText();
    struct SCase
    {
        const char *typed;
        bool refused;
        const char *message;
    };
    const SCase cases[] = {
        {"10", false, ""},
        {"1639", true, "The number must be between 1 and 1638."},
        {"big", true, "This is not a valid measurement."},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.typed);
        sink.applies = 0;
        const std::size_t prompts = prompter.Prompts().size();
        bool stillOpen = false;
        Run([&](CXNewPropSheet &sheet) {
            auto *page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
            ASSERT_NE(page, nullptr);
            Type(page->Combo(CXTxtStgPg::idSize), QString::fromLatin1(c.typed));
            if (!c.refused) {
                EXPECT_EQ(page->WorkingStyle().m_font.lfHeight, 10) << "taken as typed";
            }
            Ok(sheet);
            stillOpen = sheet.isVisible();
        });
        EXPECT_EQ(stillOpen, c.refused);
        EXPECT_EQ(sink.applies, c.refused ? 0 : 1);
        if (c.refused) {
            ASSERT_EQ(prompter.Prompts().size(), prompts + 1);
            EXPECT_EQ(prompter.Prompts().back().text, QString::fromLatin1(c.message));
        } else {
            ASSERT_TRUE(sink.last);
            EXPECT_EQ(sink.last->m_font.lfHeight, 10);
        }
    }
}

TEST_F(TextPages, AFaceOrStyleNotListedIsRefusedWhenLeavingThePage)
{
    GatherText();
    const struct
    {
        int combo;
        const char *typed;
        const char *message;
    } cases[] = {
        {CXTxtStgPg::idFace, "No Such Face Zz", "Invalid font name."},
        {CXTxtStgPg::idStyle, "Heavy", "Invalid font style."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        sink.applies = 0;
        Run([&](CXNewPropSheet &sheet) {
            auto *page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
            ASSERT_NE(page, nullptr);
            Type(page->Combo(c.combo), QString::fromLatin1(c.typed));
            Ok(sheet);
            EXPECT_TRUE(sheet.isVisible()) << "the page keeps the user";
            ASSERT_FALSE(prompter.Prompts().empty());
            EXPECT_EQ(prompter.Prompts().back().text, QString::fromLatin1(c.message));
            // The face typed is absent from the working copy until a listed one is chosen.
            if (c.combo == CXTxtStgPg::idFace) {
                EXPECT_FALSE(page->WorkingStyle().m_members & CTextStyle::mFaceName);
            }
        });
        EXPECT_EQ(sink.applies, 0);
    }
}

TEST_F(TextPages, WordWrapStoresTheLimitChosenAndUncheckingStoresNone)
{
    GatherText();
    // Box fields: the sheet offers the limit of lines.
    prompter.OnModal([this](QDialog &dialog) {
        auto &sheet = dynamic_cast<CXNewPropSheet &>(dialog);
        auto *page = Show<CXAlgnPg>(sheet, CXAlgnPg::kPgType);
        ASSERT_NE(page, nullptr);
        CTextStyle &style = dynamic_cast<CXTxtStgPg *>(sheet.FormatPage(0))->WorkingStyle();
        if (page->WordWrap()->checkState() != Qt::Unchecked) {
            Click(page->WordWrap()); // from checked (or undetermined) to unchecked
            if (page->WordWrap()->checkState() != Qt::Unchecked)
                Click(page->WordWrap());
        }
        EXPECT_EQ(style.m_wordWrap, 0);
        EXPECT_FALSE(page->Limit()->isEnabled());
        Click(page->WordWrap());
        EXPECT_EQ(page->WordWrap()->checkState(), Qt::Checked);
        EXPECT_TRUE(page->Limit()->isEnabled());
        Choose(page->Limit(), QStringLiteral("3 Lines"));
        EXPECT_EQ(style.m_wordWrap, 3);
        Click(page->WordWrap());
        EXPECT_EQ(style.m_wordWrap, 0);
        Click(page->WordWrap());
        EXPECT_EQ(style.m_wordWrap, 3) << "the list's item again";
        Ok(sheet);
    });
    nmFormatSheets::DoXPropSheetModal(&list, nullptr, 0, 0, nullptr, true);
    ASSERT_TRUE(sink.last);
    EXPECT_TRUE(sink.last->m_members & CTextStyle::mWordWrap);
    EXPECT_EQ(sink.last->m_wordWrap, 3);
}

TEST_F(TextPages, WithoutBoxFieldsOrInATreeFontSheetTheLimitOrWordWrapIsGreyed)
{
    GatherText();
    struct SCase
    {
        const char *caption;
        bool limit;
        bool wrapEnabled;
    };
    const SCase cases[] = {
        {"Properties", false, true},
        {"Tree Font Properties", true, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.caption);
        CXNewPropSheet sheet(QString::fromLatin1(c.caption), &list, nullptr);
        sheet.SetLineLimitAllowed(c.limit);
        sheet.BuildPages(CXAlgnPg::kPgType);
        prompter.OnModal([&](QDialog &) {
            auto *page = dynamic_cast<CXAlgnPg *>(sheet.ActiveFormatPage());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->WordWrap()->isEnabled(), c.wrapEnabled);
            if (c.wrapEnabled && page->WordWrap()->checkState() != Qt::Checked)
                Click(page->WordWrap());
            if (c.wrapEnabled && page->WordWrap()->checkState() != Qt::Checked)
                Click(page->WordWrap());
            EXPECT_FALSE(page->Limit()->isEnabled()) << "no limit for texts other than fields";
            sheet.reject();
        });
        zt::platform::prompter().RunModal(&sheet);
    }
}

TEST_F(TextPages, TheSampleShowsTheTextOnlyWhenTheLookIsDetermined)
{
    GatherText();
    CXNewPropSheet sheet(QStringLiteral("Properties"), &list, nullptr);
    sheet.BuildPages(0);
    auto *page = dynamic_cast<CXTxtStgPg *>(sheet.FormatPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsSampleDrawable());
    EXPECT_FALSE(Blank(Sample(*page))) << "\"AaBbCc\" in the boxes' look";
    // A stored negative size is shown as its size.
    XPtr<CTextStyleProp> negative(new CTextStyleProp);
    static_cast<CTextStyle &>(*negative) = *dynamic_cast<CTextStyle *>(list.Find(xpTextStyle));
    negative->m_font.lfHeight = -12;
    negative->SetApplicableMembers(CTextStyle::AllMembers);
    prompter.OnModal([&](QDialog &) {
        page->setTextProperty(negative.Get());
        EXPECT_EQ(page->Combo(CXTxtStgPg::idSize)->currentText(), QStringLiteral("12"));
        sheet.reject();
    });
    zt::platform::prompter().RunModal(&sheet);
}

} // namespace kvx::test::TextPagesTest
