// The directory bar's display-mode picker: its face (the window colour, the display-mode icon
// one pixel in from the left, no caption) against a picture made of the icon itself, and a
// click that opens the parent's menu when the parent offers one and completes the pick as
// accepted either way.

#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/ISubjectMenuPicker.h"
#include "Common/TestSupport/ImageCompare.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::DsplModePickerTest {

/// The picker with the rectangle its face was drawn in.
class CSeenPicker final : public CDsplModePicker
{
public:
    using CDsplModePicker::CDsplModePicker;
    QRect sampleRect;

protected:
    void drawSample(QPainter &painter, const QRect &rect) override
    {
        sampleRect = rect;
        CDsplModePicker::drawSample(painter, rect);
    }
};

/// A parent that opens a subject menu, recording what the picker had told by then.
class CMenuParent final : public QWidget, public ISubjectMenuPicker
{
public:
    void ShowMenu() override { events.push_back("menu"); }
    std::vector<std::string> events;
};

TEST(DsplModePicker, TheFaceIsTheIconOnTheWindowColourWithoutCaption)
{
    QWidget window;
    CSeenPicker picker(&window);
    picker.setWindowTitle(QStringLiteral("Entire Chart"));
    picker.setGeometry(0, 0, 90, 24);
    window.resize(100, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage face = picker.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect inner = picker.sampleRect;
    ASSERT_GE(inner.height(), CDsplModePicker::kIconSize);
    ASSERT_GT(inner.width(), 2 * CDsplModePicker::kIconSize);

    const QImage icon(QStringLiteral(":/res/Panovex/ICON/12818"));
    ASSERT_FALSE(icon.isNull()) << "the module has the display-mode icon";
    QImage expected(inner.size(), QImage::Format_ARGB32);
    expected.fill(picker.palette().color(QPalette::Base));
    {
        QPainter painter(&expected);
        painter.drawImage(QRect(1, 0, 16, 16), icon);
    }
    const zt::test::ImageDifference difference =
        zt::test::compareImages(face.copy(inner), expected);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LE(difference.share(), 0.002) << difference.differing << " pixels differ";
}

TEST(DsplModePicker, AClickOpensTheParentsMenuWhenItHasOneAndCompletesThePick)
{
    struct Case
    {
        bool menuParent;
        std::vector<std::string> expected;
        const char *why;
    };
    const Case cases[] = {
        {true, {"menu", "close", "ok", "change"}, "the bar opens its menu, then the pick ends"},
        {false, {"close", "ok", "change"}, "no bar: no menu, the pick still ends"},
    };
    for (const Case &c : cases) {
        CMenuParent bar;
        QWidget plain;
        QWidget &parent = c.menuParent ? static_cast<QWidget &>(bar) : plain;
        parent.resize(100, 30);
        CDsplModePicker picker(&parent);
        picker.setGeometry(0, 0, 60, 22);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent)) << c.why;
        std::vector<std::string> &events = bar.events;
        std::vector<std::uintptr_t> values;
        QObject::connect(&picker, &CXBasePicker::pickerClose, &picker,
                         [&](std::uintptr_t, int) { events.push_back("close"); });
        QObject::connect(&picker, &CXBasePicker::selEndOk, &picker, [&](std::uintptr_t v, int) {
            events.push_back("ok");
            values.push_back(v);
        });
        QObject::connect(&picker, &CXBasePicker::selChange, &picker,
                         [&](std::uintptr_t, int) { events.push_back("change"); });
        QObject::connect(&picker, &CXBasePicker::selEndCancel, &picker,
                         [&](std::uintptr_t, int) { events.push_back("cancel"); });
        QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.rect().center());
        EXPECT_EQ(events, c.expected) << c.why;
        EXPECT_EQ(values, std::vector<std::uintptr_t>{0}) << c.why;
        EXPECT_FALSE(picker.isActive()) << c.why;
    }
}

} // namespace kvx::test::DsplModePickerTest
