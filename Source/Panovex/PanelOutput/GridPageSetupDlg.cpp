#include "Panovex/PanelOutput/GridPageSetupDlg.h"

#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <utility>
#include <vector>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration gridPageSetupTexts(
    "Panovex", {{CGridPageSetupDlg::kTemplateId, "Page Setup"},
                {CGridPageSetupDlg::kPortraitButton, "Por&trait"},
                {CGridPageSetupDlg::kLandscapeButton, "&Landscape"},
                {CGridPageSetupDlg::kPaperBox, "Paper si&ze:"}});

} // namespace

CGridPageSetupDlg::CGridPageSetupDlg(IPrintDataHolder *printData, int helpId, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_helpId(helpId)
    , m_printData(printData)
{
    setWindowTitle(panovexString(kTemplateId));
    auto *orientation = new QGroupBox(this);
    m_portrait = new QRadioButton(panovexString(kPortraitButton), orientation);
    m_portrait->setObjectName(QString::number(kPortraitButton));
    m_landscape = new QRadioButton(panovexString(kLandscapeButton), orientation);
    m_landscape->setObjectName(QString::number(kLandscapeButton));
    // Each button is checked explicitly by its click, the other unchecked.
    m_portrait->setAutoExclusive(false);
    m_landscape->setAutoExclusive(false);
    m_portraitPicture = new QLabel(orientation);
    m_portraitPicture->setObjectName(QString::number(kPortraitPicture));
    m_landscapePicture = new QLabel(orientation);
    m_landscapePicture->setObjectName(QString::number(kLandscapePicture));
    auto *buttonsColumn = new QGridLayout(orientation);
    buttonsColumn->addWidget(m_portraitPicture, 0, 0);
    buttonsColumn->addWidget(m_portrait, 0, 1);
    buttonsColumn->addWidget(m_landscapePicture, 1, 0);
    buttonsColumn->addWidget(m_landscape, 1, 1);
    m_paperBox = new QComboBox(this);
    m_paperBox->setObjectName(QString::number(kPaperBox));
    auto *paperRow = new QHBoxLayout;
    auto *paperLabel = new QLabel(panovexString(kPaperBox), this);
    paperLabel->setBuddy(m_paperBox);
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(m_paperBox, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGridPageSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGridPageSetupDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(orientation);
    column->addLayout(paperRow);
    column->addWidget(buttons);
    connect(m_portrait, &QRadioButton::clicked, this, [this] { onOrientation(false); });
    connect(m_landscape, &QRadioButton::clicked, this, [this] { onOrientation(true); });
    connect(m_paperBox, &QComboBox::currentIndexChanged, this,
            &CGridPageSetupDlg::onPaperChanged);
}

CGridPageSetupDlg::~CGridPageSetupDlg() = default;

void CGridPageSetupDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    for (const auto &[picture, icon] : {std::pair{m_portraitPicture, kPortraitIcon},
                                        std::pair{m_landscapePicture, kLandscapeIcon}})
        picture->setPixmap(loadPanovexIcon(zt::ResName(icon)).pixmap(32, 32));
    std::vector<QString> names;
    std::vector<short> codes;
    IPrinterDevice *device = m_printData ? m_printData->GetPrintData() : nullptr;
    const CPrintHelper helper(device);
    const bool listed = device && helper.GetPrinterPaperNames(names) &&
                        helper.GetPrinterPapers(codes) && names.size() == codes.size();
    {
        const QSignalBlocker quiet(m_paperBox);
        m_paperBox->clear();
        if (listed) {
            int selected = 0;
            for (std::size_t i = 0; i < names.size(); ++i) {
                m_paperBox->addItem(names[i], int(codes[i]));
                if (codes[i] == m_paperId)
                    selected = int(i);
            }
            m_paperBox->setCurrentIndex(names.empty() ? -1 : selected);
        }
    }
    m_paperBox->setEnabled(listed);
    m_portrait->setChecked(!m_isLandscape);
    m_landscape->setChecked(m_isLandscape);
}

void CGridPageSetupDlg::onOrientation(bool landscape)
{
    if (!isVisible())
        return;
    m_isLandscape = landscape;
    m_portrait->setChecked(!landscape);
    m_landscape->setChecked(landscape);
}

void CGridPageSetupDlg::onPaperChanged(int index)
{
    if (index >= 0)
        m_paperId = m_paperBox->itemData(index).toInt();
}

bool RunGridPageSetup(IPrintDataHolder *printData, int helpId, QWidget *parent)
{
    if (!printData)
        return false;
    CGridPageSetupDlg dialog(printData, helpId, parent);
    CPrinterProfile profile;
    if (IPrinterDevice *device = printData->GetPrintData(); device && device->ReadProfile(profile)) {
        dialog.m_paperId = profile.m_paperId;
        dialog.m_isLandscape = profile.m_landscape;
    }
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    return ApplyGridPageSetup(printData, dialog.m_paperId, dialog.m_isLandscape);
}

bool ApplyGridPageSetup(IPrintDataHolder *printData, int paperId, bool landscape)
{
    IPrinterDevice *device = printData ? printData->GetPrintData() : nullptr;
    if (!device)
        return false;
    // A known code gives its paper; the size stands for a printer that asks for one.
    CPrinterProfile profile;
    int width = 0, height = 0;
    if (device->ReadProfile(profile)) {
        const double w = profile.m_landscape ? profile.m_paperSize.cy : profile.m_paperSize.cx;
        const double h = profile.m_landscape ? profile.m_paperSize.cx : profile.m_paperSize.cy;
        width = int(std::lround(w * 254));
        height = int(std::lround(h * 254));
    }
    return device->WriteSetup(landscape, short(paperId), width, height);
}

} // namespace kvx
