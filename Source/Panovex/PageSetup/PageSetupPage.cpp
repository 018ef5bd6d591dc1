#include "Panovex/PageSetup/PageSetupPage.h"

#include "Panovex/PageSetup/PageSetupPagesOwner.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/ValueEntry/DigitalEdit.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"

#include <QtCore/QMetaObject>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration pageSetupPageTexts(
    "Panovex", {{CPageSetupPage::kTitleId, "Page"},
                {CPageSetupPage::kMasterRangeMessage,
                 "Master page element scaling must be between 1 and 999 percent actual size."},
                {12338, "Letter (8.5 x 11 in)"},
                {12344, "A4 (21 x 29.7 cm)"},
                {12441, "Legal (8.5 x 14 in)"},
                {12442, "A3 (29.7 x 42 cm)"},
                {12443, "B4 (25 x 35.4 cm)"},
                {12444, "B5 (18.2 x 25.7 cm)"}});

// The page's control captions, by control id: a table of their own, as the page's dialog
// template holds them. Control ids and the library's string ids are counted apart, so the
// same number may name a control here and a message in the library's table.
constexpr const char *kPageSetupCaptions = "PanovexPageSetupPage";
const zt::platform::StringTableRegistration pageSetupPageCaptions(
    kPageSetupCaptions,
    {{CPageSetupPage::kLandscape, "&Landscape"},
     {CPageSetupPage::kPortrait, "Por&trait"},
     {CPageSetupPage::kUniform, "&Uniform scaling for all sub-charts"},
     {CPageSetupPage::kUniformMaster, "U&niform scaling for all master page elements"},
     {CPageSetupPage::kAdjustRadio, "&Adjust to:"},
     {CPageSetupPage::kFitRadio, "&Fit to:"},
     {CPageSetupPage::kDownThenOver, "&Down, then Over"},
     {CPageSetupPage::kOverThenDown, "&Over, then Down"},
     {CPageSetupPage::kOverlap, "&Include an overlap between chart pages"},
     {CPageSetupPage::kComments, "Print co&mments as displayed on charts"},
     {12887, "Page(s) &wide by"},
     {12888, "tall"},
     {CPageSetupPage::kOrderLabel, "Page order"}});

QString pageSetupCaption(unsigned int controlId)
{
    return zt::platform::loadString(QString::fromLatin1(kPageSetupCaptions), controlId);
}

QString pageSetupPageName(unsigned int id)
{
    return QString::number(id);
}

/// The page order picture: four pages numbered in the order they print.
QPixmap pageSetupOrderPicture(bool overThenDown)
{
    QPixmap picture(48, 40);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        const int column = overThenDown ? i % 2 : i / 2;
        const int row = overThenDown ? i / 2 : i % 2;
        const QRect page(2 + column * 23, 2 + row * 19, 20, 16);
        painter.drawRect(page);
        painter.drawText(page, Qt::AlignCenter, QString::number(i + 1));
    }
    return picture;
}

/// The orientation pictures: a sheet upright or turned.
QPixmap pageSetupOrientationPicture(bool landscape)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(landscape ? QRect(2, 8, 27, 18) : QRect(7, 2, 18, 27));
    return picture;
}

template <class Widget> Widget *pageSetupNamed(Widget *widget, unsigned int id)
{
    widget->setObjectName(pageSetupPageName(id));
    return widget;
}

} // namespace

