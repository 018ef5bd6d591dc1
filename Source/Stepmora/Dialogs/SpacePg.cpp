#include "Stepmora/Dialogs/SpacePg.h"

#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/Utilities/InternationalOption.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Stepmora/Texts/DialogTexts.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/SelectionChange.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kvx {
namespace {

using nmDialogText::dialogString;

constexpr double kSpacingMmPerInch = 25.4;
/// The group spacing's value.
constexpr int kGroupSpacingValue = 4;

} // namespace

CSpacePg::CSpacePg(XProperty *property, QWidget *parent)
    : CDialogBasedProp(kTemplateId, parent)
    , m_property(dynamic_cast<CSpacingStyleProp *>(property))
{
    if (m_property) {
        m_working.m_members = m_property->m_members;
        m_working.CopyMemberValues(*m_property, CSpacingStyle::AllMembers);
    }
    m_inches = InternationalOption(QStringLiteral("iMeasure")).trimmed().toInt() != 0;
    setWindowTitle(dialogString(nmDialogText::kSpacingInches));

    // Made in the order they show (each group's upper edit first), which is the Tab order.
    for (int value : {1, 0, 2, 3, 4}) {
        auto *edit = new CDblEd(this);
        edit->setObjectName(QString::number(kEditIds[std::size_t(value)]));
        if (!m_inches)
            edit->SetUnit(CUnit(CUnit::Millimetre));
        edit->setMaximumWidth(72);
        auto *spin = new CPageSetupSpin(this);
        spin->setObjectName(QString::number(kSpinIds[std::size_t(value)]));
        // The arrows are clicked, never tabbed to: Tab goes from edit to edit.
        spin->UpButton()->setFocusPolicy(Qt::NoFocus);
        spin->DownButton()->setFocusPolicy(Qt::NoFocus);
        m_edits[std::size_t(value)] = edit;
        m_spins[std::size_t(value)] = spin;
        connect(edit, &QLineEdit::textChanged, this, [this, value] { OnEdited(value); });
        spin->SetOnDelta([this, value](int delta) { OnSpin(value, delta); });
    }
    const auto pair = [this](int value) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(m_edits[std::size_t(value)]);
        row->addWidget(m_spins[std::size_t(value)]);
        row->addStretch(1);
        return row;
    };
    // Each group shows its upper edit first.
    const auto group = [&](std::uint32_t title, std::initializer_list<int> values) {
        auto *box = new QGroupBox(dialogString(title), this);
        auto *column = new QVBoxLayout(box);
        for (int value : values)
            column->addLayout(pair(value));
        return box;
    };
    auto *manager = group(nmDialogText::kManagerSpacing, {1, 0});
    auto *coWorker = group(nmDialogText::kCoWorkerSpacing, {2, 3});
    auto *groups = group(nmDialogText::kGroupSpacing, {kGroupSpacingValue});

    auto *scope = new QGroupBox(dialogString(nmDialogText::kApplyTo), this);
    m_entireChart = new QRadioButton(dialogString(nmDialogText::kEntireChart), scope);
    m_activeSubChart = new QRadioButton(dialogString(nmDialogText::kActiveSubChart), scope);
    m_selection = new QRadioButton(dialogString(nmDialogText::kSelection), scope);
    auto *scopeColumn = new QVBoxLayout(scope);
    for (auto [radio, id] : {std::pair{m_entireChart, kEntireChartId},
                             std::pair{m_activeSubChart, kActiveSubChartId},
                             std::pair{m_selection, kSelectionId}}) {
        radio->setObjectName(QString::number(id));
        scopeColumn->addWidget(radio);
        const unsigned each = id;
        connect(radio, &QRadioButton::clicked, this, [this, each] { OnScope(each); });
    }
    m_restore = new QPushButton(dialogString(nmDialogText::kRestoreDefaults), this);
    m_restore->setObjectName(QString::number(kRestoreDefaultsId));
    connect(m_restore, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(manager, 0, 0);
    grid->addWidget(coWorker, 0, 1);
    grid->addWidget(groups, 1, 0);
    grid->addWidget(scope, 1, 1);
    grid->addWidget(m_restore, 2, 0, Qt::AlignLeft);
    grid->addWidget(buttons, 2, 1);
}

