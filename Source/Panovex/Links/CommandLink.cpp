#include "Panovex/Links/CommandLink.h"

#include <utility>

namespace kvx {

CCommandLink::CCommandLink(QWidget *parent, std::function<void()> run)
    : CPanelLink(parent)
    , m_run(std::move(run))
{}

bool CCommandLink::OnHyperLinkOpen(const QString &, int, bool)
{
    if (m_run)
        m_run();
    return true;
}

} // namespace kvx
