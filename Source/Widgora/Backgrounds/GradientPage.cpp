#include "Widgora/Backgrounds/GradientPage.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BkPageControls.h"
#include "Widgora/Backgrounds/VariantListBox.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Texts/FillEffectsTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace ft = nmFillText;

namespace {

constexpr std::int32_t kTwoColourFlag = CBackground::gradientDouble;
constexpr std::int32_t kFromCentreStyle = 1280;

} // namespace

CGradientPage::CGradientPage(CBackgroundSheet &sheet)
    : CXBaseBkPage(sheet, kTemplateId, ft::fillString(ft::kGradientPage))
{
    setObjectName(QStringLiteral("gradientPage"));
    SetTemplate(QSize(250, 215), ft::fillString(ft::kGradientPage));
    if (getValue().m_type == bkGradient)
        markCurrent();
}

CGradientPage::~CGradientPage() = default;

std::uint32_t CGradientPage::shadeColour(std::uint32_t colour, int position)
{
    position = std::clamp(position, 0, 100);
    colour &= 0xFFFFFFu;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = int((colour >> shift) & 0xFFu);
        const float change = position < 50 ? float(-double(c) * (50 - position) / 50.0)
                                           : float(double(255 - c) * (position - 50) / 50.0);
        const int channel = std::clamp(int(std::trunc(float(c) + change)), 0, 255);
        result |= std::uint32_t(channel) << shift;
    }
    return result;
}

int CGradientPage::shadePosition(std::uint32_t colour1, std::uint32_t colour2)
{
    colour2 &= 0xFFFFFFu;
    if (colour2 == 0)
        return 0;
    if (colour2 == 0xFFFFFFu)
        return 100;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c1 = int((colour1 >> shift) & 0xFFu);
        const int c2 = int((colour2 >> shift) & 0xFFu);
        if (c1 == c2)
            continue;
        if (c2 > c1)
            return 50 + int(std::trunc(double(c2 - c1) / double(255 - c1) * 50.0));
        return 50 - int(std::trunc(double(c1 - c2) / double(c1) * 50.0));
    }
    return 50;
}

int CGradientPage::styleChoiceOf(std::int32_t gradientStyle)
{
    if (gradientStyle < 0 || gradientStyle > kFromCentreStyle || gradientStyle % 256 != 0)
        return -1;
    return gradientStyle / 256;
}

bool CGradientPage::isGradient() const
{
    return getValue().m_type == bkGradient;
}

void CGradientPage::switchToGradient()
{
    getValue().m_type = bkGradient;
    if (m_list)
        m_list->setKind(bkGradient);
}

void CGradientPage::setControlShown(int id, bool shown)
{
    if (QWidget *control = findChild<QWidget *>(QString::number(id)))
        control->setVisible(shown);
}