CPageSetupPage::CPageSetupPage()
    : CBasePageSetupPage(panovexString(kTitleId), kTemplateId)
    , m_adjust(pageSetupNamed(new CDigitalEdit(100, 10, 400, this), kAdjustEdit))
    , m_wide(pageSetupNamed(new CDigitalEdit(1, 1, 100, this), kWideEdit))
    , m_tall(pageSetupNamed(new CDigitalEdit(1, 1, 100, this), kTallEdit))
    , m_master(pageSetupNamed(new CDigitalEdit(100, 1, 999, this), kMasterEdit))
    , m_adjustSpin(pageSetupNamed(new CPageSetupSpin(this), kAdjustSpin))
    , m_wideSpin(pageSetupNamed(new CPageSetupSpin(this), kWideSpin))
    , m_tallSpin(pageSetupNamed(new CPageSetupSpin(this), kTallSpin))
    , m_masterSpin(pageSetupNamed(new CPageSetupSpin(this), kMasterSpin))
    , m_paper(pageSetupNamed(new QComboBox(this), kPaperBox))
    , m_landscape(pageSetupNamed(new QRadioButton(pageSetupCaption(kLandscape), this), kLandscape))
    , m_portrait(pageSetupNamed(new QRadioButton(pageSetupCaption(kPortrait), this), kPortrait))
    , m_uniform(pageSetupNamed(new QCheckBox(pageSetupCaption(kUniform), this), kUniform))
    , m_uniformMaster(
          pageSetupNamed(new QCheckBox(pageSetupCaption(kUniformMaster), this), kUniformMaster))
    , m_adjustRadio(
          pageSetupNamed(new QRadioButton(pageSetupCaption(kAdjustRadio), this), kAdjustRadio))
    , m_fitRadio(pageSetupNamed(new QRadioButton(pageSetupCaption(kFitRadio), this), kFitRadio))
    , m_downThenOver(
          pageSetupNamed(new QRadioButton(pageSetupCaption(kDownThenOver), this), kDownThenOver))
    , m_overThenDown(
          pageSetupNamed(new QRadioButton(pageSetupCaption(kOverThenDown), this), kOverThenDown))
    , m_overlap(pageSetupNamed(new QCheckBox(pageSetupCaption(kOverlap), this), kOverlap))
    , m_comments(pageSetupNamed(new QCheckBox(pageSetupCaption(kComments), this), kComments))
    , m_orderPicture(pageSetupNamed(new QLabel(this), kOrderPicture))
    , m_orderLabel(pageSetupNamed(new QLabel(pageSetupCaption(kOrderLabel), this), kOrderLabel))
    , m_orderSeparator(pageSetupNamed(new QFrame(this), kOrderSeparator))
    , m_downThenOverPicture(pageSetupOrderPicture(false))
    , m_overThenDownPicture(pageSetupOrderPicture(true))
{
    // Each pair of radios is checked explicitly by the page.
    for (QRadioButton *radio :
         {m_landscape, m_portrait, m_adjustRadio, m_fitRadio, m_downThenOver, m_overThenDown})
        radio->setAutoExclusive(false);
    static_cast<QFrame *>(m_orderSeparator)->setFrameShape(QFrame::HLine);

    auto *portraitIcon = pageSetupNamed(new QLabel(this), 12625);
    auto *landscapeIcon = pageSetupNamed(new QLabel(this), 12626);
    portraitIcon->setPixmap(pageSetupOrientationPicture(false));
    landscapeIcon->setPixmap(pageSetupOrientationPicture(true));
    auto *orientation = new QGridLayout;
    orientation->addWidget(portraitIcon, 0, 0);
    orientation->addWidget(m_portrait, 0, 1);
    orientation->addWidget(landscapeIcon, 0, 2);
    orientation->addWidget(m_landscape, 0, 3);

    const auto edit = [this](CDigitalEdit *field, CPageSetupSpin *spin) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(field);
        row->addWidget(spin);
        field->setMaximumWidth(48);
        return row;
    };
    auto *scaling = new QGridLayout;
    scaling->addWidget(m_adjustRadio, 0, 0);
    scaling->addLayout(edit(m_adjust, m_adjustSpin), 0, 1);
    scaling->addWidget(m_fitRadio, 1, 0);
    scaling->addLayout(edit(m_wide, m_wideSpin), 1, 1);
    scaling->addWidget(pageSetupNamed(new QLabel(pageSetupCaption(12887), this), 12887), 1, 2);
    scaling->addLayout(edit(m_tall, m_tallSpin), 1, 3);
    scaling->addWidget(pageSetupNamed(new QLabel(pageSetupCaption(12888), this), 12888), 1, 4);
    scaling->addWidget(m_uniform, 2, 0, 1, 5);
    scaling->addWidget(m_uniformMaster, 3, 0, 1, 4);
    scaling->addLayout(edit(m_master, m_masterSpin), 3, 4);
    scaling->addWidget(m_overlap, 4, 0, 1, 5);
    scaling->addWidget(m_comments, 5, 0, 1, 5);

    auto *order = new QGridLayout;
    order->addWidget(m_orderLabel, 0, 0);
    order->addWidget(m_orderSeparator, 0, 1, 1, 2);
    order->addWidget(m_downThenOver, 1, 0);
    order->addWidget(m_overThenDown, 2, 0);
    order->addWidget(m_orderPicture, 1, 1, 2, 1);

    auto *column = new QVBoxLayout(this);
    column->addLayout(orientation);
    column->addLayout(scaling);
    column->addWidget(m_paper);
    column->addLayout(order);
    column->addStretch(1);

    connect(m_adjust, &QLineEdit::textChanged, this, [this] { OnAdjustTyped(); });
    connect(m_wide, &QLineEdit::textChanged, this, [this] { OnPagesTyped(); });
    connect(m_tall, &QLineEdit::textChanged, this, [this] { OnPagesTyped(); });
    connect(m_adjustRadio, &QRadioButton::clicked, this, [this] { OnAdjustClicked(); });
    connect(m_fitRadio, &QRadioButton::clicked, this, [this] { OnFitClicked(); });
    connect(m_uniformMaster, &QCheckBox::clicked, this, [this] { OnUniformMasterClicked(); });
    connect(m_portrait, &QRadioButton::clicked, this, [this] { OnOrientation(false); });
    connect(m_landscape, &QRadioButton::clicked, this, [this] { OnOrientation(true); });
    connect(m_downThenOver, &QRadioButton::clicked, this, [this] { OnOrder(false); });
    connect(m_overThenDown, &QRadioButton::clicked, this, [this] { OnOrder(true); });
    // The choice is taken once the list has closed.
    connect(m_paper, &QComboBox::activated, this, [this] {
        QMetaObject::invokeMethod(this, &CPageSetupPage::OnPaperChosen, Qt::QueuedConnection);
    });
    // A spin steps its edit by one: up for a negative delta, down otherwise.
    const auto spins = {std::pair{m_adjustSpin, m_adjust}, std::pair{m_wideSpin, m_wide},
                        std::pair{m_tallSpin, m_tall}, std::pair{m_masterSpin, m_master}};
    // The edit goes into the lambda by an init-capture: clang 14 captures no structured binding.
    for (auto [spin, field] : spins)
        spin->SetOnDelta([edit = field](int delta) {
            if (delta < 0)
                edit->Up(1);
            else
                edit->Down(1);
        });
}

