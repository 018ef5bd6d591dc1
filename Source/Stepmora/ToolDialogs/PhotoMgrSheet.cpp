#include "Stepmora/ToolDialogs/PhotoMgrSheet.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Stepmora/Pages/PhotoSizePg.h"
#include "Stepmora/Texts/PhotoManagerTexts.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace kvx::PhotoManager {

CPhotoMgrSheet::CPhotoMgrSheet(XChart *chart, QWidget *parent)
    : CExtHelpPropertySheet(nmPhotoManagerText::photoManagerString(nmPhotoManagerText::kCaption),
                            parent, 0, kHelpId)
    , m_chart(chart)
    , m_manager(std::make_unique<CPhotoMgr>(chart))
{
    setObjectName(QStringLiteral("photoManager"));
    m_mainPage.SetChart(chart);
    m_manager->LoadInfo(); // false only means that there are no settings yet
    m_sizePage = std::make_unique<CPhotoSizePg>(m_manager->GetXProperty());
    if (m_manager->GetZtImgMgr())
        m_manager->GetZtImgMgr()->setNotify(&m_mainPage);
    m_mainPage.SetPHGen(this);
    AddPage(&m_mainPage);
    AddPage(m_sizePage.get());
}

CPhotoMgrSheet::~CPhotoMgrSheet()
{
    if (m_manager && m_manager->GetZtImgMgr())
        m_manager->GetZtImgMgr()->setNotify(nullptr);
    m_manager->SetPhotoList(nullptr);
}

void CPhotoMgrSheet::accept()
{
    if (!m_mainPage.FinishForOk()) {
        reject();
        return;
    }
    if (m_sizePage->IsCreated())
        m_sizePage->doApply();
    CExtHelpPropertySheet::accept();
}

bool CPhotoMgrSheet::DoPhotoGeneration(CZTEditStep &step)
{
    if (!m_manager->DoPhotoGeneration(step))
        return false;
    m_manager->SaveInfo(step);
    return true;
}

bool DoRunPhotoManager(XChart *chart, QWidget *parent)
{
    if (!chart)
        return false;
    CPhotoMgrSheet sheet(chart, parent);
    if (zt::platform::prompter().RunModal(&sheet) != QDialog::Accepted || sheet.IsUserCancel())
        return false;
    if (parent && parent->window())
        parent->window()->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(chart));
    CZTEditStep step(object ? object->GetProject() : nullptr, kPhotoManagerEdit);
    const bool done = sheet.DoPhotoGeneration(step);
    const int result = done ? step.End() : (step.Cancel(), 10);
    QGuiApplication::restoreOverrideCursor();
    return done && (result >= 0 && result <= 9);
}

} // namespace kvx::PhotoManager
