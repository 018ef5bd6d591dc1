#include "Stepmora/Pages/XAlgnPg.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/TextPageTexts.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

namespace tt = nmTextPageText;

struct SButton
{
    int id;
    bool horizontal;
    std::uint8_t value;
    std::uint32_t tip;
};

/// The six buttons: the horizontal row, then the vertical one.
constexpr std::array<SButton, 6> kButtons{{
    {CXAlgnPg::idLeft, true, CTextStyle::alignLeft, tt::kLeftTip},
    {CXAlgnPg::idCenter, true, CTextStyle::alignCenter, tt::kCenterTip},
    {CXAlgnPg::idRight, true, CTextStyle::alignRight, tt::kRightTip},
    {CXAlgnPg::idTop, false, CTextStyle::alignTop, tt::kTopTip},
    {CXAlgnPg::idMiddle, false, CTextStyle::alignMiddle, tt::kCenterTip},
    {CXAlgnPg::idBottom, false, CTextStyle::alignBottom, tt::kBottomTip},
}};

/// A 29 by 29 pictogram: three lines of text placed as the button's alignment places them.
QPixmap pictogram(const SButton &button)
{
    QPixmap picture(29, 29);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    const int widths[3] = {19, 13, 17};
    for (int line = 0; line < 3; ++line) {
        int width = widths[line];
        int left = 5;
        int top = 9 + line * 4;
        if (button.horizontal) {
            if (button.value == CTextStyle::alignCenter)
                left = (29 - width) / 2;
            else if (button.value == CTextStyle::alignRight)
                left = 24 - width;
        } else {
            width = 19;
            top = button.value == CTextStyle::alignTop      ? 4 + line * 4
                  : button.value == CTextStyle::alignBottom ? 15 + line * 4
                                                            : 9 + line * 4;
        }
        painter.drawRect(left, top, width, 2);
    }
    if (!button.horizontal) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(2, 1, 24, 26);
    }
    return picture;
}

} // namespace

CXAlgnPg::CXAlgnPg(CXTxtStgPg *textPage, bool limitAllowed)
    : CXBasePropPage(kTemplateId, tt::textPageString(tt::kAlignmentPage))
    , m_textPage(textPage)
    , m_style(textPage ? &textPage->WorkingStyle() : nullptr)
    , m_limitAllowed(limitAllowed)
{
    setObjectName(QStringLiteral("alignmentPage"));
    SetTemplate(QSize(246, 202), tt::textPageString(tt::kAlignmentPage));
}

CXAlgnPg::~CXAlgnPg() = default;

XProperty *CXAlgnPg::getXProperty() const
{
    return m_textPage ? m_textPage->getXProperty() : nullptr;
}

bool CXAlgnPg::isDirty() const
{
    return m_textPage && m_textPage->isDirty();
}

void CXAlgnPg::setDirty(bool dirty)
{
    if (m_textPage)
        m_textPage->setDirty(dirty);
}

void CXAlgnPg::drawSample(QPainter &painter, const QRect &rect)
{
    if (m_textPage)
        m_textPage->drawSample(painter, rect);
}

bool CXAlgnPg::Offered(std::int32_t bits) const
{
    XProperty *property = getXProperty();
    return property && (property->GetApplicableMembers() & bits) == bits;
}

QToolButton *CXAlgnPg::Button(int id) const
{
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].id == id)
            return m_buttons[i];
    return nullptr;
}

void CXAlgnPg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    if (CXNewPropSheet *sheet = getSheet()) {
        const QString caption = sheet->windowTitle();
        m_wrapOffered = caption != tt::textPageString(tt::kTreeFontCaption) &&
                        caption != tt::textPageString(tt::kStagingFontCaption);
    }
    auto *layout = new QVBoxLayout(this);
    const auto makeRow = [this, layout](bool horizontal) {
        auto *group = new QGroupBox(
            tt::textPageString(horizontal ? tt::kHorizontalGroup : tt::kVerticalGroup), this);
        group->setObjectName(QString::number(horizontal ? 4068 : 4069));
        auto *row = new QHBoxLayout(group);
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            if (kButtons[i].horizontal != horizontal)
                continue;
            auto *button = new QToolButton(group);
            button->setObjectName(QString::number(kButtons[i].id));
            button->setCheckable(true);
            button->setAutoRaise(false);
            button->setIcon(QIcon(pictogram(kButtons[i])));
            button->setIconSize(QSize(29, 29));
            button->setToolTip(tt::textPageString(kButtons[i].tip));
            button->setAccessibleName(button->toolTip());
            const int id = kButtons[i].id;
            connect(button, &QToolButton::clicked, this, [this, id] { OnAlign(id); });
            m_buttons[i] = button;
            row->addWidget(button);
        }
        row->addStretch(1);
        layout->addWidget(group);
        return group;
    };
    QGroupBox *horizontal = makeRow(true);
    QGroupBox *vertical = makeRow(false);

    auto *wrapRow = new QHBoxLayout;
    m_wordWrap = new QCheckBox(tt::textPageString(tt::kWordWrap), this);
    m_wordWrap->setObjectName(QString::number(idWordWrap));
    m_wordWrap->setTristate(true);
    connect(m_wordWrap, &QCheckBox::clicked, this, [this] { OnWordWrap(); });
    auto *limitLabel = new QLabel(tt::textPageString(tt::kLimitLabel), this);
    m_limit = new QComboBox(this);
    m_limit->setObjectName(QString::number(idLimit));
    limitLabel->setBuddy(m_limit);
    const std::uint32_t limits[4] = {tt::kNoLimit, tt::kTwoLines, tt::kThreeLines, tt::kFourLines};
    for (int i = 0; i < 4; ++i)
        m_limit->addItem(tt::textPageString(limits[i]), i);
    connect(m_limit, &QComboBox::activated, this, [this](int index) { OnLimit(index); });
    wrapRow->addWidget(m_wordWrap);
    wrapRow->addSpacing(12);
    wrapRow->addWidget(limitLabel);
    wrapRow->addWidget(m_limit);
    wrapRow->addStretch(1);
    layout->addLayout(wrapRow);
    layout->addStretch(1);

    RefreshWrap();
    RefreshRow(true);
    RefreshRow(false);
    if (!Offered(CTextStyle::mAlignment)) {
        horizontal->setEnabled(false);
        vertical->setEnabled(false);
    }
    if (!Offered(CTextStyle::mWordWrap)) {
        m_wordWrap->setEnabled(false);
        m_limit->setEnabled(false);
    }
    m_initialised = true;
}