void CGradientPage::OnInitDialog()
{
    CXBaseBkPage::OnInitDialog();
    using namespace nmBkPageControls;
    auto *grid = new QGridLayout(this);

    auto *colours = frame(this, ft::kColorsFrame, 1052);
    auto *colourGrid = new QGridLayout(colours);
    m_countGroup = new QButtonGroup(this);
    colourGrid->addWidget(radio(colours, m_countGroup, ft::kOneColor, idOneColor, 0), 0, 0);
    colourGrid->addWidget(radio(colours, m_countGroup, ft::kTwoColors, idTwoColors, 1), 1, 0);
    QLabel *colour1Label = label(colours, ft::kColor1, idColor1Label);
    colourGrid->addWidget(colour1Label, 0, 1);
    m_colour1 = new CColorPicker(colours);
    m_colour1->setObjectName(QString::number(idColor1));
    colour1Label->setBuddy(m_colour1);
    colourGrid->addWidget(m_colour1, 0, 2, 1, 2);
    QLabel *colour2Label = label(colours, ft::kColor2, idColor2Label);
    colourGrid->addWidget(colour2Label, 1, 1);
    m_colour2 = new CColorPicker(colours);
    m_colour2->setObjectName(QString::number(idColor2));
    colour2Label->setBuddy(m_colour2);
    colourGrid->addWidget(m_colour2, 1, 2, 1, 2);
    m_slider = new QScrollBar(Qt::Horizontal, colours);
    m_slider->setObjectName(QString::number(idSlider));
    colourGrid->addWidget(m_slider, 2, 1, 1, 3);
    colourGrid->addWidget(label(colours, ft::kDark, idDark), 3, 1);
    QLabel *light = label(colours, ft::kLight, idLight);
    light->setAlignment(Qt::AlignRight);
    colourGrid->addWidget(light, 3, 3);
    grid->addWidget(colours, 0, 0, 1, 2);

    auto *styles = frame(this, ft::kShadingFrame, 1053);
    auto *styleColumn = new QVBoxLayout(styles);
    m_styleGroup = new QButtonGroup(this);
    const std::pair<std::uint32_t, int> styleRadios[] = {
        {ft::kHorizontal, idHorizontal}, {ft::kVertical, idVertical},
        {ft::kDiagonalUp, idDiagonalUp}, {ft::kDiagonalDown, idDiagonalDown},
        {ft::kFromCorner, idFromCorner}, {ft::kFromCenter, idFromCenter}};
    int styleIndex = 0;
    for (const auto &[text, id] : styleRadios)
        styleColumn->addWidget(radio(styles, m_styleGroup, text, id, styleIndex++));
    grid->addWidget(styles, 1, 0);

    auto *variants = frame(this, ft::kVariantsFrame, 1054);
    auto *variantBox = new QVBoxLayout(variants);
    m_list = new CVariantListBox(variants);
    m_list->setObjectName(QString::number(idVariants));
    variantBox->addWidget(m_list);
    grid->addWidget(variants, 1, 1);

    auto *align = frame(this, ft::kAlignmentFrame, idAlignFrame);
    auto *alignRow = new QHBoxLayout(align);
    m_alignGroup = new QButtonGroup(this);
    alignRow->addWidget(radio(align, m_alignGroup, ft::kAlignChart, idAlignChart, 0));
    alignRow->addWidget(radio(align, m_alignGroup, ft::kAlignBox, idAlignBox, 1));
    alignRow->addWidget(radio(align, m_alignGroup, ft::kAlignField, idAlignField, 2));
    grid->addWidget(align, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    m_colour1->SetNoTransparent(true);
    m_colour2->SetNoTransparent(true);
    m_colour1->SetDefaultText(QString());
    m_colour2->SetDefaultText(QString());
    m_list->reset(4, m_list->width() / 2, m_list->height() / 2);

    CBackground &value = getValue();
    if (value.m_type == bkGradient) {
        m_list->setKind(bkGradient);
    } else {
        m_list->setKind(value.m_type);
        m_list->setColours(value.m_color, 0, 0, 0);
        value.m_secondColor = 0;
        value.m_gradientStyle = 0;
        applyVariantCount();
        for (int id : {int(idColor1), int(idColor2), int(idColor2Label), int(idSlider),
                       int(idDark), int(idLight), int(idColor1Label)})
            setControlShown(id, false);
        m_colourCount = m_style = m_variant = -1;
        setChecked(m_countGroup, -1);
        setChecked(m_styleGroup, -1);
        setChecked(m_alignGroup, -1);
    }
    const int flags = getSheet().getFlags();
    align->setVisible((flags & 3) != 0);
    setControlShown(idAlignField, (flags & 2) != 0);

    connect(m_countGroup, &QButtonGroup::idClicked, this, [this](int) { onColourCount(); });
    connect(m_styleGroup, &QButtonGroup::idClicked, this, [this](int) { onStyle(); });
    connect(m_alignGroup, &QButtonGroup::idClicked, this, [this](int) { onAlignment(); });
    m_list->setSelectionHandler([this] { onVariantSelected(); });
    connect(m_slider, &QScrollBar::valueChanged, this, [this](int position) {
        if (!m_exchanging)
            onHScroll(scThumbPosition, position);
    });
    for (CColorPicker *picker : {m_colour1, m_colour2})
        connect(picker, &CXBasePicker::selEndOk, this, [this](std::uintptr_t, int) {
            onPickerCommit();
        });
    onFirstUpdate();
    setInitialised();
}

void CGradientPage::exchange(bool save)
{
    if (!m_countGroup)
        return;
    using namespace nmBkPageControls;
    CBackground &value = getValue();
    m_exchanging = true;
    if (save) {
        m_colourCount = m_countGroup->checkedId();
        value.m_color = m_colour1->GetColor();
        if (value.m_gradientFlags == kTwoColourFlag)
            value.m_secondColor = m_colour2->GetColor();
        m_position = m_slider->value();
        m_style = m_styleGroup->checkedId();
        m_variant = m_list->selectedIndex();
        getAlignment() = m_alignGroup->checkedId();
    } else {
        setChecked(m_countGroup, m_colourCount);
        m_colour1->SetColor(value.m_color);
        if (value.m_gradientFlags == kTwoColourFlag)
            m_colour2->SetColor(value.m_secondColor);
        m_slider->setValue(m_position);
        setChecked(m_styleGroup, m_style);
        m_list->setSelectedIndex(m_variant);
        setChecked(m_alignGroup, getAlignment());
    }
    m_exchanging = false;
}

void CGradientPage::showColourControls()
{
    CBackground &value = getValue();
    if (value.m_type != bkGradient)
        return;
    const bool two = value.m_gradientFlags == kTwoColourFlag;
    if (!two) {
        m_position = shadePosition(value.m_color, value.m_secondColor);
        value.m_secondColor = shadeColour(value.m_color, m_position);
    }
    for (int id : {int(idSlider), int(idDark), int(idLight)})
        setControlShown(id, !two);
    setControlShown(idColor2, two);
    setControlShown(idColor2Label, two);
    setControlShown(idColor1, true);
    setControlShown(idColor1Label, true);
    exchange(false);
}

void CGradientPage::applyVariantCount()
{
    CBackground &value = getValue();
    const int count = value.m_gradientStyle == kFromCentreStyle ? 2 : 4;
    if (m_list)
        m_list->setVariantCount(count);
    // A variant beyond the style's count becomes its last one.
    if (m_variant >= count) {
        m_variant = count - 1;
        if (value.m_type == bkGradient)
            value.m_gradientVariant = std::uint8_t(m_variant);
    }
}

void CGradientPage::storeKind()
{
    CBackground &value = getValue();
    value.m_type = bkGradient;
    m_colourCount = value.m_gradientFlags == kTwoColourFlag ? 1 : 0;
    if (const int choice = styleChoiceOf(value.m_gradientStyle); choice >= 0)
        m_style = choice;
    m_variant = value.m_gradientVariant;
    exchangeAlignment(false);
    showColourControls();
}

void CGradientPage::prepareControls()
{
    if (m_list)
        m_list->layOut();
    applyVariantCount();
    if (m_slider) {
        m_exchanging = true;
        m_slider->setEnabled(true);
        m_slider->setRange(0, 100);
        m_slider->setSingleStep(1);
        m_slider->setPageStep(10);
        m_exchanging = false;
    }
}

void CGradientPage::refreshPage()
{
    CBackground &value = getValue();
    if (!m_list)
        return;
    if (value.m_type != bkGradient) {
        m_list->setColours(value.m_color, 0, 0, 0);
        return;
    }
    getSheet().updateSample();
    m_list->setColours(value.m_color, value.m_secondColor, m_style >= 0 ? m_style * 256 : 0, 0,
                       true);
}

void CGradientPage::onColourCount()
{
    markCurrent();
    exchange(true);
    CBackground &value = getValue();
    const bool switching = !isGradient();
    if (switching) {
        switchToGradient();
        m_style = 0;
        value.m_gradientStyle = 0;
        m_variant = 0;
        value.m_gradientVariant = 0;
    }
    value.m_gradientFlags = m_colourCount == 1 ? kTwoColourFlag : 0;
    if (switching) {
        m_position = 0;
        value.m_secondColor = shadeColour(value.m_color, 0);
        showColourControls();
        onAlignment();
    }
    storeKind();
    refreshPage();
}

void CGradientPage::onStyle()
{
    markCurrent();
    exchange(true);
    CBackground &value = getValue();
    const bool switching = !isGradient();
    if (switching) {
        switchToGradient();
        m_colourCount = 0;
        value.m_gradientFlags = 0;
        m_variant = 0;
        value.m_gradientVariant = 0;
    }
    value.m_gradientStyle = 256 * std::max(0, m_style);
    if (switching) {
        value.m_secondColor = 0;
        m_list->setColours(value.m_color, 0, value.m_gradientStyle, 0);
        showColourControls();
        onAlignment();
    }
    applyVariantCount();
    refreshPage();
}

void CGradientPage::onVariantSelected()
{
    markCurrent();
    const int index = m_list->selectedIndex();
    if (index < 0)
        return;
    m_variant = index;
    CBackground &value = getValue();
    if (!isGradient()) {
        switchToGradient();
        m_colourCount = 0;
        m_style = 0;
        value.m_gradientFlags = 0;
        value.m_gradientStyle = 0;
        m_position = 0;
        value.m_secondColor = shadeColour(value.m_color, 0);
        showColourControls();
    }
    value.m_gradientVariant = std::uint8_t(index & 0xFF);
    refreshPage();
}

void CGradientPage::onAlignment()
{
    markCurrent();
    exchange(true);
    CBackground &value = getValue();
    if (!isGradient()) {
        switchToGradient();
        m_colourCount = 0;
        m_style = 0;
        value.m_gradientFlags = 0;
        value.m_gradientStyle = 0;
        m_variant = 0;
        value.m_gradientVariant = 0;
        m_position = 0;
        value.m_secondColor = shadeColour(value.m_color, 0);
        showColourControls();
    }
    exchangeAlignment(true);
    refreshPage();
}

void CGradientPage::onHScroll(int code, int thumb)
{
    markCurrent();
    int position = m_slider ? m_slider->value() : m_position;
    switch (code) {
    case scLineUp: position -= 1; break;
    case scLineDown: position += 1; break;
    case scPageUp: position -= 10; break;
    case scPageDown: position += 10; break;
    case scThumbPosition:
    case scThumbTrack: position = thumb; break;
    default: break;
    }
    m_position = std::clamp(position, 0, 100);
    CBackground &value = getValue();
    value.m_secondColor = shadeColour(value.m_color, m_position);
    exchange(false);
    refreshPage();
}

void CGradientPage::onPickerCommit()
{
    markCurrent();
    exchange(true);
    CBackground &value = getValue();
    // In one-colour mode the second colour follows the first at the slider's position.
    if (isGradient() && value.m_gradientFlags != kTwoColourFlag)
        value.m_secondColor = shadeColour(value.m_color, m_position);
    refreshPage();
}

int CGradientPage::OnKillActive()
{
    if (CXBaseBkPage::OnKillActive() != 0)
        return 1;
    if (!isInitialised())
        return 0;
    exchange(true);
    CBackground &value = getValue();
    value.m_gradientFlags = m_colourCount == 1 ? kTwoColourFlag : 0;
    if (m_style >= 0)
        value.m_gradientStyle = m_style * 256;
    value.m_gradientVariant = std::uint8_t(m_variant & 0xFF);
    exchangeAlignment(true);
    return 0;
}

} // namespace kvx
