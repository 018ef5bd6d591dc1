#pragma once
// The pickers' tests: the notices a picker sends its owner, heard from a picker's making to
// the end of the case, in order, as "close:value", "ok:value", "cancel:value" and
// "change:value"; and the window of the value-list pickers, a picker's list opened with the
// mouse and a row of it clicked.

#include "Panovex/Controls/XBasePicker.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test {

class CPickerNotices
{
public:
    /// Hears `picker`'s notices; its selection changes too unless `changes` is false.
    explicit CPickerNotices(CXBasePicker &picker, bool changes = true)
    {
        m_links = {
            QObject::connect(&picker, &CXBasePicker::pickerClose,
                             [this](std::uintptr_t v, int) { add("close", v); }),
            QObject::connect(&picker, &CXBasePicker::selEndOk,
                             [this](std::uintptr_t v, int) { add("ok", v); }),
            QObject::connect(&picker, &CXBasePicker::selEndCancel,
                             [this](std::uintptr_t v, int) { add("cancel", v); }),
        };
        if (changes)
            m_links.push_back(QObject::connect(&picker, &CXBasePicker::selChange,
                                               [this](std::uintptr_t v, int) { add("change", v); }));
    }
    ~CPickerNotices()
    {
        for (const QMetaObject::Connection &link : m_links)
            QObject::disconnect(link);
    }
    CPickerNotices(const CPickerNotices &) = delete;
    CPickerNotices &operator=(const CPickerNotices &) = delete;

    std::vector<std::string> seen;

private:
    void add(const char *what, std::uintptr_t value)
    {
        seen.push_back(std::string(what) + ":" + std::to_string(value));
    }
    std::vector<QMetaObject::Connection> m_links;
};

/// The window of a case's value-list pickers, shown once the case has made them in it.
class CValueListPickersFixture : public ::testing::Test
{
protected:
    using CValueListPopup = nmZTUI::Popup::CValueListPopup;

    void ShowWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    /// `picker` clicked: the list it opened (null when none).
    template <class Picker> CValueListPopup *Open(Picker *picker)
    {
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
        QCoreApplication::processEvents();
        return picker->OpenPopup();
    }
    void ClickRow(CValueListPopup *popup, int row)
    {
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->RowRect(row).center());
        QCoreApplication::processEvents();
    }

    QWidget window;
};

} // namespace kvx::test
