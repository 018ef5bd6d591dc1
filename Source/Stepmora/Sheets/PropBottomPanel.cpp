#include "Stepmora/Sheets/PropBottomPanel.h"

#include "Stepmora/Sheets/XBasePropPage.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/PanelTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

struct SControlInfo
{
    int index;
    unsigned id;
};

/// The controls in their creation (and tab) order.
constexpr SControlInfo kControls[] = {
    {CPropBottomPanel::ctlEntireChart, CPropBottomPanel::kEntireChartId},
    {CPropBottomPanel::ctlActiveSubChart, CPropBottomPanel::kActiveSubChartId},
    {CPropBottomPanel::ctlSelection, CPropBottomPanel::kSelectionId},
    {CPropBottomPanel::ctlAllSubBoxes, CPropBottomPanel::kAllSubBoxesId},
    {CPropBottomPanel::ctlSubBoxSelection, CPropBottomPanel::kSubBoxSelectionId},
    {CPropBottomPanel::ctlDefaultForNew, CPropBottomPanel::kDefaultForNewId},
    {CPropBottomPanel::ctlShowSubBoxes, CPropBottomPanel::kShowSubBoxesId},
};

} // namespace

CPropBottomPanel::CPropBottomPanel(CXNewPropSheet &sheet, QWidget *parent)
    : QWidget(parent)
    , m_sheet(sheet)
{
    using namespace nmPanelText;
    setObjectName(QStringLiteral("scopePanel"));
    auto *scopes = new QGroupBox(panelString(kApplyTo), this);
    scopes->setObjectName(QStringLiteral("scopeGroup"));
    auto *subBoxes = new QGroupBox(panelString(kApplyTo), this);
    subBoxes->setObjectName(QStringLiteral("subBoxGroup"));
    m_controls[ctlScopeGroup] = scopes;
    m_controls[ctlSubBoxGroup] = subBoxes;

    const auto text = [&sheet](int index) {
        switch (index) {
        case ctlActiveSubChart: return panelString(kActiveSubChart);
        case ctlSelection: return panelString(kSelection);
        case ctlEntireChart:
            return panelString(sheet.IsLabelHelper() ? kEntireBox : kEntireChart);
        case ctlSubBoxSelection: return panelString(kSubBoxSelection);
        case ctlAllSubBoxes: return panelString(kAllSubBoxes);
        case ctlDefaultForNew:
            return panelString(sheet.IsLineSheet() ? kDefaultForNewLines : kDefaultForNewObjects);
        default: return panelString(kShowSubBoxes);
        }
    };
    // All five radios are one set: the panel never shows the scope and sub-box radios together.
    for (const SControlInfo &info : kControls) {
        QAbstractButton *control = nullptr;
        if (info.index == ctlDefaultForNew || info.index == ctlShowSubBoxes)
            control = new QCheckBox(text(info.index), this);
        else
            control = new QRadioButton(text(info.index),
                                       info.index <= ctlEntireChart ? scopes : subBoxes);
        // Named by the command id, as the sheet's buttons are.
        control->setObjectName(QString::number(info.id));
        m_controls[std::size_t(info.index)] = control;
        const unsigned id = info.id;
        connect(control, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }

    auto *scopeRows = new QVBoxLayout(scopes);
    auto *scopeFirst = new QHBoxLayout;
    scopeFirst->addWidget(m_controls[ctlEntireChart]);
    auto *scopeSecond = new QHBoxLayout;
    if (sheet.HidesSelectionScope()) {
        // No Selection scope: the active sub-chart on the row of the entire chart.
        scopeFirst->addWidget(m_controls[ctlActiveSubChart]);
        m_controls[ctlSelection]->hide();
    } else {
        scopeSecond->addWidget(m_controls[ctlActiveSubChart]);
        scopeSecond->addWidget(m_controls[ctlSelection]);
    }
    scopeFirst->addStretch();
    scopeSecond->addStretch();
    scopeRows->addLayout(scopeFirst);
    scopeRows->addLayout(scopeSecond);
    auto *subBoxRows = new QVBoxLayout(subBoxes);
    subBoxRows->addWidget(m_controls[ctlAllSubBoxes]);
    subBoxRows->addWidget(m_controls[ctlSubBoxSelection]);

    auto *checks = new QVBoxLayout;
    checks->addWidget(m_controls[ctlDefaultForNew]);
    checks->addWidget(m_controls[ctlShowSubBoxes]);
    checks->addStretch();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(scopes);
    row->addWidget(subBoxes);
    row->addStretch();
    row->addLayout(checks);
    subBoxes->hide();
    if (sheet.IsLabelHelper())
        m_controls[ctlActiveSubChart]->hide();
    resize(sizeHint());
}

QWidget *CPropBottomPanel::ControlAt(int index) const
{
    return index >= 0 && index < ctlCount ? m_controls[std::size_t(index)] : nullptr;
}

QAbstractButton *CPropBottomPanel::button(int index) const
{
    return qobject_cast<QAbstractButton *>(ControlAt(index));
}

void CPropBottomPanel::ShowControl(int index, bool show)
{
    if (QWidget *control = ControlAt(index))
        control->setVisible(show);
}

void CPropBottomPanel::EnableControl(int index, bool enable)
{
    if (QWidget *control = ControlAt(index))
        control->setEnabled(enable);
}

void CPropBottomPanel::CheckControl(int index, bool check)
{
    QAbstractButton *target = button(index);
    if (!target)
        return;
    if (index <= ctlAllSubBoxes) {
        if (!check)
            return;
        const bool scope = index <= ctlEntireChart;
        for (int other = scope ? ctlActiveSubChart : ctlSubBoxSelection;
             other <= (scope ? ctlEntireChart : ctlAllSubBoxes); ++other)
            button(other)->setChecked(other == index);
        return;
    }
    target->setChecked(check);
}

bool CPropBottomPanel::IsControlChecked(int index) const
{
    QAbstractButton *target = button(index);
    return target && target->isChecked();
}

void CPropBottomPanel::SetControlText(int index, const QString &text)
{
    if (QAbstractButton *target = button(index))
        target->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(ControlAt(index)))
        group->setTitle(text);
}

bool CPropBottomPanel::OnCommand(unsigned id)
{
    switch (id) {
    case kSelectionId:
    case kActiveSubChartId:
    case kEntireChartId:
    case kAllSubBoxesId:
    case kSubBoxSelectionId:
        m_sheet.OnPanelCommand(id);
        return true;
    case kDefaultForNewId:
        m_sheet.SetDefaultForNew(IsControlChecked(ctlDefaultForNew));
        // Every clean page becomes dirty, so that OK gives all its values as defaults.
        for (int i = 0; i < m_sheet.FormatPageCount(); ++i)
            if (CXBasePropPage *page = m_sheet.FormatPage(i); page && !page->isDirty())
                page->setDirty(true);
        return true;
    case kShowSubBoxesId:
        if (CXBasePropPage *page = m_sheet.ActiveFormatPage())
            page->showSubBoxProperties(IsControlChecked(ctlShowSubBoxes));
        return true;
    default:
        return false;
    }
}

} // namespace kvx
