#pragma once
// PhotoManager::CPhotoMgrSheet: the photo manager, a sheet of two pages over one chart: the
// main page (which photos, from where, named how) and the Photo Size page (the picture style
// every generated photo gets). DoRunPhotoManager shows it; after OK the photos are written into
// the chart and the settings kept in the project, in the step the caller holds open. Cancel, or a
// download wait given up, changes nothing.

#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Stepmora/ToolDialogs/PhotoMgrPg.h"

#include <memory>

namespace kvx {

class CZTEditStep;
class XChart;

namespace PhotoManager {

class CPhotoMgr;
class CPhotoSizePg;

class CPhotoMgrSheet final : public CExtHelpPropertySheet, public IPHGenerator
{
public:
    static constexpr int kHelpId = 267;

    explicit CPhotoMgrSheet(XChart *chart, QWidget *parent = nullptr);
    ~CPhotoMgrSheet() override;

    void UserCancel() override { m_userCancel = true; }
    bool IsUserCancel() const { return m_userCancel; }
    CPhotoMgr *GetPhotoMgr() override { return m_manager.get(); }
    CPhotoMgrPg &MainPage() { return m_mainPage; }
    CPhotoSizePg *SizePage() const { return m_sizePage.get(); }

    /// Writes the photos and, when that succeeds, the settings, in `step`.
    bool DoPhotoGeneration(CZTEditStep &step);

    void accept() override;

private:
    bool m_userCancel = false;
    XPtr<XChart> m_chart;
    std::unique_ptr<CPhotoMgr> m_manager;
    CPhotoMgrPg m_mainPage;
    std::unique_ptr<CPhotoSizePg> m_sizePage;
};

/// Runs the photo manager on `chart` (modal, through the prompter) and writes what it made,
/// joining the step the caller opened ("Photo manager changes"); false when it ended without
/// OK or generated nothing.
bool DoRunPhotoManager(XChart *chart, QWidget *parent);

} // namespace PhotoManager
} // namespace kvx
