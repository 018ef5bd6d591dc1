#include "Panovex/ValueEntry/DblEdValidator.h"

#include "Panovex/ValueEntry/DblEd.h"

namespace kvx {

CDblEdValidator::CDblEdValidator(const CDblEd &edit, QObject *parent)
    : QValidator(parent)
    , m_edit(edit)
{}

CDblEdValidator::~CDblEdValidator() = default;

QValidator::State CDblEdValidator::validate(QString &input, int &) const
{
    return m_standingAside || m_edit.IsAllowedText(input) ? Acceptable : Invalid;
}

bool CDblEdValidator::SetStandingAside(bool aside)
{
    const bool former = m_standingAside;
    m_standingAside = aside;
    return former;
}

} // namespace kvx
