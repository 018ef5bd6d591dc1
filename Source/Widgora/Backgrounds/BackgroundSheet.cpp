#include "Widgora/Backgrounds/BackgroundSheet.h"

#include "ImageHelper/ZtImgMgr.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Backgrounds/GradientPage.h"
#include "Widgora/Backgrounds/PicturePage.h"
#include "Widgora/Backgrounds/TexturePage.h"
#include "Widgora/Backgrounds/XBaseBkPage.h"
#include "Widgora/PropInfo/FillEffectsRunner.h"
#include "Widgora/Texts/PickerTexts.h"

#include <algorithm>

namespace kvx {

namespace {

// The pickers and the catalogue below the sheet reach it through the registered run.
[[maybe_unused]] const bool runnerRegistered = (SetFillEffectsRunner(&CBackgroundSheet::doStaticModal), true);

} // namespace

int CBackgroundSheet::doStaticModal(CBackground &value, QWidget *parent, int showFlags,
                                    bool alignToBox)
{
    CBackgroundSheet sheet(value, parent, showFlags);
    if (alignToBox)
        sheet.setAlignToBox(true);
    if (zt::platform::prompter().RunModal(&sheet) != QDialog::Accepted)
        return 0;
    value = sheet.getBB();
    return 1;
}

CBackgroundSheet::CBackgroundSheet(const CBackground &value, QWidget *parent, int showFlags)
    : CExtHelpPropertySheet(nmPickerText::pickerString(nmPickerText::kFillEffectsCaption), parent,
                            0, kHelpId)
    , m_value(value)
    , m_flags(showFlags)
{
    setObjectName(QStringLiteral("backgroundSheet"));
    switch (m_value.m_flags) {
    case 0: m_alignment = 0; break;
    case CBackground::flagAligned: m_alignment = 1; break;
    case CBackground::flagAligned2: m_alignment = 2; break;
    default: break;
    }
    m_pages.push_back(std::make_unique<CGradientPage>(*this));
    m_pages.push_back(std::make_unique<CTexturePage>(*this));
    m_pages.push_back(std::make_unique<CPicturePage>(*this));
    for (const std::unique_ptr<CXBaseBkPage> &page : m_pages)
        AddPage(page.get());
}

CBackgroundSheet::~CBackgroundSheet()
{
    // The pages' windows go with the sheet's before the page objects.
    for (const std::unique_ptr<CXBaseBkPage> &page : m_pages)
        RemovePage(page.get());
    m_pages.clear();
    if (m_imageManager)
        m_imageManager->release();
}

zt::IZtImgMgr *CBackgroundSheet::getZtImgMgr()
{
    if (!m_imageManager)
        m_imageManager = zt::g_fnCreateImgMgr(nullptr, 50, true);
    return m_imageManager;
}

CXBaseBkPage *CBackgroundSheet::ActiveBkPage() const
{
    return dynamic_cast<CXBaseBkPage *>(GetActivePage());
}

CXBaseBkPage *CBackgroundSheet::BkPage(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[std::size_t(index)].get() : nullptr;
}

void CBackgroundSheet::accept()
{
    if (CXBaseBkPage *page = ActiveBkPage())
        page->applyPage(true);
    CExtHelpPropertySheet::accept();
}

QWidget *CBackgroundSheet::CreateLeftPanel()
{
    m_panel = new CBSLeftPanel(*this, this);
    // 100 pixels of sample beside the pages, with the label above it.
    m_panel->resize(110, 135);
    return m_panel;
}

void CBackgroundSheet::OnInitDialog()
{
    CExtHelpPropertySheet::OnInitDialog();
    // Beside pages lower than the sample, the panel keeps the sample's height.
    if (m_panel && m_panel->height() < 135) {
        m_panel->resize(m_panel->width(), 135);
        resize(width(), std::max(height(), m_panel->geometry().bottom() + 60));
    }
    m_alignment = m_alignToBox ? 1 : 0;
    setWindowTitle(nmPickerText::pickerString(nmPickerText::kFillEffectsCaption));
    if (m_value.m_type != bkTexture && m_value.m_type != bkPicture) {
        m_value.m_fitting = 0;
        m_value.m_sizeX = 0.0;
        m_value.m_sizeY = 0.0;
    }
    SetActivePage(std::clamp(m_value.m_type - 2, 0, int(m_pages.size()) - 1));
    m_initialised = true;
    updateSample();
}

void CBackgroundSheet::updateSample()
{
    if (!m_initialised || !m_panel)
        return;
    m_panel->UpdateSample();
}

} // namespace kvx
