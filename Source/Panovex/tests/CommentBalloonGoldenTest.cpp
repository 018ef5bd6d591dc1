// The comment balloon's golden picture measured against the rules the balloon is drawn by
// (BalloonGeometry.h), so that the picture the renderer is compared with is checked by
// something other than the renderer that once drew it.

#include "BalloonGeometry.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::CommentBalloonGoldenTest {

TEST(CommentBalloonGolden, TheGoldenPictureHasTheBalloonsBodyShadowAndPointer)
{
    const QImage golden(QStringLiteral(ZT_TEST_DATA_DIR "/goldens/comment-tooltip.png"));
    ASSERT_FALSE(golden.isNull());
    std::string faults;
    for (const std::string &fault : balloonFaults(golden))
        faults += fault + "; ";
    EXPECT_EQ(faults, std::string());
}

TEST(CommentBalloonGolden, TheMeasureFindsAMovedShadowAPointerLeftOutAndAWhiteBody)
{
    QImage golden(QStringLiteral(ZT_TEST_DATA_DIR "/goldens/comment-tooltip.png"));
    ASSERT_FALSE(golden.isNull());
    golden = golden.convertToFormat(QImage::Format_RGB32);
    const int w = golden.width() - 2;
    const int h = golden.height() - 2;
    struct Row
    {
        const char *name;
        QPoint at;
        QColor colour;
    } const rows[] = {
        {"a shadow pixel left white", QPoint(w + 1, h / 2), Qt::white},
        {"a shadow reaching above its offset", QPoint(w, 1), Qt::black},
        {"the pointer's line broken", QPoint(5, 5), Qt::white},
        {"the pointer's triangle broken", QPoint(0, 9), Qt::white},
        {"a white body", QPoint(w - 3, h - 3), Qt::white},
        {"a body of another yellow", QPoint(w - 3, h - 3), QColor(0xFF, 0xFF, 0xC0)},
    };
    for (const Row &row : rows) {
        QImage changed = golden;
        changed.setPixelColor(row.at, row.colour);
        EXPECT_FALSE(balloonFaults(changed).empty()) << row.name;
    }
}

} // namespace kvx::test::CommentBalloonGoldenTest
