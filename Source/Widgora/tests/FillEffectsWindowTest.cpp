// Fill Effects in a real window on an X server, over a fill of a real project, worked with the
// mouse: on the Gradient page two colours, the second picked from its colour popup, and the
// diagonal style; on the Texture page a shipped texture clicked in the list; on the Picture
// page a picture file chosen with "Select Picture..." in the open dialog. Each time the sample
// shows what the page made (compared with the chart's own painting of it), and OK gives the
// picture back. Runs only on the xcb platform (ctest's WidgoraFillEffectsWindow runs it under
// a virtual X server).

#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "FieldDefsProject.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Registry/AppProfile.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Backgrounds/GradientPage.h"
#include "Widgora/Backgrounds/ImageListBox.h"
#include "Widgora/Backgrounds/PicturePage.h"
#include "Widgora/Backgrounds/TexturePage.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kvx::test::FillEffectsWindowTest {

using nmZTUI::Popup::CColorGridPopup;

class FillEffectsWindow : public FieldDefsProject
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform";
            GTEST_SKIP() << "needs real windows (ctest -R WidgoraFillEffectsWindow)";
        }
        FieldDefsProject::SetUp();
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"), QStringLiteral("Zentrel Tests"));
        former = setFileDialogFactory(&factory);
        folder = QDir(zt::test::makeTempFolder("fillwindow"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(220, 120, 20));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        ASSERT_TRUE(zt::test::writeFile(folder.filePath("Orange.png"), bytes));
    }
    void TearDown() override
    {
        if (former || IsSkipped())
            setFileDialogFactory(former);
        zt::platform::setProfileRegistryKey({}, {});
        FieldDefsProject::TearDown();
    }
    static void Click(QWidget *widget, QPoint at)
    {
        QTest::mouseMove(widget, at);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(60);
    }
    static void ClickControl(QWidget &page, int id)
    {
        auto *control = page.findChild<QWidget *>(QString::number(id));
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(control->isVisible()) << id;
        Click(control, qobject_cast<QRadioButton *>(control) ? QPoint(7, control->height() / 2)
                                                             : control->rect().center());
    }
    static void ClickTab(CBackgroundSheet &sheet, int index)
    {
        auto *tabs = sheet.findChild<QTabBar *>();
        ASSERT_NE(tabs, nullptr);
        Click(tabs, tabs->tabRect(index).center());
        ASSERT_EQ(sheet.ActiveBkPage(), sheet.BkPage(index));
    }
    /// The sample on the screen against the chart's painting of the sheet's value.
    static void ExpectSample(CBackgroundSheet &sheet, const char *what)
    {
        QTest::qWait(100);
        QWidget *sample = sheet.SamplePanel()->Sample();
        const QImage shown = sample->grab().toImage();
        QImage expected(shown.size(), shown.format());
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            const QRect inner = expected.rect().adjusted(2, 2, -2, -2);
            painter.setClipRect(inner);
            sheet.ActiveBkPage()->drawSample(painter, inner);
        }
        const QRect inside = shown.rect().adjusted(3, 3, -3, -3);
        const zt::test::ImageDifference difference =
            zt::test::compareImages(shown.copy(inside), expected.copy(inside));
        EXPECT_LT(difference.share(), 0.01) << what;
        const QColor middle = shown.pixelColor(shown.rect().center());
        EXPECT_NE(middle, sample->palette().color(QPalette::Window)) << what << ": not blank";
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
    CZTFileDialogFactory factory;
    IFileDialogFactory *former = nullptr;
    QDir folder;
};

TEST_F(FillEffectsWindow, AGradientATextureAndAPictureEachShowInTheSample)
{
    CBackground value;
    value.SetType(bkSimple);
    value.m_color = 0x000000FFu;
    CProjectServices *engine = ProjectOf(static_cast<XObj *>(project.Get()));
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->Pictures().GetPicture0(&value.m_picture));
    const QString file = folder.filePath("Orange.png");
    CBackground gradient;
    CBackground texture;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *open = dynamic_cast<COpenPictureDialog *>(&dialog)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(open));
            QLineEdit *name = open->FileNameBox()->lineEdit();
            name->setFocus();
            QTest::keyClicks(name, file);
            QTest::keyClick(name, Qt::Key_Return);
            QTest::qWait(100);
            if (open->isVisible())
                open->reject();
            return;
        }
        auto &sheet = dynamic_cast<CBackgroundSheet &>(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        QTest::qWait(100);
        // Gradient: two colours, the second from its popup, diagonal up.
        auto &page = *sheet.BkPage(0);
        ClickControl(page, CGradientPage::idTwoColors);
        ClickControl(page, CGradientPage::idDiagonalUp);
        ClickControl(page, CGradientPage::idColor2);
        auto *second = page.findChild<CColorPicker *>(QString::number(CGradientPage::idColor2));
        CColorGridPopup *grid = nullptr;
        for (int i = 0; i < 50 && !(grid = second->OpenPopup()); ++i)
            QTest::qWait(20);
        EXPECT_NE(grid, nullptr);
        if (grid) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(grid));
            Click(grid, grid->ItemRect(CColorGridPopup::itColor, 5).center());
        }
        gradient = sheet.getBB();
        ExpectSample(sheet, "gradient");
        // Texture: a shipped texture clicked.
        ClickTab(sheet, 1);
        auto *textures = dynamic_cast<CTexturePage *>(sheet.BkPage(1));
        CImageListBox *list = textures->list();
        const int wood = list->findExact(
            QDir::toNativeSeparators(CTexturePage::texturesFolder() + "/Wood.png"));
        EXPECT_GE(wood, 0);
        if (wood >= 0) {
            list->scrollToItem(list->item(wood));
            Click(list->viewport(), list->visualItemRect(list->item(wood)).center());
        }
        texture = sheet.getBB();
        ExpectSample(sheet, "texture");
        // Picture: a file chosen with "Select Picture...".
        ClickTab(sheet, 2);
        ClickControl(*sheet.BkPage(2), CPicturePage::idSelect);
        EXPECT_EQ(sheet.getBB().m_type, bkPicture);
        ExpectSample(sheet, "picture");
        auto *ok = sheet.findChild<QPushButton *>(QString::number(CBackgroundSheet::kOkId));
        if (ok && ok->isVisible())
            Click(ok, ok->rect().center());
        if (sheet.isVisible())
            sheet.accept();
    });
    ASSERT_EQ(CBackgroundSheet::doStaticModal(value, nullptr, 1, false), 1);
    EXPECT_EQ(gradient.m_type, bkGradient);
    EXPECT_EQ(gradient.m_gradientStyle, 512);
    EXPECT_EQ(gradient.m_gradientFlags, CBackground::gradientDouble);
    EXPECT_NE(gradient.m_secondColor & 0xFFFFFFu, gradient.m_color & 0xFFFFFFu);
    EXPECT_EQ(texture.m_type, bkTexture);
    ASSERT_TRUE(texture.m_picture);
    EXPECT_EQ(texture.m_picture->GetSourceKind(), 3) << "a shipped texture is embedded";
    EXPECT_EQ(value.m_type, bkPicture);
    ASSERT_TRUE(value.m_picture);
    EXPECT_EQ(value.m_picture->GetSourceKind(), 3) << "Open copies the picture into the chart";
}

} // namespace kvx::test::FillEffectsWindowTest
