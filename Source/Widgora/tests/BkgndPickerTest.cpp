// The background picker and its "Fill Effects" sheet as a dialog's owner meets them: a colour
// picked makes the background solid and tells closed and committed with 0; "Transparent"
// leaves no fill; "Fill Effects..." opens the sheet over the picker's background, its sample
// painting it, with the picker's show flags and its align-to-box request; OK gives the value
// back (a colour's picture word and size cleared at opening) and commits, Cancel keeps the
// caller's value and tells nothing; the colour exchange of no colour makes a solid value.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Pickers/BkgndPicker.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/tests/PickerSupport.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::BkgndPickerTest {

using nmZTUI::Popup::CColorGridPopup;

/// The notices a picker sent, in order ("close:0", "ok:0", ...), its selection changes
/// not heard.
class CNotices : public test::CPickerNotices
{
public:
    explicit CNotices(CXBasePicker &picker)
        : CPickerNotices(picker, false)
    {}
};

class BkgndPicker : public ::testing::Test
{
protected:
    void Make(bool alignToBox)
    {
        window.resize(260, 80);
        picker = new CMyBkgndPicker(alignToBox, &window);
        picker->setGeometry(10, 10, 160, 26);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    CColorGridPopup *Open()
    {
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, 13));
        QCoreApplication::processEvents();
        return picker->OpenPopup();
    }
    void Click(CColorGridPopup *popup, CColorGridPopup::EItem item, int index = 0)
    {
        const QRect rect = popup->ItemRect(item, index);
        ASSERT_FALSE(rect.isEmpty()) << item;
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
    }
    static CBackground Solid(std::uint32_t colour)
    {
        CBackground background;
        background.m_type = bkSimple;
        background.m_color = colour;
        return background;
    }

    QWidget window;
    CMyBkgndPicker *picker = nullptr;
};

TEST_F(BkgndPicker, AColourMakesTheBackgroundSolidAndTransparentLeavesNone)
{
    Make(false);
    CBackground start;
    start.SetType(bkGradient);
    start.m_secondColor = 0x00334455u;
    DDX_BkgndPicker(false, *picker, start);
    {
        CNotices notices(*picker);
        CColorGridPopup *popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->ItemRect(CColorGridPopup::itFillEffects).isEmpty());
        const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, 4);
        Click(popup, CColorGridPopup::itColor, 4);
        CBackground saved;
        DDX_BkgndPicker(true, *picker, saved);
        EXPECT_EQ(saved.m_type, bkSimple);
        EXPECT_EQ(saved.m_color, colour);
        EXPECT_EQ(saved.m_secondColor, 0x00334455u) << "the other fields stay";
        EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:0", "ok:0"}));
        // The face paints the colour.
        const QImage face = picker->grab().toImage();
        EXPECT_EQ(QColor(face.pixel(8, face.height() / 2)), nmZTUI::Popup::qColorOf(colour));
    }
    CNotices notices(*picker);
    CColorGridPopup *popup = Open();
    ASSERT_NE(popup, nullptr);
    Click(popup, CColorGridPopup::itDefault);
    EXPECT_EQ(picker->getBoxBkgnd().m_type, bkTransparent);
    EXPECT_EQ(picker->getBoxBkgnd().m_color, noColor);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:0", "ok:0"}));

    // The colour exchange of no colour: a solid value of that colour, not no fill.
    std::uint32_t none = noColor;
    DDX_ColorPicker(false, *picker, none);
    EXPECT_EQ(picker->getBoxBkgnd().m_type, bkSimple);
    EXPECT_EQ(picker->getBoxBkgnd().m_color, noColor);
}

TEST_F(BkgndPicker, FillEffectsShowsTheValueInItsSampleOkGivesItBackCancelKeepsTheCallers)
{
    struct Row
    {
        bool alignToBox;
        int showFlags;
        bool accept;
        std::int32_t type;
        bool wordKept;
    };
    const Row rows[] = {
        {true, 2, true, bkSimple, false},
        {false, 1, false, bkSimple, true},
        {false, 0, true, bkTexture, true},
    };
    for (const Row &row : rows) {
        window.hide();
        delete picker;
        Make(row.alignToBox);
        picker->setShowFlags(row.showFlags);
        CBackground start = Solid(0x0000A0F0u);
        if (row.type == bkTexture) {
            start.SetType(bkTexture);
            start.m_color = 0x0000A0F0u;
        }
        start.m_fitting = CBackground::textureFitting;
        start.m_sizeX = 0.5;
        picker->setBoxBkgnd(start);
        zt::test::RecordingPrompter prompter;
        QColor sampled;
        bool alignSeen = false;
        int flagsSeen = -1;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CBackgroundSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            QCoreApplication::processEvents();
            alignSeen = sheet->getBkAlignment() == 1;
            flagsSeen = sheet->getFlags();
            ASSERT_NE(sheet->SamplePanel(), nullptr);
            QWidget *sample = sheet->SamplePanel()->Sample();
            ASSERT_FALSE(sample->size().isEmpty());
            EXPECT_EQ(sample->width(), sample->height()) << "kept square";
            const QImage painted = sample->grab().toImage();
            sampled = QColor(painted.pixel(painted.width() / 2, painted.height() / 2));
            if (row.accept)
                dialog.accept();
            else
                dialog.reject();
        });
        CNotices notices(*picker);
        CColorGridPopup *popup = Open();
        ASSERT_NE(popup, nullptr);
        Click(popup, CColorGridPopup::itFillEffects);
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_EQ(alignSeen, row.alignToBox);
        EXPECT_EQ(flagsSeen, row.showFlags);
        if (row.type == bkSimple) {
            EXPECT_EQ(sampled, nmZTUI::Popup::qColorOf(0x0000A0F0u)) << "the sample paints the value";
        }
        const CBackground &now = picker->getBoxBkgnd();
        EXPECT_EQ(now.m_type, row.type);
        EXPECT_EQ(now.m_color, 0x0000A0F0u);
        EXPECT_EQ(now.m_fitting == CBackground::textureFitting, row.wordKept);
        EXPECT_EQ(now.m_sizeX == 0.5, row.wordKept);
        const std::vector<std::string> told =
            row.accept ? std::vector<std::string>{"close:0", "ok:0"} : std::vector<std::string>{};
        EXPECT_EQ(notices.seen, told) << "a cancelled sheet tells nothing";
        EXPECT_FALSE(picker->isActive());
    }
}

} // namespace kvx::test::BkgndPickerTest
