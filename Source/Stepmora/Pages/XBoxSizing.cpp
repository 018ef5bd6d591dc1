#include "Stepmora/Pages/XBoxSizing.h"

#include "Corvalin/Styles/PosLayout.h"
#include "Stepmora/Texts/SheetTexts.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QLocale>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace kvx {
namespace {

namespace st = nmSheetText;

/// The members the page hands over.
constexpr std::int32_t kSizingMembers = 0x377FF;
constexpr double kMmPerInch = 25.4;

} // namespace

CXBoxSizing::CXBoxSizing(XProperty *property)
    : CXBasePropPage(kTemplateId, st::sheetString(st::kBoxSizingPage))
    , m_property(property)
    , m_inches(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem)
{
    setObjectName(QStringLiteral("boxSizingPage"));
    SetTemplate(QSize(237, 175), st::sheetString(st::kBoxSizingPage));
    m_layout = dynamic_cast<CPosLayout *>(property);
    if (m_layout)
        m_layout->m_members &= ~CPosLayout::mCollapsed;
}

CXBoxSizing::~CXBoxSizing() = default;

double CXBoxSizing::ToShown(double inches) const
{
    return m_inches ? inches : inches * kMmPerInch;
}

double CXBoxSizing::ToInches(double shown) const
{
    return std::clamp(m_inches ? shown : shown / kMmPerInch, 0.0, kMaxInches);
}

void CXBoxSizing::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *layout = new QGridLayout(this);
    const QString unit = st::sheetString(m_inches ? st::kInch : st::kMm);
    const auto edit = [this](int id) {
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(QString::number(id));
        box->setDecimals(2);
        box->setRange(0.0, ToShown(kMaxInches));
        connect(box, &QDoubleSpinBox::valueChanged, this, [this](double) { OnSizeEdited(); });
        return box;
    };
    const auto label = [](std::uint32_t text, QWidget *buddy, QWidget *parent) {
        auto *made = new QLabel(st::sheetString(text), parent);
        made->setBuddy(buddy);
        return made;
    };
    const auto radio = [this](std::uint32_t text, int id) {
        auto *button = new QRadioButton(st::sheetString(text), this);
        button->setObjectName(QString::number(id));
        return button;
    };
    auto *widthGroup = new QGroupBox(st::sheetString(st::kWidthGroup), this);
    auto *widthGrid = new QGridLayout(widthGroup);
    m_autoWidth = radio(st::kAutoWidth, idAutoWidth);
    m_fixedWidth = radio(st::kFixedWidth, idFixedWidth);
    m_minMaxWidth = radio(st::kMinMaxWidth, idMinMaxWidth);
    auto *widthModes = new QButtonGroup(this);
    widthModes->addButton(m_autoWidth, 0);
    widthModes->addButton(m_fixedWidth, 1);
    widthModes->addButton(m_minMaxWidth, 2);
    widthGrid->addWidget(m_autoWidth, 0, 0);
    widthGrid->addWidget(m_fixedWidth, 1, 0);
    widthGrid->addWidget(m_minMaxWidth, 2, 0);
    m_width = edit(idWidth);
    m_maxWidth = edit(idMaxWidth);
    widthGrid->addWidget(label(st::kWidthLabel, m_width, widthGroup), 0, 1);
    widthGrid->addWidget(m_width, 0, 2);
    widthGrid->addWidget(new QLabel(unit, widthGroup), 0, 3);
    widthGrid->addWidget(label(st::kMaxWidthLabel, m_maxWidth, widthGroup), 1, 1);
    widthGrid->addWidget(m_maxWidth, 1, 2);
    widthGrid->addWidget(new QLabel(unit, widthGroup), 1, 3);
    auto *widthNote = new QLabel(st::sheetString(st::kWidthNote), widthGroup);
    widthNote->setWordWrap(true);
    widthGrid->addWidget(widthNote, 3, 0, 1, 4);
    layout->addWidget(widthGroup, 0, 0);

    auto *heightGroup = new QGroupBox(st::sheetString(st::kHeightGroup), this);
    auto *heightGrid = new QGridLayout(heightGroup);
    m_autoHeight = radio(st::kAutoHeight, idAutoHeight);
    m_minHeight = radio(st::kMinHeight, idMinHeight);
    auto *heightModes = new QButtonGroup(this);
    heightModes->addButton(m_autoHeight, 0);
    heightModes->addButton(m_minHeight, 1);
    heightGrid->addWidget(m_autoHeight, 0, 0);
    heightGrid->addWidget(m_minHeight, 1, 0);
    m_height = edit(idHeight);
    heightGrid->addWidget(label(st::kHeightLabel, m_height, heightGroup), 0, 1);
    heightGrid->addWidget(m_height, 0, 2);
    heightGrid->addWidget(new QLabel(unit, heightGroup), 0, 3);
    auto *heightNote = new QLabel(st::sheetString(st::kHeightNote), heightGroup);
    heightNote->setWordWrap(true);
    heightGrid->addWidget(heightNote, 2, 0, 1, 4);
    layout->addWidget(heightGroup, 1, 0);
    layout->setRowStretch(2, 1);

    Refresh();
    connect(widthModes, &QButtonGroup::idClicked, this, [this](int mode) { OnWidthMode(mode); });
    connect(heightModes, &QButtonGroup::idClicked, this, [this](int mode) { OnHeightMode(mode); });
    const bool editable = m_layout && (m_property->GetApplicableMembers() & CPosLayout::mBoxSize);
    setEnabled(m_layout != nullptr);
    if (!editable) {
        m_width->setEnabled(false);
        m_maxWidth->setEnabled(false);
        m_height->setEnabled(false);
    }
    m_initialised = true;
}

