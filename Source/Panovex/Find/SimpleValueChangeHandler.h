#pragma once
// nsFind::Utils::SimpleValueChangeHandler: keeps a dialog member equal to its property: when
// the member differs from the new value, the member takes it and, while the dialog exists, the
// dialog shows its members again (UpdateData(false)). A change the dialog made itself finds the
// member equal already and leaves the controls (the caret of an edit box stays). At its
// creation the member takes the current value. The member lives in the dialog: once the
// dialog is gone the handler touches neither.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/DataExchange.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

template <typename C, typename T> class SimpleValueChangeHandler final : public BaseDelegate<T>
{
public:
    SimpleValueChangeHandler(QWidget *dialog, C *member, nsProp::Property<T> *property)
        : BaseDelegate<T>(property)
        , m_dialog(dialog)
        , m_exchange(dynamic_cast<IDataExchange *>(dialog))
        , m_member(member)
        , m_hadDialog(dialog != nullptr)
    {
        if (nsProp::Property<T> *watched = this->GetProperty())
            OnChanging(watched->Value(), watched->Value());
    }

    bool OnChanging(const T &, const T &newValue) override
    {
        if (!m_member || (m_hadDialog && !m_dialog) || *m_member == static_cast<C>(newValue))
            return true;
        *m_member = static_cast<C>(newValue);
        if (m_dialog && m_exchange)
            m_exchange->UpdateData(false);
        return true;
    }

private:
    QPointer<QWidget> m_dialog;
    IDataExchange *m_exchange;
    C *m_member;
    bool m_hadDialog;
};

} // namespace nsFind::Utils
