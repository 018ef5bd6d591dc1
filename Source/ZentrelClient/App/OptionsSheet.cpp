#include "ZentrelClient/App/OptionsSheet.h"

#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Welcome/WelcomePanel.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/App/OptionsMainPage.h"
#include "ZentrelClient/App/OptionsNewChartPage.h"
#include "ZentrelClient/App/OptionsSmtpPage.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/Texts/OptionsTexts.h"

namespace kvx {

COptionsSheet::COptionsSheet(CZTOptions &options, XChartApp *app, QWidget *parent,
                             unsigned firstPage)
    : CExtPropertySheet(optionsString(nmOptionsText::kOptionsCaption), parent, firstPage, false),
      m_options(options),
      m_main(std::make_unique<COptionsMainPropPage>(options, app)),
      m_newChart(std::make_unique<COptionsNewChartPropPage>(options, app)),
      m_smtp(std::make_unique<COptionsSMTPPropPage>(options))
{
    setObjectName(QStringLiteral("OptionsSheet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    AddPage(m_main.get());
    AddPage(m_newChart.get());
    AddPage(m_smtp.get());
}

COptionsSheet::~COptionsSheet() = default;

void COptionsSheet::accept()
{
    m_options.HoldSaving(true);
    CExtPropertySheet::accept();
    m_options.HoldSaving(false);
}

bool RunOptionsSheet(CZTOptions &options, XChartApp *app, CMainFrameBase *frame,
                     const std::function<void(COptionsSheet &)> &prepare)
{
    COptionsSheet sheet(options, app, frame);
    if (prepare)
        prepare(sheet);
    // The pages write back in a batch (COptionsSheet::accept): one save, one notice.
    if (zt::platform::prompter().RunModal(&sheet) != QDialog::Accepted)
        return false;
    options.SaveOptions();
    // The start page shows what the options decide (the recent charts it lists among them).
    if (auto *main = dynamic_cast<CMainFrame *>(frame))
        if (CWelcomePanel *welcome = main->GetWelcomePanel())
            welcome->UpdatePanel();
    if (frame) {
        const int style = options.GetUIStyle();
        frame->SetNewTheme(static_cast<nmZTUI::EOfficeThemeStyle>(
                               qBound(0, style, nmZTUI::kOfficeThemeCount - 1)),
                           false);
    }
    return true;
}

} // namespace kvx
