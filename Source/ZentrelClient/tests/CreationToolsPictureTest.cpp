// The picture tool as a user meets it: picking it asks for a picture at once; a file of
// known size is placed at its size in the middle of the visible part of the chart, a large
// one no further up or left than the page's corner, in one step "Insert picture", and the
// select tool returns; a picture from the Internet served after a delay arrives while the
// window goes on painting; one answered 404, and a file that is no picture, insert nothing and
// the user is told why. The wait for a download is limited: past its limit it ends, the
// download cancelled, with the window painting all along.

#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "CreationToolsSupport.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/Registry/AppProfile.h"
#include "Tessarin/Chart/ChartFinder.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::CreationToolsPictureTest {

using namespace creation;
using namespace modelchanges;

QByteArray pictureBytes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(200, 90, 20));
    picture.setDotsPerMeterX(3780); // 96 dots an inch
    picture.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

/// Counts the paintings of a widget.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget *widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class CreationToolsPicture : public ::testing::Test, public CCreationFixture
{
protected:
    CreationToolsPicture()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&factory);
    }
    ~CreationToolsPicture() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    void SetUp() override { ASSERT_TRUE(Ready()); }
    /// The dialog answered with `source`: a file opened, or an address opened as a link.
    void AnswerWith(const QString &source, bool link)
    {
        prompter.OnModal([source, link, this](QDialog &dialog) {
            auto &pictures = dynamic_cast<COpenPictureDialog &>(dialog);
            pictures.FileNameBox()->lineEdit()->setText(source);
            sendCommand(&pictures, link ? nmCommand::kPictureOpenLink : nmCommand::kPictureOpen);
            if (pictures.isVisible()) { // the dialog refused it: the user gives up
                refused = true;
                pictures.reject();
            }
        });
    }
    /// Picks the picture tool; whether a picture was inserted.
    bool PickPicture()
    {
        void *before = org.Model().GetLastFloatingObject();
        EXPECT_TRUE(runViewCommand(*view, nmCommand::kInsertPicture));
        QApplication::processEvents();
        QApplication::processEvents();
        return org.Model().GetLastFloatingObject() != before && lastDrawing(org.Model());
    }
    /// The rectangle the new picture is drawn in, chart units.
    CDRect DrawnRect()
    {
        CZTElement *shown = CChartFinder(*CControllerChart::Elements(view.get()))
                                .Find(static_cast<XObj *>(lastDrawing(org.Model())), false);
        return shown ? shown->GetDrawRect() : CDRect();
    }
    CDPoint VisibleMiddle()
    {
        const QPoint middle = view->viewport()->rect().center();
        CDPoint at(middle.x(), middle.y());
        view->DPtoABS(at);
        return at;
    }
    bool Told(const QString &part)
    {
        for (const auto &prompt : prompter.Prompts())
            if (prompt.text.contains(part))
                return true;
        return false;
    }

    zt::test::RecordingPrompter prompter;
    CZTFileDialogFactory factory;
    bool refused = false;

private:
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(CreationToolsPicture, AFileOfKnownSizeIsPlacedAtItsSizeInTheMiddleOfTheView)
{
    const QDir folder(zt::test::makeTempFolder("pictures"));
    const QString file = folder.filePath(QStringLiteral("crest.png"));
    ASSERT_TRUE(zt::test::writeFile(file, pictureBytes(96, 48))); // 1 by 0.5 inches
    AnswerWith(file, false);
    const CDPoint middle = VisibleMiddle();
    CDrawing *drawing = nullptr;
    ExpectOneStepBackAndForth(org, QStringLiteral("Insert picture"), [&] {
        const bool made = PickPicture();
        drawing = lastDrawing(org.Model());
        EXPECT_EQ(Tool(), CT_SELECT) << "the select tool returns";
        const CDRect drawn = DrawnRect();
        EXPECT_NEAR(drawn.Width(), 1.0, 0.05);
        EXPECT_NEAR(drawn.Height(), 0.5, 0.05);
        EXPECT_NEAR((drawn.left + drawn.right) / 2, middle.x, 0.05);
        EXPECT_NEAR((drawn.top + drawn.bottom) / 2, middle.y, 0.05);
        return made;
    });
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Type(), CDrawing::typePicture);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(prompter.Prompts().empty()) << "nothing to tell";
}

