#include "Panovex/PageSetup/MarginsPage.h"

#include "Panovex/PageSetup/PageSetupPagesOwner.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/PageSetup/PgMarginsCtl.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Utilities/InternationalOption.h"
#include "Panovex/Utilities/Unit.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Pages/PageSettings.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration marginsPageTexts(
    "Panovex",
    {{CMarginsPage::kTitleId, "Margins"},
     {CMarginsPage::kRangeMessage,
      "The number must be between %g and %g. Try again by entering a number in this range."},
     {12136, "&Top [in]"},
     {12137, "&Left [in]"},
     {12138, "&Right [in]"},
     {12139, "&Bottom [in]"},
     {12140, "&Top [cm]"},
     {12141, "&Left [cm]"},
     {12142, "&Right [cm]"},
     {12143, "&Bottom [cm]"}});

// The page's control captions, by control id: a table of their own, as the page's dialog
// template holds them (control ids and the library's string ids are counted apart).
constexpr const char *kMarginsCaptions = "PanovexMarginsPage";
const zt::platform::StringTableRegistration marginsPageCaptions(
    kMarginsCaptions, {{CMarginsPage::kHorizontally, "Hori&zontally"},
                       {CMarginsPage::kVertically, "&Vertically"},
                       {CMarginsPage::kUseMinimum, "&Use the Minimum Margins for this Printer"},
                       {CMarginsPage::kCenterLabel, "Center on Page"}});

QString marginsCaption(unsigned int controlId)
{
    return zt::platform::loadString(QString::fromLatin1(kMarginsCaptions), controlId);
}

/// Typed values within this of a limit count as on it.
constexpr double kMarginsTolerance = 0.000001;

constexpr unsigned int kMarginsEditIds[4] = {CMarginsPage::kLeftEdit, CMarginsPage::kTopEdit,
                                             CMarginsPage::kRightEdit, CMarginsPage::kBottomEdit};
constexpr unsigned int kMarginsSpinIds[4] = {CMarginsPage::kLeftSpin, CMarginsPage::kTopSpin,
                                             CMarginsPage::kRightSpin, CMarginsPage::kBottomSpin};
constexpr unsigned int kMarginsLabelIds[4] = {12129, 12123, 12126, 12132};
/// The label texts of left, top, right and bottom in inches; centimetres are 4 further.
constexpr unsigned int kMarginsLabelTexts[4] = {12137, 12136, 12138, 12139};

double marginsSide(const CDRect &rect, int side)
{
    switch (side) {
    case CMarginsPage::LeftSide:
        return rect.left;
    case CMarginsPage::TopSide:
        return rect.top;
    case CMarginsPage::RightSide:
        return rect.right;
    default:
        return rect.bottom;
    }
}

void setMarginsSide(CDRect &rect, int side, double value)
{
    switch (side) {
    case CMarginsPage::LeftSide:
        rect.left = value;
        break;
    case CMarginsPage::TopSide:
        rect.top = value;
        break;
    case CMarginsPage::RightSide:
        rect.right = value;
        break;
    default:
        rect.bottom = value;
        break;
    }
}

double marginsRounded(double value, int precision)
{
    const double m = std::pow(10.0, precision);
    return std::trunc(m * (value + 0.5 / m)) / m;
}

} // namespace

