#include "Stepmora/Pages/XPicture7Pg.h"

#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/Utilities/InternationalOption.h"
#include "Panovex/Utilities/NumberText.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/PicturePageTexts.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kvx {
namespace {

namespace pt = nmPicturePageText;

constexpr double kPictureMmPerInch = 25.4;

} // namespace

CXPicture7Pg::CXPicture7Pg(XProperty *property)
    : CXBasePropPage(kTemplateId, pt::picturePageString(pt::kPicturePage))
    , m_property(property)
    , m_inches(InternationalOption(QStringLiteral("iMeasure")).trimmed().toInt() != 0)
{
    setObjectName(QStringLiteral("picturePage"));
    SetTemplate(QSize(260, 200), pt::picturePageString(pt::kPicturePage));
    if (auto *style = dynamic_cast<CZtImageStyle *>(property))
        m_style = *style;
}

CXPicture7Pg::~CXPicture7Pg() = default;

double CXPicture7Pg::ToShown(double inches) const
{
    return m_inches ? inches : inches * kPictureMmPerInch;
}

double CXPicture7Pg::ToInches(double shown) const
{
    return m_inches ? shown : shown / kPictureMmPerInch;
}

bool CXPicture7Pg::Editable(std::int32_t bit) const
{
    return m_property && (m_property->GetApplicableMembers() & bit);
}

bool CXPicture7Pg::PictureLocked() const
{
    return (m_style.m_members & CZtImageStyle::mKeepAspect) && m_style.m_keepAspect == 1;
}

bool CXPicture7Pg::FrameLocked() const
{
    if (m_photo)
        return PictureLocked();
    return (m_style.m_members & CZtImageStyle::mSecondFlag) && m_style.m_secondFlag == 1;
}

