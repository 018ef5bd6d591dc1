// Each test of the program starts with no key held: a key pressed with a modifier through QTest
// (Ctrl+Z, say) leaves the modifier held for the application, as a hand that never let go of
// Ctrl would, and a later test's command would take it for Ctrl held.

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class CKeysLetGo final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
            QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        QWidget hand;
        for (Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta})
            QTest::keyRelease(&hand, key, Qt::NoModifier);
    }
};

const bool keysLetGo = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CKeysLetGo);
    return true;
}();

} // namespace
} // namespace kvx::test