CMarginsPage::CMarginsPage()
    : CBasePageSetupPage(panovexString(kTitleId), kTemplateId)
    , m_horizontally(new QCheckBox(marginsCaption(kHorizontally), this))
    , m_vertically(new QCheckBox(marginsCaption(kVertically), this))
    , m_useMinimum(new QCheckBox(marginsCaption(kUseMinimum), this))
    , m_centerLabel(new QLabel(marginsCaption(kCenterLabel), this))
    , m_centerSeparator(new QFrame(this))
    , m_picture(new CPgMarginsCtl(this))
    , m_usMeasure(ReadUSMeasure())
{
    m_horizontally->setObjectName(QString::number(kHorizontally));
    m_vertically->setObjectName(QString::number(kVertically));
    m_useMinimum->setObjectName(QString::number(kUseMinimum));
    m_centerLabel->setObjectName(QString::number(kCenterLabel));
    m_centerSeparator->setObjectName(QString::number(kCenterSeparator));
    static_cast<QFrame *>(m_centerSeparator)->setFrameShape(QFrame::HLine);
    m_picture->setObjectName(QString::number(kPicture));
    m_picture->setFixedSize(150, 150);
    // The picture is drawn by the page itself, never re-skinned.
    AddNotSubclassId(kPicture);

    auto *grid = new QGridLayout;
    for (int side = 0; side < 4; ++side) {
        auto *edit = new CDblEd(this);
        edit->setObjectName(QString::number(kMarginsEditIds[side]));
        edit->setMaximumWidth(64);
        auto *spin = new CPageSetupSpin(this);
        spin->setObjectName(QString::number(kMarginsSpinIds[side]));
        auto *label = new QLabel(this);
        label->setObjectName(QString::number(kMarginsLabelIds[side]));
        label->setBuddy(edit);
        m_edits[std::size_t(side)] = edit;
        m_spins[std::size_t(side)] = spin;
        m_labels[std::size_t(side)] = label;
        grid->addWidget(label, side, 0);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(edit);
        row->addWidget(spin);
        grid->addLayout(row, side, 1);
        connect(edit, &QLineEdit::textEdited, this, [this, side] { OnTyped(side); });
        edit->installEventFilter(this);
        spin->SetOnDelta([this, side](int delta) { OnSpin(side, delta); });
    }
    auto *top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(m_picture);
    auto *center = new QHBoxLayout;
    center->addWidget(m_centerLabel);
    center->addWidget(m_centerSeparator, 1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_useMinimum);
    column->addLayout(center);
    column->addWidget(m_horizontally);
    column->addWidget(m_vertically);
    column->addStretch(1);
    connect(m_useMinimum, &QCheckBox::clicked, this, [this] { OnUseMinimumClicked(); });
}

CMarginsPage::~CMarginsPage()
{
    m_picture->ReleaseDrager();
}

bool CMarginsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering a margin's edit selects its line in the picture.
    if (event->type() == QEvent::FocusIn)
        for (int side = 0; side < 4; ++side)
            if (watched == m_edits[std::size_t(side)])
                SelectMarker(side + 1, false);
    return CBasePageSetupPage::eventFilter(watched, event);
}

bool CMarginsPage::ReadUSMeasure()
{
    return InternationalOption(QStringLiteral("iMeasure")).trimmed() == QLatin1String("1");
}

void CMarginsPage::OnInitDialog()
{
    m_adapter.Bind(PagesOwner() ? PagesOwner()->getPageSettings() : nullptr);
    CBasePageSetupPage::OnInitDialog();
    m_usMeasure = ReadUSMeasure();
    const CUnit unit(m_usMeasure ? CUnit::Inch : CUnit::Centimetre);
    for (int side = 0; side < 4; ++side) {
        m_edits[std::size_t(side)]->SetUnit(unit);
        m_labels[std::size_t(side)]->setText(
            panovexString(kMarginsLabelTexts[side] + (m_usMeasure ? 0 : 4)));
    }
    m_picture->SetMarginsEvents(this);
    m_picture->SetPgSettings(&m_adapter);
    m_picture->SetMarker(this);
    UpdateControls(true);
}

void CMarginsPage::RoundedLimits(int side, double &lo, double &hi) const
{
    const int precision = m_edits[std::size_t(side)]->getUnit().GetPrecision();
    lo = marginsRounded(ToDisplay(marginsSide(m_picture->GetMinMargines(), side)), precision);
    hi = marginsRounded(ToDisplay(marginsSide(m_picture->GetMaxMargines(), side)), precision);
}

void CMarginsPage::UpdateControls(bool full)
{
    m_picture->SetupRects();
    for (int side = 0; side < 4; ++side)
        m_edits[std::size_t(side)]->SetValue(
            ToDisplay(marginsSide(m_picture->GetMargines(), side)));
    m_useMinimum->setChecked(m_adapter.isUseMinMargins());
    if (full) {
        IPageSetupPagesOwner *owner = PagesOwner();
        if (owner && owner->IsBookMode()) {
            m_centerLabel->hide();
            m_centerSeparator->hide();
            m_horizontally->hide();
            m_vertically->hide();
        } else if (owner && owner->getPageSettings()) {
            m_horizontally->setChecked(owner->getPageSettings()->m_centerHorizontally);
            m_vertically->setChecked(owner->getPageSettings()->m_centerVertically);
        }
    }
    ApplyMinimumState();
}