void CXPicture7Pg::BuildControls()
{
    const auto text = [](std::uint32_t id) { return pt::picturePageString(id); };
    const auto named = [](QWidget *widget, int id) {
        widget->setObjectName(QString::number(id));
        return widget;
    };
    auto *column = new QVBoxLayout(this);
    auto *size = new QGroupBox(text(pt::kSizeGroup), this);
    m_sizeGroup = named(size, idSizeGroup);
    auto *grid = new QGridLayout(size);
    m_frameCaption = new QLabel(text(pt::kFrameCaption), size);
    m_pictureCaption = new QLabel(text(pt::kPictureCaption), size);
    named(m_frameCaption, idFrameCaption);
    named(m_pictureCaption, idPictureCaption);
    static constexpr std::array<int, 4> kEditIds{idFrameHeight, idFrameWidth, idPictureHeight,
                                                 idPictureWidth};
    static constexpr std::array<std::uint32_t, 4> kLabels{pt::kFrameHeight, pt::kFrameWidth,
                                                          pt::kPictureHeight, pt::kPictureWidth};
    for (int value = 0; value < 4; ++value) {
        auto *edit = new CDblEd(size);
        named(edit, kEditIds[std::size_t(value)]);
        edit->setMaximumWidth(64);
        edit->installEventFilter(this);
        auto *spin = new CPageSetupSpin(size);
        named(spin, kSpinIds[std::size_t(value)]);
        spin->SetOnDelta([this, value](int delta) { OnSpin(value, delta); });
        m_edits[std::size_t(value)] = edit;
        m_spins[std::size_t(value)] = spin;
        const bool frame = value < vPictureHeight;
        auto *label = new QLabel(text(kLabels[std::size_t(value)]), size);
        label->setBuddy(edit);
        auto *unit = new QLabel(frame ? QString() : text(pt::kPercent), size);
        if (frame)
            named(unit, value == vFrameHeight ? idFrameHeightUnit : idFrameWidthUnit);
        const int row = frame ? 1 : 4;
        const int at = (value % 2) * 4;
        grid->addWidget(label, row, at);
        auto *pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(edit);
        pair->addWidget(spin);
        grid->addLayout(pair, row, at + 1);
        grid->addWidget(unit, row, at + 2);
    }
    m_frameLock = new QCheckBox(text(pt::kFrameLock), size);
    m_pictureLock = new QCheckBox(text(pt::kPictureLock), size);
    named(m_frameLock, idFrameLock);
    named(m_pictureLock, idPictureLock);
    grid->addWidget(m_frameCaption, 0, 0, 1, 8);
    grid->addWidget(m_frameLock, 2, 0, 1, 8);
    grid->addWidget(m_pictureCaption, 3, 0, 1, 8);
    grid->addWidget(m_pictureLock, 5, 0, 1, 8);
    auto *modes = new QHBoxLayout;
    m_autoFrame = new QRadioButton(text(pt::kAutoFrame), size);
    m_autoScale = new QRadioButton(text(pt::kAutoScale), size);
    m_manual = new QRadioButton(text(pt::kManual), size);
    auto *modeGroup = new QButtonGroup(this);
    for (auto [radio, id, mode] : {std::tuple{m_autoFrame, int(idAutoFrame), int(ismAutoFrame)},
                                   std::tuple{m_autoScale, int(idAutoScale), int(ismAutoScale)},
                                   std::tuple{m_manual, int(idManual), int(ismManual)}}) {
        named(radio, id);
        modeGroup->addButton(radio, mode);
    }
    // Autoframe at the left, Autoscale in the middle, Manual at the right, however wide the
    // page: the outer two as wide as each other.
    const int outer = std::max(m_autoFrame->sizeHint().width(), m_manual->sizeHint().width());
    m_autoFrame->setFixedWidth(outer);
    m_manual->setFixedWidth(outer);
    modes->addWidget(m_autoFrame);
    modes->addStretch(1);
    modes->addWidget(m_autoScale);
    modes->addStretch(1);
    modes->addWidget(m_manual);
    grid->addLayout(modes, 6, 0, 1, 8);
    column->addWidget(size);

    auto *alignments = new QHBoxLayout;
    const auto alignment = [&](std::uint32_t caption, std::array<QRadioButton *, 3> &radios,
                               std::array<std::uint32_t, 3> texts, std::array<int, 3> ids) {
        auto *group = new QGroupBox(text(caption), this);
        auto *row = new QHBoxLayout(group);
        auto *buttons = new QButtonGroup(this);
        for (std::size_t i = 0; i < 3; ++i) {
            radios[i] = new QRadioButton(text(texts[i]), group);
            named(radios[i], ids[i]);
            buttons->addButton(radios[i], int(i));
            row->addWidget(radios[i]);
        }
        alignments->addWidget(group);
        return buttons;
    };
    QButtonGroup *horizontal =
        alignment(pt::kHorizontal, m_horizontal, {pt::kLeft, pt::kCenter, pt::kRight},
                  {idLeft, idCenter, idRight});
    QButtonGroup *vertical =
        alignment(pt::kVertical, m_vertical, {pt::kTop, pt::kMiddle, pt::kBottom},
                  {idTop, idMiddle, idBottom});
    column->addLayout(alignments);

    auto *source = new QGroupBox(text(pt::kSourceGroup), this);
    m_sourceGroup = named(source, idSourceGroup);
    auto *sourceRow = new QHBoxLayout(source);
    m_sourceName = new QLineEdit(source);
    m_sourceName->setReadOnly(true);
    named(m_sourceName, idSourceName);
    m_modify = new QPushButton(text(pt::kModify), source);
    named(m_modify, idModify);
    sourceRow->addWidget(m_sourceName, 1);
    sourceRow->addWidget(m_modify);
    column->addWidget(source);
    column->addStretch(1);

    connect(m_pictureLock, &QCheckBox::clicked, this, [this] { OnPictureLock(); });
    connect(m_frameLock, &QCheckBox::clicked, this, [this] { OnFrameLock(); });
    connect(modeGroup, &QButtonGroup::idClicked, this, [this](int mode) { OnMode(mode); });
    connect(horizontal, &QButtonGroup::idClicked, this, [this](int index) {
        OnAlignment(alignHorzMask, kHorizontalBits[std::size_t(index)]);
    });
    connect(vertical, &QButtonGroup::idClicked, this, [this](int index) {
        OnAlignment(alignVertMask, kVerticalBits[std::size_t(index)]);
    });
    connect(m_modify, &QPushButton::clicked, this, [this] { OnModify(); });
    m_autoFrame->setToolTip(text(pt::kAutoFrameTip));
    m_autoScale->setToolTip(text(pt::kAutoScaleTip));
    m_manual->setToolTip(text(pt::kManualTip));
}

