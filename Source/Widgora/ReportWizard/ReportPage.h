#pragma once
// CReportPage: the base of the report settings sheet's pages. Each page works on the same
// report edit copy: it writes what it shows into the copy when it is left and when the sheet
// ends with OK (StoreToReport; a refusal keeps the user on the page), builds its controls once
// (InitControls) and keeps the sheet's OK enabled exactly while the report has a column or a
// group (UpdateFinish, on every activation). Its buttons' tooltips are the part of their text
// after the last line feed (GetTipText gives the text).

#include "Panovex/Dialogs/ExtPropertyPage.h"

namespace kvx {

class CReportWrap;

class CReportPage : public CExtPropertyPage
{
public:
    CReportPage(unsigned templateId, const QString &title, CReportWrap &report);
    ~CReportPage() override;

    /// Writes what the page shows into the report; false keeps the page.
    virtual bool StoreToReport() { return true; }
    /// One-time set-up once the page's controls exist.
    virtual bool InitControls() { return true; }
    /// The tooltip source of control `id`; false: the control has none.
    virtual bool GetTipText(unsigned id, QString &text);

    /// The sheet's OK: enabled exactly when the report has a column or a group.
    void UpdateFinish();
    /// The tooltip of control `id`: the text after the last line feed of GetTipText's answer;
    /// empty without an answer or a line feed.
    QString TipOf(unsigned id);

    int OnSetActive() override;
    int OnKillActive() override;
    int OnApply() override;

    CReportWrap &Report() const { return m_report; }

protected:
    void OnInitDialog() override;
    /// Sets the tooltip of every child control named by its id.
    void ApplyTips();

    CReportWrap &m_report;
};

} // namespace kvx
