#pragma once
// CMrgSettingsImp: a page setup as the margins picture sees it. The largest margins are a third
// of the page across and down; while the printer's minimum margins are chosen they are the
// margins shown. There are no header and footer lines here (heights 0).

#include "Panovex/PageSetup/MarginsCtrlIface.h"

namespace kvx {

class CPageSettings;

class CMrgSettingsImp final : public IMarginsCtrlIface
{
public:
    CMrgSettingsImp() = default;
    explicit CMrgSettingsImp(CPageSettings *settings)
        : m_settings(settings)
    {}
    CMrgSettingsImp(const CMrgSettingsImp &) = default;
    CMrgSettingsImp &operator=(const CMrgSettingsImp &) = default;

    void Bind(CPageSettings *settings) { m_settings = settings; }
    CPageSettings *Settings() const { return m_settings; }

    void getPgSize(CDSize &size) const override;
    void getMinMargins(CDRect &margins) const override;
    void getMaxMargins(CDRect &margins) const override;
    void getMargins(CDRect &margins) const override;
    double getHdr() const override { return 0.0; }
    double getFtr() const override { return 0.0; }
    void setMargins(const CDRect &margins) override;
    bool isUseMinMargins() const override;
    /// Choosing the minimum margins makes them the margins (when any side differs).
    void setUseMinMargins(bool use) override;

private:
    CPageSettings *m_settings = nullptr;
};

} // namespace kvx