void CXPicture7Pg::FindSource()
{
    if (CXNewPropSheet *sheet = getSheet())
        m_helper = sheet->ImageHelper();
    if (!m_helper)
        return;
    m_source = SImageSource();
    m_sourceKind = std::max(0, m_helper->GetImageSource(m_source, m_photo));
    m_sourceModifiable = m_sourceKind == IXImgPropHelper::kChangeableSource;
}

void CXPicture7Pg::ShowSourceName()
{
    QString name = m_source.name;
    if (name.isEmpty())
        name = pt::picturePageString(m_source.embedded ? pt::kEmbedded : pt::kUnknownSource);
    m_sourceName->setText(name);
}

void CXPicture7Pg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    BuildControls();
    FindSource();
    if (!m_sourceModifiable) {
        m_modify->setEnabled(false);
        m_sourceName->setEnabled(false);
    }
    const bool sized = m_style.m_members & CZtImageStyle::mSize;
    if (m_sourceKind != IXImgPropHelper::kNoSource) {
        if (sized && m_source.hasPicture) {
            m_picturePresent = true;
            if (m_sourceKind == IXImgPropHelper::kChangeableSource) {
                ShowSourceName();
                if (m_photo)
                    m_frameCaption->setText(pt::picturePageString(pt::kSizeCaption));
            }
            m_naturalWidth = m_source.width;
            m_naturalHeight = m_source.height;
        } else if (m_photo) {
            m_style.m_scale = CDSize();
            m_style.m_rect.right = m_style.m_rect.left;
            m_style.m_rect.bottom = m_style.m_rect.top;
        } else if (!sized) {
            m_style.m_scale = CDSize(100.0, 100.0);
        }
    } else {
        m_sourceGroup->hide();
        if (!sized)
            m_style.m_scale = CDSize(100.0, 100.0);
    }
    if (m_photo) {
        m_frameLock->hide();
        m_sizeGroup->setProperty("title", pt::picturePageString(pt::kSizeScaleGroup));
        m_frameCaption->setText(pt::picturePageString(pt::kSizeRow));
        m_pictureCaption->setText(pt::picturePageString(pt::kScaleRow));
    }
    const CUnit unit(m_inches ? CUnit::Inch : CUnit::Millimetre);
    for (int value : {vFrameHeight, vFrameWidth}) {
        m_edits[std::size_t(value)]->SetUnit(unit);
        m_edits[std::size_t(value)]->setTxtUnit(
            m_sizeGroup, value == vFrameHeight ? idFrameHeightUnit : idFrameWidthUnit);
    }
    LoadControls();
    EnableForMode();
    if (m_photo && sized) {
        if (std::abs(m_naturalHeight) > kTinyLength)
            m_edits[vPictureHeight]->SetText(
                RoundValue(FrameHeight(m_style) / m_naturalHeight * 100.0, 1, 2));
        if (std::abs(m_naturalWidth) > kTinyLength)
            m_edits[vPictureWidth]->SetText(
                RoundValue(FrameWidth(m_style) / m_naturalWidth * 100.0, 1, 2));
    }
    for (QRadioButton *mode : {m_autoFrame, m_autoScale, m_manual})
        mode->setVisible(!m_photo);
    if (!m_photo && m_autoScale->isChecked()) {
        m_pictureLock->setTristate(false);
        m_pictureLock->setCheckState(Qt::Checked);
        m_pictureLock->setEnabled(false);
    }
    if (CXNewPropSheet *sheet = getSheet()) {
        sheet->SetScope(CXNewPropSheet::amSelection);
        sheet->SyncScopeRadios();
        sheet->EnableApply(false);
    }
}

