#pragma once
// CRepLaterPg: a tab of the report settings sheet whose settings are not offered yet: it shows
// one line saying so and stores nothing.

#include "Widgora/ReportWizard/ReportPage.h"

namespace kvx {

class CRepLaterPg final : public CReportPage
{
public:
    CRepLaterPg(unsigned templateId, const QString &title, CReportWrap &report);
    bool InitControls() override;
};

} // namespace kvx
