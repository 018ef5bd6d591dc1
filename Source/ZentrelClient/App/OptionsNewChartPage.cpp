#include "ZentrelClient/App/OptionsNewChartPage.h"

#include "Panovex/FileDialogs/TemplatePreview.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/App/LabelFontRecord.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/Texts/OptionsTexts.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

using namespace nmOptionsText;

constexpr int kArrowStyleCount = 5;
constexpr int kLabelTypeCount = 4;

template <class W> W *newChartNamed(W *widget, unsigned id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QColor newChartColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t newChartBgr(const QColor &color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
           std::uint32_t(color.blue()) << 16;
}

} // namespace

COptionsNewChartPropPage::COptionsNewChartPropPage(CZTOptions &options, XChartApp *app)
    : CExtPropertyPage(kTemplateId, optionsString(kNewProjectsPage)),
      m_options(options),
      m_app(app),
      m_nKind(options.GetChartPropType())
{
    SetTemplate(QSize(300, 230), optionsString(kNewProjectsPage));
}

COptionsNewChartPropPage::~COptionsNewChartPropPage() = default;

void COptionsNewChartPropPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *layout = new QVBoxLayout(this);

    auto *properties = new QGroupBox(optionsString(kPropertiesGroup), this);
    auto *propertiesLayout = new QGridLayout(properties);
    m_kinds = new QButtonGroup(this);
    const std::array<std::pair<unsigned, std::uint32_t>, 3> kinds{
        {{kKindDefaultId, kKindDefault}, {kKindCurrentId, kKindCurrent}, {kKindTemplateId, kKindTemplate}}};
    for (int kind = 0; kind < 3; ++kind) {
        auto *button = newChartNamed(
            new QRadioButton(optionsString(kinds[std::size_t(kind)].second), properties),
            kinds[std::size_t(kind)].first);
        m_kinds->addButton(button, kind);
        propertiesLayout->addWidget(button, kind, 0);
    }
    m_templateLabel =
        newChartNamed(new QLabel(optionsString(kSelectTemplate), properties), kTemplateLabelId);
    m_templates = newChartNamed(new QComboBox(properties), kTemplateComboId);
    propertiesLayout->addWidget(m_templateLabel, 3, 0);
    propertiesLayout->addWidget(m_templates, 4, 0);
    if (m_app) {
        m_preview = newChartNamed(new CTemplatePreview(m_app, properties), kPreviewId);
        m_preview->setMinimumSize(120, 90);
        propertiesLayout->addWidget(m_preview, 0, 1, 5, 1);
    }
    layout->addWidget(properties);

    auto *arrows = new QGroupBox(optionsString(kArrowsGroup), this);
    auto *arrowsLayout = new QGridLayout(arrows);
    m_styles = new QButtonGroup(this);
    auto *stylesRow = new QHBoxLayout;
    for (int style = 0; style < kArrowStyleCount; ++style) {
        auto *button = newChartNamed(new QRadioButton(QString::number(style + 1), arrows),
                                     kArrowStyleFirstId + unsigned(style));
        button->setToolTip(optionsString(kArrowStyle) + QStringLiteral(" %1").arg(style + 1));
        m_styles->addButton(button, style);
        stylesRow->addWidget(button);
    }
    arrowsLayout->addLayout(stylesRow, 0, 0, 1, 3);
    m_useBox = newChartNamed(new QCheckBox(optionsString(kUseBoxColors), arrows), kUseBoxColorsId);
    m_fillButton = newChartNamed(new QPushButton(optionsString(kFillColor), arrows), kFillColorId);
    m_borderButton =
        newChartNamed(new QPushButton(optionsString(kBorderColor), arrows), kBorderColorId);
    arrowsLayout->addWidget(m_useBox, 1, 0);
    arrowsLayout->addWidget(m_fillButton, 1, 1);
    arrowsLayout->addWidget(m_borderButton, 1, 2);
    m_showLabel = newChartNamed(new QCheckBox(optionsString(kShowLabel), arrows), kShowLabelId);
    m_labelType = newChartNamed(new QComboBox(arrows), kLabelTypeId);
    m_font = newChartNamed(new QPushButton(optionsString(kFontButton), arrows), kFontId);
    arrowsLayout->addWidget(m_showLabel, 2, 0);
    arrowsLayout->addWidget(m_labelType, 2, 1);
    arrowsLayout->addWidget(m_font, 2, 2);
    auto *sides = new QButtonGroup(this);
    m_left = newChartNamed(new QRadioButton(optionsString(kPositionLeft), arrows), kLeftId);
    m_right = newChartNamed(new QRadioButton(optionsString(kPositionRight), arrows), kRightId);
    sides->addButton(m_left, 0);
    sides->addButton(m_right, 1);
    auto *advanced =
        newChartNamed(new QPushButton(optionsString(kAdvancedButton), arrows), kAdvancedId);
    arrowsLayout->addWidget(m_left, 3, 0);
    arrowsLayout->addWidget(m_right, 3, 1);
    arrowsLayout->addWidget(advanced, 3, 2);
    layout->addWidget(arrows);
    layout->addStretch(1);

    // 1. The templates of the folder, sorted as the list sorts.
    if (m_folder.isEmpty() && GetMyTemplatesFolder(m_folder, true) &&
        !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    QStringList names;
    if (!m_folder.isEmpty()) {
        const QFileInfoList files =
            QDir(m_folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &file : files)
            if (file.suffix().compare(QLatin1String("ztxt"), Qt::CaseInsensitive) == 0)
                names << file.completeBaseName() + QLatin1String(kTemplateExtension);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    m_templates->addItems(names);
    // 2. The stored template, else the classic one (stored at once), else the first.
    if (m_templates->count() > 0) {
        const QString stored = m_options.GetTemplateName();
        int found = stored.isEmpty() ? -1 : m_templates->findText(stored, Qt::MatchExactly);
        if (found < 0) {
            found = m_templates->findText(optionsString(kClassicTemplate) +
                                              QLatin1String(kTemplateExtension),
                                          Qt::MatchExactly);
            if (found >= 0)
                m_options.SetTemplateName(m_templates->itemText(found));
        }
        m_templates->setCurrentIndex(qMax(0, found));
    }
    if (QAbstractButton *button = m_kinds->button(m_nKind))
        button->setChecked(true);
    // 4. The arrow style (none outside 0 to 4).
    if (QAbstractButton *button = m_styles->button(m_options.GetArrowStyle()))
        button->setChecked(true);
    // 5. The colours.
    m_useBox->setChecked(m_options.GetUseBoxColor());
    if (m_useBox->isChecked()) {
        m_fill = 0xFFFFFF;
        m_border = 0;
    } else {
        m_fill = m_options.GetArrowFillColor();
        m_border = m_options.GetArrowBorderColor();
    }
    // 6., 7. The label.
    m_showLabel->setChecked(m_options.GetAddLabel());
    (m_options.GetPosRight() ? m_right : m_left)->setChecked(true);
    m_nLabelBase = m_options.GetLabelBase();
    m_nLabelIncrement = m_options.GetLabelIncrement();
    for (int type = 0; type < kLabelTypeCount; ++type)
        m_labelType->addItem(optionsString(kLabelTypeFirst + std::uint32_t(type)));
    if (m_options.GetLabelType() >= 0)
        m_labelType->setCurrentIndex(m_options.GetLabelType());
    // 8. The live font and its copy.
    m_pFont = m_options.GetLabelFont();
    if (m_pFont)
        m_backupRecord = nmLabelFont::WriteRecord(*m_pFont);

    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int) { UpdateTemplateControls(); });
    connect(m_templates, &QComboBox::currentIndexChanged, this, [this](int) { RefreshPreview(); });
    connect(m_useBox, &QCheckBox::clicked, this, [this] { UpdateColorButtons(); });
    connect(m_fillButton, &QPushButton::clicked, this, [this] { PickColor(true); });
    connect(m_borderButton, &QPushButton::clicked, this, [this] { PickColor(false); });
    connect(m_showLabel, &QCheckBox::clicked, this, [this] {
        if (m_showLabel->isChecked() && m_labelType->currentIndex() < 0)
            m_labelType->setCurrentIndex(0);
        UpdateLabelControls();
    });
    connect(m_labelType, &QComboBox::currentIndexChanged, this, [this](int type) {
        m_left->setEnabled(type == 0 || type == 1);
        m_right->setEnabled(type == 0 || type == 1);
    });
    connect(m_font, &QPushButton::clicked, this, [this] { EditFont(); });
    connect(advanced, &QPushButton::clicked, this, [this] { EditNumbers(); });
    UpdateTemplateControls();
    UpdateColorButtons();
    UpdateLabelControls();
}