void CXPicture7Pg::LoadControls()
{
    const std::int32_t present = m_style.m_members;
    const bool sized = present & CZtImageStyle::mSize;
    for (int value = 0; value < 4; ++value) {
        m_edits[std::size_t(value)]->setEnabled(Editable(CZtImageStyle::mSize));
        if (sized)
            ShowValue(value, StoredValue(value));
    }
    const std::array<std::pair<QRadioButton *, int>, 3> modes{
        std::pair{m_manual, int(ismManual)}, std::pair{m_autoFrame, int(ismAutoFrame)},
        std::pair{m_autoScale, int(ismAutoScale)}};
    for (const auto &[radio, mode] : modes) {
        radio->setEnabled(Editable(CZtImageStyle::mSize));
        if (sized)
            radio->setChecked(m_style.m_sizeMode == mode);
    }
    const bool aligned = present & CZtImageStyle::mAlignment;
    const std::uint8_t horizontal = m_style.m_alignment & alignHorzMask;
    const std::uint8_t vertical = m_style.m_alignment & alignVertMask;
    for (std::size_t i = 0; i < 3; ++i) {
        m_horizontal[i]->setEnabled(Editable(CZtImageStyle::mAlignment));
        m_vertical[i]->setEnabled(Editable(CZtImageStyle::mAlignment));
        if (aligned) {
            m_horizontal[i]->setChecked(horizontal == kHorizontalBits[i]);
            m_vertical[i]->setChecked(vertical == kVerticalBits[i]);
        }
    }
    const auto lock = [](QCheckBox *box, bool editable, bool given, std::uint8_t value) {
        box->setEnabled(editable);
        box->setTristate(!given);
        box->setCheckState(!given ? Qt::PartiallyChecked : value ? Qt::Checked : Qt::Unchecked);
    };
    lock(m_pictureLock, Editable(CZtImageStyle::mKeepAspect), present & CZtImageStyle::mKeepAspect,
         m_style.m_keepAspect);
    lock(m_frameLock, Editable(CZtImageStyle::mSecondFlag), present & CZtImageStyle::mSecondFlag,
         m_style.m_secondFlag);
}

double CXPicture7Pg::StoredValue(int value) const
{
    switch (value) {
    case vFrameHeight:
        return FrameHeight(m_style);
    case vFrameWidth:
        return FrameWidth(m_style);
    case vPictureHeight:
        return m_style.m_scale.cy;
    default:
        return m_style.m_scale.cx;
    }
}

void CXPicture7Pg::ShowValue(int value, double stored)
{
    CDblEd *edit = m_edits[std::size_t(value)];
    if (value < vPictureHeight)
        edit->SetText(RoundValue(ToShown(stored), 2, 6));
    else
        edit->SetText(RoundValue(stored, 2, 4));
}

void CXPicture7Pg::EnableForMode()
{
    if (m_photo)
        return;
    const bool sized = m_style.m_members & CZtImageStyle::mSize;
    const int mode = m_style.m_sizeMode;
    const bool frame = mode != ismAutoFrame;
    const bool picture = mode != ismAutoScale;
    for (int value = 0; value < 4; ++value) {
        const bool on = value < vPictureHeight ? frame : picture;
        m_edits[std::size_t(value)]->setEnabled(on && Editable(CZtImageStyle::mSize));
        m_spins[std::size_t(value)]->setEnabled(on && Editable(CZtImageStyle::mSize));
        if (!on)
            m_edits[std::size_t(value)]->setText(QString());
        else if (sized)
            ShowValue(value, StoredValue(value));
    }
    m_frameLock->setEnabled(frame && Editable(CZtImageStyle::mSecondFlag));
    if (mode != ismAutoScale)
        m_pictureLock->setEnabled(picture && Editable(CZtImageStyle::mKeepAspect));
    refreshSample();
}

void CXPicture7Pg::OnSpin(int value, int delta)
{
    CDblEd *edit = m_edits[std::size_t(value)];
    if (delta != 0 && edit->isEnabled()) {
        const bool frame = value < vPictureHeight;
        const double step = frame ? 0.05 : 1.0;
        const double shown = std::max(0.0, edit->GetValue() - step * delta);
        edit->SetText(RoundValue(shown, 2, frame ? 6 : 4));
        Link(value, frame ? ToInches(shown) : shown);
    }
    setDirty(true);
}

void CXPicture7Pg::Commit(int value)
{
    if (!m_active)
        return;
    CDblEd *edit = m_edits[std::size_t(value)];
    if (edit->text().trimmed().isEmpty())
        return;
    const bool frame = value < vPictureHeight;
    const double stored = frame ? ToShown(StoredValue(value)) : StoredValue(value);
    const bool given = m_style.m_members & CZtImageStyle::mSize;
    if (given && RoundValue(edit->GetValue(), 2, 3) == RoundValue(stored, 2, 3))
        return;
    setDirty(true);
    Link(value, frame ? ToInches(edit->GetValue()) : edit->GetValue());
}

