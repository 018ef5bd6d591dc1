#pragma once
// CCommandLink: a panel's link that runs one of the panel's commands (making a profile, a
// directory...) instead of opening an address.

#include "Panovex/Links/PanelLink.h"

#include <functional>

namespace kvx {

class CCommandLink final : public CPanelLink
{
public:
    CCommandLink(QWidget *parent, std::function<void()> run);
    bool OnHyperLinkOpen(const QString &, int, bool) override;

private:
    std::function<void()> m_run;
};

} // namespace kvx