CPageSetupPage::~CPageSetupPage() = default;

CPageSetupSpin *CPageSetupPage::Spin(unsigned int id) const
{
    switch (id) {
    case kAdjustSpin:
        return m_adjustSpin;
    case kWideSpin:
        return m_wideSpin;
    case kTallSpin:
        return m_tallSpin;
    case kMasterSpin:
        return m_masterSpin;
    default:
        return nullptr;
    }
}

void CPageSetupPage::OnInitDialog()
{
    CBasePageSetupPage::OnInitDialog();
    FillPaperList();
    m_master->SetOutOfRangeErrorFormat(panovexString(kMasterRangeMessage));
    UpdateControls(true);
}

void CPageSetupPage::FillPaperList()
{
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings *settings = owner ? owner->getPageSettings() : nullptr;
    const short current = settings ? settings->m_paperId : 0;
    IPrinterDevice *names = owner ? owner->GetDevNamesHandle() : nullptr;
    const CPrintHelper helper(owner ? owner->GetDevModeHandle() : nullptr);
    std::vector<QString> paperNames;
    const QSignalBlocker quiet(m_paper);
    if (!names || !helper.GetPrinterPaperNames(paperNames)) {
        m_paper->clear();
        int selected = 0;
        for (int i = 0; i < 6; ++i) {
            m_paper->addItem(panovexString(kFixedPaperTexts[i]), int(kFixedPaperIds[i]));
            if (kFixedPaperIds[i] == current)
                selected = i;
        }
        m_paper->setCurrentIndex(selected);
        return;
    }
    std::vector<short> codes;
    if (!helper.GetPrinterPapers(codes) || codes.size() != paperNames.size()) {
        m_paper->setEnabled(false);
        return;
    }
    m_paper->clear();
    int selected = 0;
    for (std::size_t i = 0; i < paperNames.size(); ++i) {
        // Papers without a name are left out.
        if (paperNames[i].isEmpty())
            continue;
        if (codes[i] == current)
            selected = m_paper->count();
        m_paper->addItem(paperNames[i].left(CPrintHelper::PaperNameRoom), int(codes[i]));
    }
    m_paper->setCurrentIndex(m_paper->count() ? selected : -1);
}