bool CXPicture7Pg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (int value = 0; value < 4; ++value)
            if (watched == m_edits[std::size_t(value)])
                Commit(value);
    return CXBasePropPage::eventFilter(watched, event);
}

int CXPicture7Pg::OnSetActive()
{
    const int result = CXBasePropPage::OnSetActive();
    QTimer::singleShot(0, this, [this] { Activated(); });
    return result;
}

void CXPicture7Pg::Activated()
{
    m_active = true;
}

int CXPicture7Pg::OnKillActive()
{
    QWidget *focused = QApplication::focusWidget();
    for (int value = 0; value < 4; ++value)
        if (focused && focused == m_edits[std::size_t(value)])
            Commit(value);
    m_active = false;
    return CXBasePropPage::OnKillActive();
}

void CXPicture7Pg::MakeScalesEqual()
{
    m_style.m_scale.cx = m_style.m_scale.cy;
    if (m_style.m_sizeMode != ismAutoFrame) {
        ShowValue(vPictureHeight, m_style.m_scale.cy);
        ShowValue(vPictureWidth, m_style.m_scale.cx);
        ShowValue(vFrameHeight, FrameHeight(m_style));
        ShowValue(vFrameWidth, FrameWidth(m_style));
    }
    Link(vFrameHeight, FrameHeight(m_style));
}

void CXPicture7Pg::OnPictureLock()
{
    setDirty(true);
    // A click on the third state unchecks (the box toggled on from there): two states on.
    if (m_pictureLock->isTristate()) {
        m_pictureLock->setTristate(false);
        m_pictureLock->setCheckState(Qt::Unchecked);
    }
    const bool checked = m_pictureLock->checkState() == Qt::Checked;
    m_style.m_members |= CZtImageStyle::mKeepAspect;
    m_style.m_keepAspect = checked ? 1 : 0;
    EnableForMode();
    if (checked)
        MakeScalesEqual();
}

void CXPicture7Pg::OnFrameLock()
{
    setDirty(true);
    // A click on the third state unchecks (the box toggled on from there): two states on.
    if (m_frameLock->isTristate()) {
        m_frameLock->setTristate(false);
        m_frameLock->setCheckState(Qt::Unchecked);
    }
    const bool checked = m_frameLock->checkState() == Qt::Checked;
    m_style.m_members |= CZtImageStyle::mSecondFlag;
    m_style.m_secondFlag = checked ? 1 : 0;
    if (checked) {
        m_style.m_rect.bottom = m_style.m_rect.top + FrameWidth(m_style) * kFrameAspect;
        ShowValue(vFrameHeight, FrameHeight(m_style));
    }
    EnableForMode();
}

void CXPicture7Pg::OnMode(int mode)
{
    setDirty(true);
    if (mode == ismAutoScale) {
        m_pictureLock->setTristate(false);
        m_pictureLock->setCheckState(Qt::Checked);
        OnPictureLock();
        m_pictureLock->setEnabled(false);
    }
    m_style.m_members |= CZtImageStyle::mSize;
    m_style.m_sizeMode = mode;
    if (mode == ismAutoFrame)
        MakeScalesEqual();
    EnableForMode();
}

void CXPicture7Pg::OnAlignment(std::uint8_t mask, std::uint8_t bits)
{
    setDirty(true);
    m_style.m_members |= CZtImageStyle::mAlignment;
    m_style.m_alignment = std::uint8_t((m_style.m_alignment & ~mask) | bits);
    refreshSample();
}

void CXPicture7Pg::OnModify()
{
    if (m_helper && m_helper->ChangeImageSource(this)) {
        bool photo = false; // the photo flag of the new source is not kept
        m_source = SImageSource();
        m_helper->GetImageSource(m_source, photo);
        ShowSourceName();
        if (m_source.hasPicture) {
            m_naturalWidth = m_source.width;
            m_naturalHeight = m_source.height;
        } else {
            m_naturalWidth = m_naturalHeight = 0.0;
        }
        setDirty(true);
    }
    refreshSample();
}

} // namespace kvx