TEST_F(CreationToolsPicture, ALargePictureStaysOnThePage)
{
    const QDir folder(zt::test::makeTempFolder("pictures"));
    const QString file = folder.filePath(QStringLiteral("mural.png"));
    ASSERT_TRUE(zt::test::writeFile(file, pictureBytes(2400, 1200))); // 25 by 12.5 inches
    AnswerWith(file, false);
    const CDPoint middle = VisibleMiddle();
    ASSERT_LT(middle.y, 12.5 / 2) << "centred, it would stand above the page";
    ASSERT_TRUE(PickPicture());
    const CDRect drawn = DrawnRect();
    EXPECT_NEAR(drawn.top, 0.0, 0.05) << "moved down to the page's edge";
    EXPECT_NEAR(drawn.left, std::max(0.0, middle.x - 25.0 / 2), 0.05)
        << "centred across, never left of the page's edge";
    EXPECT_NEAR(drawn.Width(), 25.0, 0.1);
}

TEST_F(CreationToolsPicture, AFileThatIsNoPictureInsertsNothingAndSaysWhy)
{
    const QDir folder(zt::test::makeTempFolder("pictures"));
    const QString file = folder.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(zt::test::writeFile(file, QByteArray("this is no picture at all")));
    AnswerWith(file, false);
    const long steps = Steps();
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    EXPECT_FALSE(PickPicture());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_EQ(ChangedBetween(before, CProjectRecording::Take(*org.project)), "");
    EXPECT_TRUE(Told(QStringLiteral("broken.png"))) << "the user is told which file failed";
    EXPECT_EQ(Tool(), CT_SELECT);
}

TEST_F(CreationToolsPicture, APictureServedAfterADelayArrivesWhileTheWindowPaints)
{
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/crest.png"), {200, pictureBytes(96, 96), true});
    AnswerWith(server.url(QStringLiteral("/crest.png")), true);
    CPaintCounter paints(view->viewport());
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [this] { view->viewport()->update(); });
    repaint.start(20);
    int paintsWhileHeld = -1;
    QTimer::singleShot(400, [&] {
        paintsWhileHeld = paints.count;
        server.release();
    });
    ASSERT_TRUE(PickPicture());
    EXPECT_GT(paintsWhileHeld, 2) << "the window painted while the picture was on its way";
    EXPECT_FALSE(refused);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert picture"));
    const CDRect drawn = DrawnRect();
    EXPECT_NEAR(drawn.Width(), 1.0, 0.05) << "the downloaded picture's own size";
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(CreationToolsPicture, APictureAnswered404InsertsNothingAndSaysSo)
{
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/gone.png"), {404, QByteArray("not here"), false});
    AnswerWith(server.url(QStringLiteral("/gone.png")), true);
    const long steps = Steps();
    EXPECT_FALSE(PickPicture());
    EXPECT_TRUE(refused) << "the picture did not come";
    EXPECT_FALSE(prompter.Prompts().empty()) << "the user is told";
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_EQ(Tool(), CT_SELECT);
}

TEST(CreationToolsDownloadWait, AWaitPastItsLimitEndsTheDownloadAndTheWindowPaintsMeanwhile)
{
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/slow.png"), {200, pictureBytes(16, 16), true});
    zt::IZtImgMgr *manager = zt::g_fnCreateImgMgr(nullptr, 5, true);
    ASSERT_NE(manager, nullptr);
    zt::IZtImage *image = manager->getUrlImage(server.url(QStringLiteral("/slow.png")), true);
    ASSERT_NE(image, nullptr);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(g_fnWaitForImgDownloadingWithin(image, 300)) << "held past the limit";
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GT(ticks, 5) << "the calling thread went on with its events";
    EXPECT_NE(image->getState(), zt::eStateDownloading) << "the download was ended";
    server.release();
    manager->release();
}

} // namespace kvx::test::CreationToolsPictureTest