int COptionsNewChartPropPage::Kind() const
{
    return m_kinds ? qMax(0, m_kinds->checkedId()) : m_nKind;
}

void COptionsNewChartPropPage::UpdateTemplateControls()
{
    m_nKind = Kind();
    QAbstractButton *templateKind = m_kinds->button(2);
    if (m_templates->count() == 0) {
        if (m_nKind == 2) {
            m_nKind = 1;
            m_kinds->button(1)->setChecked(true);
        }
        templateKind->setEnabled(false);
    }
    const bool fromTemplate = m_nKind == 2;
    m_templateLabel->setEnabled(fromTemplate);
    m_templates->setEnabled(fromTemplate);
    if (m_preview)
        m_preview->setVisible(fromTemplate);
    RefreshPreview();
}

void COptionsNewChartPropPage::RefreshPreview()
{
    if (!m_preview)
        return;
    const QString name = m_templates->currentText();
    if (Kind() == 2 && !name.isEmpty() && !m_folder.isEmpty())
        m_preview->LoadFile(m_folder + name);
    else
        m_preview->LoadFile(QString());
}

void COptionsNewChartPropPage::UpdateLabelControls()
{
    const bool show = m_showLabel->isChecked();
    const int type = m_labelType->currentIndex();
    m_labelType->setEnabled(show);
    m_font->setEnabled(show);
    m_left->setEnabled(show && (type == 0 || type == 1));
    m_right->setEnabled(show && (type == 0 || type == 1));
}