void CPageSetupPage::UpdateControls(bool full)
{
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings *settings = owner ? owner->getPageSettings() : nullptr;
    if (!settings)
        return;
    m_updating = true;
    m_landscape->setChecked(settings->m_landscape);
    m_portrait->setChecked(!settings->m_landscape);
    const int paper = m_paper->findData(int(settings->m_paperId));
    if (paper >= 0)
        m_paper->setCurrentIndex(paper);
    if (full) {
        if (owner->IsBookMode()) {
            m_adjust->SetValue(100);
            m_wide->SetValue(1);
            m_tall->SetValue(1);
            m_adjustRadio->setChecked(true);
            m_fitRadio->setChecked(false);
            for (QWidget *control : std::initializer_list<QWidget *>{
                     m_adjustRadio, m_fitRadio, m_adjust, m_wide, m_tall, m_master, m_overlap,
                     m_comments, m_uniform, m_uniformMaster})
                control->setEnabled(false);
            for (QWidget *control :
                 std::initializer_list<QWidget *>{m_orderPicture, m_orderLabel, m_orderSeparator,
                                                  m_downThenOver, m_overThenDown})
                control->hide();
        } else {
            m_adjust->SetValue(settings->m_scalePercent);
            m_wide->SetValue(settings->m_pagesAcross);
            m_tall->SetValue(settings->m_pagesDown);
            m_overlap->setChecked(settings->m_pageOverlap);
            m_comments->setChecked(settings->m_printCommentsAsDisplayed);
            m_fitRadio->setChecked(settings->m_fitToPages);
            m_adjustRadio->setChecked(!settings->m_fitToPages);
            if (owner->IsUniformDisabled()) {
                m_uniform->setEnabled(false);
                m_uniformMaster->setEnabled(false);
                m_master->setEnabled(false);
            } else {
                m_master->SetValue(settings->m_mpScalePercent);
                m_uniform->setChecked(settings->m_uniformScaling);
                m_uniformMaster->setChecked(settings->m_uniformMPScaling);
                if (settings->m_fitToPages) {
                    m_master->setEnabled(settings->m_uniformMPScaling);
                } else {
                    m_uniform->setEnabled(false);
                    m_uniformMaster->setEnabled(false);
                    m_master->setEnabled(false);
                }
            }
            m_overThenDown->setChecked(settings->m_overThenDown);
            m_downThenOver->setChecked(!settings->m_overThenDown);
            OnOrder(settings->m_overThenDown);
        }
    }
    m_updating = false;
}

