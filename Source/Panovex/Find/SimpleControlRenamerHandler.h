#pragma once
// nsFind::Utils::SimpleControlRenamerHandler: when its property reaches the trigger value,
// gives a dialog's control (found by its object name) a text from the string table, unless it
// shows that text already. A button whose caption depends on a value gets one renamer per
// value; leaving a value does nothing, so the caption is that of the last matching value. At
// its creation it acts when the current value is the trigger. Once the dialog is gone, or
// without such a control, it does nothing.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ControlText.h"
#include "Panovex/Find/FindTexts.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>

namespace nsFind::Utils {

template <typename T> class SimpleControlRenamerHandler final : public BaseTrigger<T>
{
public:
    SimpleControlRenamerHandler(T trigger, QWidget *dialog, QString controlName,
                                std::uint32_t textId, nsProp::Property<T> *property)
        : BaseTrigger<T>(std::move(trigger), property)
        , m_dialog(dialog)
        , m_controlName(std::move(controlName))
        , m_text(FindTexts::Text(textId))
    {
        OnChanging(this->Trigger(), this->CurrentValue());
    }

    bool OnChanging(const T &, const T &newValue) override
    {
        if (!(newValue == this->Trigger()) || !m_dialog)
            return true;
        if (auto *control = m_dialog->findChild<QWidget *>(m_controlName))
            SetControlText(control, m_text);
        return true;
    }

private:
    QPointer<QWidget> m_dialog;
    QString m_controlName;
    QString m_text;
};

} // namespace nsFind::Utils
