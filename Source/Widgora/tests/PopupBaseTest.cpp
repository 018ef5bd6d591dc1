// The popup window base as a gallery built on it meets the keyboard and the screen: any Alt
// key closes it through DisposePopup; only the arrows, Escape, Space and Return reach the
// gallery, a letter does nothing; a proposed rectangle is moved into the work area (left by
// what sticks out on the right, to the left edge when too wide, above the control when it
// sticks out at the bottom), keeping its size.

#include "Widgora/Popups/PopupBase.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PopupBaseTest {

/// A gallery that records the keys that reach it and its closings.
class CRecordingGallery final : public CPopupBase
{
public:
    void DisposePopup() override
    {
        ++disposed;
        hide();
    }
    std::vector<int> reached;
    int disposed = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override { reached.push_back(event->key()); }
};

TEST(PopupBase, OnlyTheNavigationKeysReachTheGalleryAndAltClosesIt)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool reaches;
        bool closes;
    };
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, true, false},
        {Qt::Key_Up, Qt::NoModifier, true, false},
        {Qt::Key_Left, Qt::NoModifier, true, false},
        {Qt::Key_Right, Qt::NoModifier, true, false},
        {Qt::Key_Escape, Qt::NoModifier, true, false},
        {Qt::Key_Space, Qt::NoModifier, true, false},
        {Qt::Key_Return, Qt::NoModifier, true, false},
        {Qt::Key_A, Qt::NoModifier, false, false},
        {Qt::Key_Tab, Qt::NoModifier, false, false},
        {Qt::Key_F4, Qt::NoModifier, false, false},
        {Qt::Key_Alt, Qt::NoModifier, false, true},
        {Qt::Key_Down, Qt::AltModifier, false, true},
        {Qt::Key_X, Qt::AltModifier, false, true},
    };
    for (const Case &k : cases) {
        CRecordingGallery gallery;
        EXPECT_TRUE(gallery.GetAuxRect().isEmpty());
        EXPECT_TRUE(gallery.windowFlags() & Qt::Popup);
        gallery.resize(80, 60);
        gallery.show();
        QTest::keyClick(&gallery, Qt::Key(k.key), k.modifiers);
        EXPECT_EQ(!gallery.reached.empty(), k.reaches) << k.key;
        if (k.reaches && !gallery.reached.empty()) {
            EXPECT_EQ(gallery.reached.front(), k.key);
        }
        EXPECT_EQ(gallery.disposed, k.closes ? 1 : 0) << k.key;
        EXPECT_EQ(gallery.isVisible(), !k.closes) << k.key;
    }
}

TEST(PopupBase, AProposedRectangleIsMovedIntoTheWorkAreaKeepingItsSize)
{
    const QRect work(0, 0, 1000, 700);
    struct Case
    {
        const char *what;
        QRect proposed;
        QPoint endsAt;
    };
    const Case cases[] = {
        {"inside", QRect(100, 100, 200, 150), QPoint(100, 100)},
        {"50 past the right edge", QRect(850, 100, 200, 150), QPoint(800, 100)},
        {"too wide and past the right", QRect(200, 100, 1200, 150), QPoint(0, 100)},
        {"10 below the bottom", QRect(100, 560, 200, 150), QPoint(100, 560 - 150 - 16)},
        {"a short one 10 below", QRect(100, 600, 200, 110), QPoint(100, 600 - 126)},
        {"a tall one, above the area after", QRect(100, 10, 200, 700), QPoint(100, -706)},
    };
    for (const Case &k : cases) {
        QRect rect = k.proposed;
        CPopupBase::ClipWindowRect(rect, work);
        EXPECT_EQ(rect.topLeft(), k.endsAt) << k.what;
        EXPECT_EQ(rect.size(), k.proposed.size()) << k.what;
    }
}

} // namespace kvx::test::PopupBaseTest
