#pragma once
// A list box of a dialog driven as a user drives it: an item chosen by the arrow keys, and the
// texts the box offers.

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

namespace kvx::test::combokeys {

/// Chooses the first item whose text is `text` by the arrow keys; the box must be enabled.
inline void choose(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    ASSERT_TRUE(box->isEnabled()) << text.toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

/// The texts `box` offers, in its order.
inline QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace kvx::test::combokeys
