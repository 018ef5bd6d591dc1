#pragma once
// nsFind::Utils::AdvExpressionValueDisabler: a criteria row's contents can be typed only for a
// comparison that takes contents (not is empty, is not empty, is hidden or an exclusion) in a
// row that is used. It applies itself at its creation; nothing once the edit box is gone.

#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/BaseDelegate.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

class AdvExpressionValueDisabler final : public BaseDelegate<ECondition>
{
public:
    AdvExpressionValueDisabler(nsProp::Property<ECondition> *condition, CAdvFindExpression *row,
                               QWidget *contents)
        : BaseDelegate<ECondition>(condition)
        , m_row(row)
        , m_contents(contents)
    {
        if (condition)
            OnChanging(condition->Value(), condition->Value());
    }

    bool OnChanging(const ECondition &, const ECondition &newValue) override
    {
        if (m_contents && m_row)
            m_contents->setEnabled((newValue < eCondIsEmpty || newValue > eCondCountExcluded) &&
                                   m_row->Operation.Value() != eAdvNotUsed);
        return true;
    }

private:
    CAdvFindExpression *m_row;
    QPointer<QWidget> m_contents;
};

} // namespace nsFind::Utils