void CXAlgnPg::RefreshRow(bool horizontal)
{
    if (!m_style)
        return;
    const bool present = m_style->m_members & CTextStyle::mAlignment;
    const std::uint8_t mask = horizontal ? CTextStyle::alignHorzMask : CTextStyle::alignVertMask;
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (m_buttons[i] && kButtons[i].horizontal == horizontal)
            m_buttons[i]->setChecked(present && (m_style->m_alignment & mask) == kButtons[i].value);
}

void CXAlgnPg::RefreshWrap()
{
    if (!m_wordWrap || !m_style)
        return;
    const bool present = m_style->m_members & CTextStyle::mWordWrap;
    m_wordWrap->setCheckState(!present             ? Qt::PartiallyChecked
                              : m_style->m_wordWrap ? Qt::Checked
                                                    : Qt::Unchecked);
    m_wordWrap->setEnabled(m_wrapOffered && Offered(CTextStyle::mWordWrap));
    const bool checked = present && m_style->m_wordWrap != 0;
    m_limit->setEnabled(checked && m_limitAllowed && m_wordWrap->isEnabled());
    const int item = present && m_style->m_wordWrap > 1 ? int(m_style->m_wordWrap) - 1 : 0;
    m_limit->setCurrentIndex(std::min(item, 3));
}

void CXAlgnPg::updateFromTextStyle(const CTextStyle *style)
{
    if (m_style && style && style != m_style) {
        m_style->m_alignment = style->m_alignment;
        m_style->m_wordWrap = style->m_wordWrap;
        m_style->m_members = (m_style->m_members & ~(CTextStyle::mAlignment | CTextStyle::mWordWrap)) |
                             (style->m_members & (CTextStyle::mAlignment | CTextStyle::mWordWrap));
    }
    RefreshRow(true);
    RefreshRow(false);
    RefreshWrap();
}

void CXAlgnPg::OnAlign(int id)
{
    if (!m_style)
        return;
    for (const SButton &button : kButtons) {
        if (button.id != id)
            continue;
        const std::uint8_t mask = button.horizontal ? CTextStyle::alignHorzMask
                                                    : CTextStyle::alignVertMask;
        const bool wasPresent = m_style->m_members & CTextStyle::mAlignment;
        m_style->m_alignment = std::uint8_t((m_style->m_alignment & ~mask) | button.value);
        m_style->m_members |= CTextStyle::mAlignment;
        setDirty(true);
        RefreshRow(button.horizontal);
        if (!wasPresent)
            RefreshRow(!button.horizontal);
    }
    refreshSample();
}

void CXAlgnPg::OnWordWrap()
{
    if (!m_style)
        return;
    const bool wasPresent = m_style->m_members & CTextStyle::mWordWrap;
    // A click turns a determined box over; an undetermined one becomes unchecked.
    const bool checked = wasPresent && m_style->m_wordWrap == 0;
    m_style->m_members |= CTextStyle::mWordWrap;
    m_style->m_wordWrap = checked ? std::uint8_t(m_limit->currentIndex() + 1) : 0;
    // The limit list keeps its item, so that checking again takes it back.
    m_wordWrap->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_limit->setEnabled(checked && m_limitAllowed);
    setDirty(true);
    refreshSample();
}

void CXAlgnPg::OnLimit(int index)
{
    if (!m_style || index < 0)
        return;
    m_style->m_members |= CTextStyle::mWordWrap;
    m_style->m_wordWrap = std::uint8_t(index + 1);
    setDirty(true);
    refreshSample();
}

} // namespace kvx
