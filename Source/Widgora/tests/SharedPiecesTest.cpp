// The library's small shared pieces as their users meet them: the preview pad paints its
// callback's preview in the square of the pad (centred in a wide pad, at the top of a tall one)
// inside its sunken border, and only the border without a callback; the e-mail password prompt
// gives what was typed after OK (nothing typed: an empty text) and cancels on Escape; the
// monitor work area is the screen's available area.

#include "Widgora/Misc/MonitorWorkRect.h"
#include "Widgora/Misc/PreviewPad.h"
#include "Widgora/Misc/PwdDlg.h"
#include "Widgora/Misc/XPreviewCB.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::SharedPiecesTest {

/// A callback that fills what it is given and keeps the rectangles.
class CRecordingPreview final : public IXPreviewCB
{
public:
    void drawPreview(QPainter &painter, const QRect &rect) override
    {
        rects.push_back(rect);
        painter.fillRect(rect, Qt::red);
    }
    std::vector<QRect> rects;
};

/// The pad painted into a white picture of its size.
QImage painted(CPreviewPad &pad)
{
    QImage image(pad.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    pad.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(PreviewPad, ThePreviewFillsTheSquareOfThePadInsideItsBorder)
{
    struct Case
    {
        QSize size;
        bool border;
        QRect given;
    };
    const Case cases[] = {
        {{100, 60}, false, QRect(QPoint(20, 0), QPoint(79, 59))},  // x 20 to 80
        {{60, 100}, false, QRect(QPoint(0, 0), QPoint(59, 59))},   // y 0 to 60
        {{50, 50}, false, QRect(0, 0, 50, 50)},                    // the whole pad
        {{100, 60}, true, QRect(QPoint(22, 2), QPoint(77, 57))},   // 2 pixels less each side
    };
    for (const Case &k : cases) {
        CPreviewPad pad;
        CRecordingPreview preview;
        pad.resize(k.size);
        pad.setBorder(k.border);
        pad.setPreviewCallBack(&preview);
        EXPECT_TRUE(pad.needSquare());
        const QImage image = painted(pad);
        ASSERT_EQ(preview.rects.size(), 1u);
        EXPECT_EQ(preview.rects[0], k.given) << k.size.width() << "x" << k.size.height();
        EXPECT_EQ(image.pixelColor(k.given.center()), QColor(Qt::red));
        if (k.given.left() > 0) {
            EXPECT_EQ(image.pixelColor(k.given.left() - 3, k.given.center().y()), QColor(Qt::white))
                << "nothing left of the square";
        }
    }
}

TEST(PreviewPad, WithoutACallbackThePadPaintsOnlyItsBorder)
{
    CPreviewPad pad;
    pad.resize(100, 60);
    ASSERT_EQ(pad.getPreviewCallback(), nullptr);
    const QImage image = painted(pad);
    EXPECT_NE(image.pixelColor(20, 30), QColor(Qt::white)) << "the border's left edge";
    EXPECT_NE(image.pixelColor(50, 0), QColor(Qt::white)) << "the border's top edge";
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::white)) << "inside, nothing";
    EXPECT_EQ(image.pixelColor(5, 30), QColor(Qt::white)) << "outside the square, nothing";

    pad.setBorder(false);
    const QImage bare = painted(pad);
    EXPECT_EQ(bare.pixelColor(20, 30), QColor(Qt::white)) << "no border asked";
}

TEST(PwdDlg, OkGivesWhatWasTypedAndEscapeCancels)
{
    struct Case
    {
        const char *typed;
        bool ok;
        int result;
        const char *password;
    };
    const Case cases[] = {
        {"", true, QDialog::Accepted, ""},
        {"s3cret", true, QDialog::Accepted, "s3cret"},
        {"s3cret", false, QDialog::Rejected, ""},
    };
    for (const Case &k : cases) {
        CPwdDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter E-mail Password"));
        EXPECT_EQ(dialog.GetHelpID(), 192);
        EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dialog.OkButton()->isDefault());
        EXPECT_EQ(dialog.findChildren<QPushButton *>().size(), 1) << "no Cancel button";
        dialog.show();
        QTest::keyClicks(dialog.PasswordEdit(), QString::fromLatin1(k.typed));
        if (k.ok)
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << k.typed;
        EXPECT_EQ(dialog.result(), k.result) << k.typed;
        QString password = QStringLiteral("unset");
        dialog.GetPassword(password);
        EXPECT_EQ(password, QString::fromLatin1(k.password)) << k.typed;
    }
}

TEST(MonitorWorkRect, ThePointsAndTheWidgetsMonitorGiveTheScreensAvailableArea)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QRect work = primary->availableGeometry();
    EXPECT_EQ(GetMonitorWorkRect(work.center()), work);
    EXPECT_EQ(GetMonitorWorkRect(work.bottomRight() + QPoint(5000, 5000)), work)
        << "the nearest monitor";
    QWidget widget;
    widget.setGeometry(work.left() + 10, work.top() + 10, 50, 40);
    widget.show();
    EXPECT_EQ(GetMonitorWorkRect(&widget), work);
    EXPECT_EQ(GetMonitorWorkRect(static_cast<const QWidget *>(nullptr)), work) << "the primary's";
}

} // namespace kvx::test::SharedPiecesTest
