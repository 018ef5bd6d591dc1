#pragma once
// COptionsSheet: the options sheet of the options command: "Preferences", "New Projects" and
// "SMTP" over the application's options, with OK and Cancel (no Apply). Its caption is
// "Options". RunOptionsSheet shows it over the main window; OK writes every page's values back
// and saves the options once (the other instances then read them again), and the main window
// follows the colour scheme.

#include "Panovex/Dialogs/ExtPropertySheet.h"

#include <functional>
#include <memory>

namespace kvx {

class CMainFrameBase;
class COptionsMainPropPage;
class COptionsNewChartPropPage;
class COptionsSMTPPropPage;
class CZTOptions;
class XChartApp;

class COptionsSheet : public CExtPropertySheet
{
public:
    static constexpr unsigned kHelpId = 192;

    COptionsSheet(CZTOptions &options, XChartApp *app, QWidget *parent, unsigned firstPage = 0);
    ~COptionsSheet() override;

    COptionsMainPropPage &MainPage() const { return *m_main; }
    COptionsNewChartPropPage &NewChartPage() const { return *m_newChart; }
    COptionsSMTPPropPage &SmtpPage() const { return *m_smtp; }

    /// OK: every page writes its values back while saving is held (one save follows).
    void accept() override;
    /// The sheet's help topic (its caption carries a help button).
    int GetHelpID() const override { return int(kHelpId); }

private:
    CZTOptions &m_options;
    std::unique_ptr<COptionsMainPropPage> m_main;
    std::unique_ptr<COptionsNewChartPropPage> m_newChart;
    std::unique_ptr<COptionsSMTPPropPage> m_smtp;
};

/// The options command: the sheet over `frame`; on OK the options saved once and the frame's
/// colour scheme applied. True when the sheet ended with OK.
/// `prepare` sees the sheet before it shows (a test gives its pages their folders).
bool RunOptionsSheet(CZTOptions &options, XChartApp *app, CMainFrameBase *frame,
                     const std::function<void(COptionsSheet &)> &prepare = {});

} // namespace kvx