void CMarginsPage::ApplyMinimumState()
{
    const bool minimum = m_useMinimum->isChecked();
    if (minimum) {
        m_picture->SetupRects();
        for (int side = 0; side < 4; ++side)
            m_edits[std::size_t(side)]->SetValue(
                ToDisplay(marginsSide(m_picture->GetMargines(), side)));
    }
    m_picture->setEnabled(!minimum);
    for (CDblEd *edit : m_edits)
        edit->setEnabled(!minimum);
    m_picture->repaint();
}

void CMarginsPage::OnUseMinimumClicked()
{
    m_adapter.setUseMinMargins(m_useMinimum->isChecked());
    ApplyMinimumState();
}

void CMarginsPage::WriteSide(int side, double inches, bool repaint)
{
    CDRect margins;
    m_adapter.getMargins(margins);
    setMarginsSide(margins, side, inches);
    m_adapter.setMargins(margins);
    if (repaint) {
        m_picture->SetupRects();
        m_picture->repaint();
    }
}

void CMarginsPage::SetSide(int side, double value, bool repaint)
{
    double lo = ToDisplay(marginsSide(m_picture->GetMinMargines(), side));
    double hi = ToDisplay(marginsSide(m_picture->GetMaxMargines(), side));
    if (value < lo)
        value = lo;
    else if (value > hi)
        value = hi;
    m_edits[std::size_t(side)]->SetValue(value);
    WriteSide(side, ToInches(value), repaint);
}

void CMarginsPage::OnTyped(int side)
{
    if (m_spinning)
        return;
    double lo = 0.0, hi = 0.0;
    RoundedLimits(side, lo, hi);
    const double value = m_edits[std::size_t(side)]->GetValue();
    // A value outside the limits stays in the edit for the check.
    if (value - lo > -kMarginsTolerance && value - hi < kMarginsTolerance)
        WriteSide(side, ToInches(value), true);
}

void CMarginsPage::OnSpin(int side, int delta)
{
    m_spinning = true;
    const double step = ToDisplay(delta * m_spinStep);
    if (step != 0.0)
        SetSide(side, m_edits[std::size_t(side)]->GetValue() - step, true);
    m_spinning = false;
}

void CMarginsPage::OnSideDrag(int side)
{
    const double value = ToDisplay(m_picture->GetDragMargin());
    if (value > 0.0)
        SetSide(side, value, false);
}

bool CMarginsPage::StoreSettings()
{
    SetFailedControl(nullptr);
    IPageSetupPagesOwner *owner = PagesOwner();
    CPageSettings *settings = owner ? owner->getPageSettings() : nullptr;
    if (!settings)
        return false;
    if (!owner->IsBookMode()) {
        settings->m_centerHorizontally = m_horizontally->isChecked();
        settings->m_centerVertically = m_vertically->isChecked();
    }
    for (int side = 0; side < 4; ++side) {
        double lo = 0.0, hi = 0.0;
        RoundedLimits(side, lo, hi);
        const double value = m_edits[std::size_t(side)]->GetValue();
        if (value < lo - kMarginsTolerance || value > hi + kMarginsTolerance) {
            SetFailedControl(m_edits[std::size_t(side)]);
            const QString text =
                QString::asprintf(panovexString(kRangeMessage).toUtf8().constData(), lo, hi);
            zt::platform::prompter().Message(window(), text,
                                             QGuiApplication::applicationDisplayName(),
                                             zt::platform::MB_OK, zt::platform::MB_ICONNONE);
            return false;
        }
    }
    return true;
}

void CMarginsPage::SelectMarker(int marker, bool focus)
{
    if (focus) {
        if (marker >= 1 && marker <= 4)
            m_edits[std::size_t(marker - 1)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_previousMarker = m_currentMarker;
    m_currentMarker = marker >= 1 && marker <= 4 ? marker : 0;
    m_picture->UpdateMarker();
}

} // namespace kvx