bool CPageSetupPage::StoreSettings()
{
    SetFailedControl(nullptr);
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings *settings = owner ? owner->getPageSettings() : nullptr;
    if (!settings)
        return false;
    if (!owner->IsBookMode()) {
        std::vector<CDigitalEdit *> checked{m_adjust, m_wide, m_tall};
        if (m_master->isEnabled())
            checked.push_back(m_master);
        for (CDigitalEdit *field : checked)
            if (!field->Verify(true)) {
                SetFailedControl(field);
                return false;
            }
        settings->m_scalePercent = short(m_adjust->StoredValue());
        settings->m_pagesAcross = m_wide->StoredValue();
        settings->m_pagesDown = m_tall->StoredValue();
        settings->m_fitToPages = m_fitRadio->isChecked();
        if (!owner->IsUniformDisabled()) {
            settings->m_uniformScaling = m_uniform->isChecked();
            settings->m_uniformMPScaling = m_uniformMaster->isChecked();
            if (settings->m_uniformMPScaling)
                settings->m_mpScalePercent = short(m_master->StoredValue());
        }
        settings->m_pageOverlap = m_overlap->isChecked();
        settings->m_overThenDown = m_overThenDown->isChecked();
        settings->m_printCommentsAsDisplayed = m_comments->isChecked();
    }
    settings->m_landscape = m_landscape->isChecked();
    if (m_paper->currentIndex() >= 0)
        settings->m_paperId = short(m_paper->currentData().toInt());
    return true;
}

void CPageSetupPage::EnableUniform(bool enable)
{
    m_uniform->setEnabled(enable);
    m_uniformMaster->setEnabled(enable);
    m_master->setEnabled(enable && m_uniformMaster->isChecked());
}

void CPageSetupPage::OnAdjustTyped()
{
    if (m_updating)
        return;
    m_adjustRadio->setChecked(true);
    m_fitRadio->setChecked(false);
    m_uniform->setEnabled(false);
    m_uniformMaster->setEnabled(false);
    m_master->setEnabled(false);
}

void CPageSetupPage::OnPagesTyped()
{
    if (m_updating)
        return;
    m_fitRadio->setChecked(true);
    m_adjustRadio->setChecked(false);
    if (!PagesOwner() || !PagesOwner()->IsUniformDisabled())
        EnableUniform(true);
}

void CPageSetupPage::OnAdjustClicked()
{
    m_adjustRadio->setChecked(true);
    m_fitRadio->setChecked(false);
    m_uniform->setEnabled(false);
    m_uniformMaster->setEnabled(false);
    m_master->setEnabled(false);
}

void CPageSetupPage::OnFitClicked()
{
    m_fitRadio->setChecked(true);
    m_adjustRadio->setChecked(false);
    if (!PagesOwner() || !PagesOwner()->IsUniformDisabled())
        EnableUniform(true);
}

void CPageSetupPage::OnUniformMasterClicked()
{
    m_master->setEnabled(m_uniformMaster->isChecked());
    m_masterSpin->update();
}

void CPageSetupPage::OnOrientation(bool landscape)
{
    m_landscape->setChecked(landscape);
    m_portrait->setChecked(!landscape);
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings *settings = owner ? owner->getPageSettings() : nullptr;
    if (!settings)
        return;
    settings->m_landscape = landscape;
    StorePrinterChoice();
}

void CPageSetupPage::StorePrinterChoice()
{
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings &settings = *owner->getPageSettings();
    CPrintHelper helper(owner->GetDevModeHandle());
    helper.UpdateDevMode(settings);
    helper.UpdatePageSettings(settings, nullptr);
    owner->Update();
}

void CPageSetupPage::OnOrder(bool overThenDown)
{
    m_overThenDown->setChecked(overThenDown);
    m_downThenOver->setChecked(!overThenDown);
    m_showsOverThenDown = overThenDown;
    m_orderPicture->setPixmap(overThenDown ? m_overThenDownPicture : m_downThenOverPicture);
}

void CPageSetupPage::OnPaperChosen()
{
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings *settings = owner ? owner->getPageSettings() : nullptr;
    if (!settings || m_paper->currentIndex() < 0)
        return;
    const short chosen = short(m_paper->currentData().toInt());
    if (chosen == settings->m_paperId)
        return;
    settings->m_paperId = chosen;
    StorePrinterChoice();
}

} // namespace kvx
