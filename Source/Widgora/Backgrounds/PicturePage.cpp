#include "Widgora/Backgrounds/PicturePage.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BkPageControls.h"
#include "Widgora/Misc/PreviewPad.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Texts/FillEffectsTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kvx {

namespace ft = nmFillText;

CPicturePage::CPicturePage(CBackgroundSheet &sheet)
    : CXBaseBkPage(sheet, kTemplateId, ft::fillString(ft::kPicturePage))
{
    setObjectName(QStringLiteral("picturePage"));
    SetTemplate(QSize(250, 215), ft::fillString(ft::kPicturePage));
    CBackground &value = getValue();
    if (value.m_type == bkPicture) {
        markCurrent();
        m_picture = value.m_picture;
        m_lock = (value.m_fitting & kUnlockedBit) == 0;
        m_fillColour = value.m_color;
        nameFromValue(value);
    } else if (value.m_color != noColor) {
        m_fillColour = value.m_color;
    }
}

CPicturePage::~CPicturePage() = default;

QWidget *CPicturePage::getOwnerWindow()
{
    return &getSheet();
}

void CPicturePage::OnInitDialog()
{
    CXBaseBkPage::OnInitDialog();
    using namespace nmBkPageControls;
    auto *grid = new QGridLayout(this);
    const bool holds = canHoldPicture(getValue());
    if (!holds) {
        auto *notice = new QLabel(ft::fillString(ft::kNoPictureHolder), this);
        notice->setObjectName(QString::number(idNotice));
        notice->setWordWrap(true);
        grid->addWidget(notice, 0, 0, 1, 3);
    }
    m_pad = new CPreviewPad(this);
    m_pad->setObjectName(QString::number(idPad));
    m_pad->setMinimumSize(80, 80);
    grid->addWidget(m_pad, 1, 0, 1, 3);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QString::number(idName));
    m_nameEdit->setReadOnly(true);
    m_nameEdit->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_nameEdit, 2, 0, 1, 2);
    auto *select = new QPushButton(ft::fillString(ft::kSelectPictureButton), this);
    select->setObjectName(QString::number(idSelect));
    select->setAutoDefault(false);
    grid->addWidget(select, 2, 2);
    m_lockBox = new QCheckBox(ft::fillString(ft::kLockAspect), this);
    m_lockBox->setObjectName(QString::number(idLock));
    grid->addWidget(m_lockBox, 3, 0);
    QLabel *fillLabel = label(this, ft::kFillColorLabel, idFillLabel);
    grid->addWidget(fillLabel, 3, 1);
    m_fill = new CColorPicker(this);
    m_fill->setObjectName(QString::number(idFillColor));
    fillLabel->setBuddy(m_fill);
    m_fill->SetDefaultText(ft::fillString(ft::kFillColorDefault));
    grid->addWidget(m_fill, 3, 2);
    auto *align = frame(this, ft::kAlignmentFrame, idAlignFrame);
    auto *alignRow = new QHBoxLayout(align);
    m_alignGroup = new QButtonGroup(this);
    alignRow->addWidget(radio(align, m_alignGroup, ft::kAlignChartPicture, idAlignChart, 0));
    alignRow->addWidget(radio(align, m_alignGroup, ft::kAlignBox, idAlignBox, 1));
    alignRow->addWidget(radio(align, m_alignGroup, ft::kAlignField, idAlignField, 2));
    grid->addWidget(align, 4, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    m_pad->setPreviewCallBack(this);
    m_pad->setSquare(false);
    const int flags = getSheet().getFlags();
    align->setVisible((flags & 3) != 0);
    if (QWidget *field = findChild<QWidget *>(QString::number(idAlignField)))
        field->setVisible((flags & 2) != 0);
    if (holds) {
        connect(select, &QPushButton::clicked, this, [this] { onSelectPicture(); });
        connect(m_lockBox, &QCheckBox::clicked, this, [this] { onControlChanged(); });
        connect(m_alignGroup, &QButtonGroup::idClicked, this, [this](int) { onControlChanged(); });
        connect(m_fill, &CXBasePicker::selEndOk, this, [this](std::uintptr_t, int) {
            onControlChanged();
            m_fill->setFocus();
        });
    } else {
        select->setEnabled(false);
        m_lockBox->setEnabled(false);
    }
    onFirstUpdate();
    applyVisibility();
    setInitialised();
}

void CPicturePage::applyVisibility()
{
    if (!m_lockBox)
        return;
    m_lockBox->setVisible(isCurrent());
    const bool fill = m_lock;
    m_fill->setVisible(fill);
    if (QWidget *label = findChild<QWidget *>(QString::number(idFillLabel)))
        label->setVisible(fill);
}

void CPicturePage::exchange(bool save)
{
    if (!m_lockBox)
        return;
    CBackground &value = getValue();
    if (save) {
        m_fillColour = m_fill->GetColor();
        m_lock = m_lockBox->isChecked();
        getAlignment() = m_alignGroup->checkedId();
        exchangeAlignment(true);
        value.m_fitting = m_lock ? value.m_fitting & ~kUnlockedBit : value.m_fitting | kUnlockedBit;
        refreshPage();
        m_pad->update();
        return;
    }
    m_nameEdit->setText(fileTitle(getName()));
    m_fill->SetColor(m_fillColour);
    m_lockBox->setChecked(m_lock);
    nmBkPageControls::setChecked(m_alignGroup, getAlignment());
}

void CPicturePage::storeKind()
{
    CBackground &value = getValue();
    value.m_type = bkPicture;
    if (m_picture)
        value.m_picture = m_picture;
}

void CPicturePage::refreshPage()
{
    if (m_nameEdit)
        m_nameEdit->setText(fileTitle(getName()));
    getSheet().updateSample();
    if (m_pad)
        m_pad->update();
    applyVisibility();
}

void CPicturePage::drawSample(QPainter &painter, const QRect &rect)
{
    CBackground &value = getValue();
    const std::uint32_t kept = value.m_color;
    value.m_color = m_fillColour;
    CXBaseBkPage::drawSample(painter, rect);
    value.m_color = kept;
}

void CPicturePage::applyPage(bool withColour)
{
    if (!isCurrent())
        return;
    exchange(true);
    CBackground &value = getValue();
    if (withColour)
        value.m_color = m_fillColour;
    commitPicture(value, getName(), getSheet());
}

int CPicturePage::OnKillActive()
{
    if (CXBaseBkPage::OnKillActive() != 0)
        return 1;
    if (isInitialised())
        exchange(true);
    exchangeAlignment(true);
    return 0;
}

void CPicturePage::onSelectPicture()
{
    browse(getValue(), getSheet());
}

void CPicturePage::onControlChanged()
{
    if (!isInitialised())
        return;
    exchange(true);
    applyVisibility();
}

void CPicturePage::afterBrowse()
{
    markCurrent();
    syncPicture(getValue(), nullptr);
    applyPage(false);
    refreshPage();
    if (m_pad)
        m_pad->update();
}

void CPicturePage::drawPreview(QPainter &painter, const QRect &rect)
{
    if (!m_picture && getName().isEmpty())
        return;
    drawSample(painter, rect);
}

} // namespace kvx