void COptionsNewChartPropPage::UpdateColorButtons()
{
    const bool own = !m_useBox->isChecked();
    m_fillButton->setEnabled(own);
    m_borderButton->setEnabled(own);
    const auto paint = [](QPushButton *button, std::uint32_t color) {
        button->setIcon(QIcon());
        QPixmap swatch(16, 16);
        swatch.fill(newChartColor(color));
        button->setIcon(QIcon(swatch));
    };
    paint(m_fillButton, m_fill);
    paint(m_borderButton, m_border);
}

void COptionsNewChartPropPage::SetFillColor(std::uint32_t color)
{
    m_fill = color;
    if (m_fillButton)
        UpdateColorButtons();
}

void COptionsNewChartPropPage::SetBorderColor(std::uint32_t color)
{
    m_border = color;
    if (m_borderButton)
        UpdateColorButtons();
}

void COptionsNewChartPropPage::SetLabelNumbers(int base, int increment)
{
    m_nLabelBase = base;
    m_nLabelIncrement = increment;
}

void COptionsNewChartPropPage::PickColor(bool fill)
{
    QColorDialog dialog(newChartColor(fill ? m_fill : m_border), this);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    const std::uint32_t chosen = 0xFF000000u | newChartBgr(dialog.selectedColor());
    fill ? SetFillColor(chosen) : SetBorderColor(chosen);
}

void COptionsNewChartPropPage::EditFont()
{
    if (!m_pFont)
        return;
    CTextStyleProp &font = *m_pFont;
    QFont current(font.FaceName());
    current.setPixelSize(qMax(1, std::abs(font.m_font.lfHeight)));
    current.setBold(font.m_font.lfWeight >= 600);
    current.setItalic(font.m_font.lfItalic != 0);
    current.setUnderline(font.m_font.lfUnderline != 0);
    current.setStrikeOut(font.m_font.lfStrikeOut != 0);
    QFontDialog dialog(current, this);
    dialog.setWindowTitle(optionsString(kArrowFontTitle));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    // The dialog changes the live font; Cancel of the page puts the copy back.
    const QFont chosen = dialog.selectedFont();
    font.SetFaceName(chosen.family());
    font.m_font.lfHeight = -qMax(1, chosen.pixelSize() > 0 ? chosen.pixelSize()
                                                          : int(chosen.pointSizeF() + 0.5));
    font.m_font.lfWeight = chosen.bold() ? 700 : 400;
    font.m_font.lfItalic = chosen.italic() ? 1 : 0;
    font.m_font.lfUnderline = chosen.underline() ? 1 : 0;
    font.m_font.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    font.m_members |= CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mWeight |
                      CTextStyle::mItalic | CTextStyle::mUnderline | CTextStyle::mStrikeOut;
}

void COptionsNewChartPropPage::EditNumbers()
{
    QDialog dialog(this);
    dialog.setWindowTitle(optionsString(kAdvancedButton).remove(QLatin1Char('&')));
    auto *form = new QFormLayout(&dialog);
    auto *base = new QSpinBox(&dialog);
    auto *step = new QSpinBox(&dialog);
    base->setRange(-1000000, 1000000);
    step->setRange(-1000000, 1000000);
    base->setValue(m_nLabelBase);
    step->setValue(m_nLabelIncrement);
    form->addRow(optionsString(kLabelBase), base);
    form->addRow(optionsString(kLabelIncrement), step);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted)
        SetLabelNumbers(base->value(), step->value());
}

int COptionsNewChartPropPage::OnApply()
{
    m_nKind = Kind();
    m_options.HoldSaving(true);
    m_options.SetChartPropType(m_nKind);
    if (m_templates->currentIndex() >= 0)
        m_options.SetTemplateName(m_templates->currentText());
    m_options.SetArrowStyle(qMax(0, m_styles->checkedId()));
    m_options.SetUseBoxColor(m_useBox->isChecked());
    if (!m_useBox->isChecked()) {
        m_options.SetArrowBorderColor(m_border);
        m_options.SetArrowFillColor(m_fill);
    }
    m_options.SetAddLabel(m_showLabel->isChecked());
    m_options.SetPosRight(m_right->isChecked());
    m_options.SetLabelType(m_labelType->currentIndex());
    m_options.SetLabelBase(m_nLabelBase);
    m_options.SetLabelIncrement(m_nLabelIncrement);
    m_options.HoldSaving(false);
    return 0;
}

void COptionsNewChartPropPage::OnReset()
{
    if (m_pFont && !m_backupRecord.isEmpty())
        nmLabelFont::ReadRecord(m_backupRecord, *m_pFont);
}

} // namespace kvx