void CXBoxSizing::Refresh()
{
    if (!m_layout || !m_width)
        return;
    m_loading = true;
    const CPosLayout &l = *m_layout;
    const int widthMode = (l.m_options & poAutoWidth) || !(l.m_members & CPosLayout::mAutoWidth)
                              ? 0
                          : (l.m_options & poFixedSize) ? 1
                                                        : 2;
    const int heightMode =
        (l.m_options & poAutoHeight) || !(l.m_members & CPosLayout::mAutoHeight) ? 0 : 1;
    (widthMode == 0 ? m_autoWidth : widthMode == 1 ? m_fixedWidth : m_minMaxWidth)->setChecked(true);
    (heightMode == 0 ? m_autoHeight : m_minHeight)->setChecked(true);
    m_width->setEnabled(widthMode != 0);
    m_maxWidth->setEnabled(widthMode == 2);
    m_height->setEnabled(heightMode == 1);
    const bool sizes = l.m_members & CPosLayout::mBoxSize;
    for (QDoubleSpinBox *box : {m_width, m_maxWidth, m_height})
        box->setSpecialValueText(sizes ? QString() : QStringLiteral(" "));
    m_width->setValue(sizes ? ToShown(l.m_boxSize.cx) : 0.0);
    m_height->setValue(sizes ? ToShown(l.m_boxSize.cy) : 0.0);
    const bool hasMaximum = sizes && l.m_maxWidth > 0.000001;
    m_maxWidth->setSpecialValueText(hasMaximum ? QString() : QStringLiteral(" "));
    m_maxWidth->setValue(hasMaximum ? ToShown(l.m_maxWidth) : 0.0);
    m_loading = false;
}

void CXBoxSizing::OnWidthMode(int mode)
{
    if (!m_layout)
        return;
    CPosLayout &l = *m_layout;
    l.m_options &= ~(poAutoWidth | poFixedSize);
    if (mode == 0)
        l.m_options |= poAutoWidth;
    else if (mode == 1)
        l.m_options |= poFixedSize;
    // Both width flags were just set or cleared: both go out; the height mode is not touched.
    l.m_members |= CPosLayout::mAutoWidth | CPosLayout::mFixedSize;
    m_width->setEnabled(mode != 0);
    m_maxWidth->setEnabled(mode == 2);
    if (m_initialised)
        setDirty(true);
}

void CXBoxSizing::OnHeightMode(int mode)
{
    if (!m_layout)
        return;
    CPosLayout &l = *m_layout;
    if (mode == 0)
        l.m_options |= poAutoHeight;
    else
        l.m_options &= ~poAutoHeight;
    l.m_members |= CPosLayout::mAutoHeight;
    m_height->setEnabled(mode == 1);
    if (m_initialised)
        setDirty(true);
}

void CXBoxSizing::OnSizeEdited()
{
    if (!m_initialised || m_loading || !m_layout)
        return;
    CPosLayout &l = *m_layout;
    // The sizes are given now (set only once: setting it again retypes the edit's text).
    for (QDoubleSpinBox *box : {m_width, m_maxWidth, m_height})
        if (!box->specialValueText().isEmpty())
            box->setSpecialValueText(QString());
    l.m_boxSize.cx = ToInches(m_width->value());
    l.m_boxSize.cy = ToInches(m_height->value());
    l.m_maxWidth = ToInches(m_maxWidth->value());
    l.m_members |= CPosLayout::mBoxSize;
    setDirty(true);
}

bool CXBoxSizing::collectProperties(CStdPropList &list)
{
    if (!m_layout)
        return true;
    XPtr<XProperty> copy;
    if (!m_property->Duplicate(&copy) || !copy)
        return true;
    copy->SetMembers(copy->GetMembers() & kSizingMembers);
    list.StoreProperty(copy.Get());
    return true;
}

} // namespace kvx