CSpacePg::~CSpacePg() = default;

XProperty *CSpacePg::GetProperty() const
{
    return m_property;
}

double CSpacePg::ToShown(double inches) const
{
    return m_inches ? inches : inches * kSpacingMmPerInch;
}

double CSpacePg::ToInches(double shown) const
{
    return m_inches ? shown : shown / kSpacingMmPerInch;
}

QString CSpacePg::Shown(double shown)
{
    // Four decimals: a point (1/72 inch) and a tenth of a millimetre both show.
    return QString::number(std::round(shown * 1e4) / 1e4, 'g', 12);
}

void CSpacePg::Show(int value, double inches)
{
    m_edits[std::size_t(value)]->SetText(Shown(ToShown(inches)));
}

double &CSpacePg::Member(int value)
{
    switch (value) {
    case 0: return m_working.m_top;
    case 1: return m_working.m_bottom;
    case 2: return m_working.m_horizontal;
    case 3: return m_working.m_vertical;
    default: return m_working.m_groupDistance;
    }
}

void CSpacePg::OnInitDialog()
{
    CDialogBasedProp::OnInitDialog();
    if (!m_inches)
        setWindowTitle(dialogString(nmDialogText::kSpacingMm));
    auto *window = dynamic_cast<ISelectionChange *>(ParentWindow());
    const CZTSelection *selection = window ? window->getZtSelection() : nullptr;
    if (!selection || selection->IsEmpty()) {
        m_entireChart->setChecked(true);
        m_selection->setEnabled(false);
    } else {
        m_selection->setChecked(true);
        EnableGroupSpacing(false);
    }
    const std::int32_t own = m_property ? m_property->m_members : 0;
    for (int value = 0; value < 5; ++value)
        if (own & Bit(value))
            Show(value, Member(value));
    m_initialised = true;
}

void CSpacePg::OnEdited(int value)
{
    if (!m_initialised || m_editing[std::size_t(value)])
        return;
    const QScopedValueRollback<bool> busy(m_editing[std::size_t(value)], true);
    CDblEd *edit = m_edits[std::size_t(value)];
    m_working.m_members |= Bit(value);
    SetModified(true);
    Member(value) = std::max(0.0, ToInches(edit->GetValue()));
    edit->setCursorPosition(int(edit->text().size()));
}

void CSpacePg::OnSpin(int value, int delta)
{
    CDblEd *edit = m_edits[std::size_t(value)];
    if (!edit->isEnabled())
        return;
    const double shown = edit->GetValue() + (delta <= 0 ? kSpinStep : -kSpinStep);
    edit->SetText(Shown(std::max(0.0, shown)));
}

void CSpacePg::OnScope(unsigned id)
{
    SetModified(true);
    if (id == kEntireChartId) {
        EnableGroupSpacing(true);
        return;
    }
    m_working.m_members &= ~Bit(kGroupSpacingValue);
    EnableGroupSpacing(false);
}

void CSpacePg::EnableGroupSpacing(bool on)
{
    m_edits[std::size_t(kGroupSpacingValue)]->setEnabled(on);
    m_spins[std::size_t(kGroupSpacingValue)]->setEnabled(on);
}

void CSpacePg::OnRestoreDefaults()
{
    for (int value = 0; value < 5; ++value) {
        Show(value, kDefaults[std::size_t(value)]);
        Member(value) = kDefaults[std::size_t(value)]; // exactly, not as rounded for showing
    }
    m_edits[0]->setFocus();
}

bool CSpacePg::SaveToProperty()
{
    if (!IsModified() || !m_property)
        return false;
    SetApplyMode(m_entireChart->isChecked() ? amEntireChart
                 : m_selection->isChecked() ? amSelection
                                           : amActiveSubChart);
    for (int value = 0; value < 5; ++value)
        if (m_edits[std::size_t(value)]->text().trimmed().isEmpty())
            m_working.m_members &= ~Bit(value);
    // The group spacing goes only to the entire chart.
    if (!m_entireChart->isChecked())
        m_working.m_members &= ~Bit(kGroupSpacingValue);
    m_property->m_members = m_working.m_members;
    m_property->CopyMemberValues(m_working, CSpacingStyle::AllMembers);
    return true;
}

} // namespace kvx
