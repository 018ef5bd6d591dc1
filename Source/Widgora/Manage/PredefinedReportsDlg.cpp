#include "Widgora/Manage/PredefinedReportsDlg.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Holders/IXItemsHolder.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "Widgora/Texts/GroupDialogTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using namespace nmGroupDialogText;

namespace {

constexpr int kReportIdRole = Qt::UserRole;

CReport *engineReport(XChReport *report)
{
    return report ? ExactCast<CReport>(report) : nullptr;
}

QString reportName(XChReport *report)
{
    auto *data = report ? dynamic_cast<XDataUnknown *>(static_cast<XObj *>(report)) : nullptr;
    XVariant name;
    return data && data->GetValue(name) ? name.GetText() : QString();
}

} // namespace

CPredefinedReportsDlg::CPredefinedReportsDlg(XProject *project, IApplyer *applyer,
                                             IXItemsHolder *holder, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_project(project)
    , m_applyer(applyer)
    , m_holder(holder)
{
    setObjectName(QStringLiteral("PredefinedReports"));
    setWindowTitle(groupDialogString(kPredefinedCaption));
    auto *column = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setSortingEnabled(true);
    m_list->setMinimumSize(460, 240);
    column->addWidget(m_list, 1);
    auto *row = new QHBoxLayout;
    auto button = [this, row](std::uint32_t text, unsigned id) {
        auto *made = new QPushButton(groupDialogString(text), this);
        made->setObjectName(QString::number(id));
        made->setAutoDefault(false);
        row->addWidget(made);
        return made;
    };
    connect(button(kCheckAll, kCheckAllId), &QPushButton::clicked, this,
            &CPredefinedReportsDlg::OnCheckAll);
    connect(button(kUncheckAll, kUncheckAllId), &QPushButton::clicked, this,
            &CPredefinedReportsDlg::OnUncheckAll);
    row->addStretch(1);
    QPushButton *ok = button(kOk, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPredefinedReportsDlg::accept);
    connect(button(kCancel, 2), &QPushButton::clicked, this, &QDialog::reject);
    column->addLayout(row);
}

CPredefinedReportsDlg::~CPredefinedReportsDlg() = default;

XChReport *CPredefinedReportsDlg::ReportById(XProject *project, int id)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> reports;
    if (chProject)
        chProject->GetReports(&reports);
    if (!reports)
        return nullptr;
    reports->Reset();
    XPtr<XObj> next;
    while (reports->Next(next))
        if (auto *report = dynamic_cast<XChReport *>(next.Get()); report && report->GetId() == id)
            return report;
    return nullptr;
}

void CPredefinedReportsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_list->clear();
    auto *chProject = dynamic_cast<XChProject *>(m_project);
    XPtr<XIterator> reports;
    if (chProject)
        chProject->GetReports(&reports);
    if (!reports)
        return;
    reports->Reset();
    XPtr<XObj> next;
    while (reports->Next(next)) {
        auto *report = dynamic_cast<XChReport *>(next.Get());
        CReport *engine = engineReport(report);
        if (!engine || !engine->IsPredefined())
            continue;
        auto *item = new QListWidgetItem(reportName(report));
        item->setData(kReportIdRole, report->GetId());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(engine->IsHidden() ? Qt::Unchecked : Qt::Checked);
        m_list->addItem(item); // the sorted list places it
    }
}

void CPredefinedReportsDlg::checkEvery(bool checked)
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CPredefinedReportsDlg::OnCheckAll()
{
    checkEvery(true);
}

void CPredefinedReportsDlg::OnUncheckAll()
{
    checkEvery(false);
}

int CPredefinedReportsDlg::listedAt(XChReport *report) const
{
    if (!m_holder)
        return -1;
    for (int i = 0; i < m_holder->GetSize(); ++i) {
        auto *wrap = dynamic_cast<CReportWrap *>(m_holder->At(i));
        if (wrap && wrap->GetOriginalReport() == report)
            return i;
    }
    return -1;
}

void CPredefinedReportsDlg::accept()
{
    if (m_applyer)
        m_applyer->BeginStep();
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *row = m_list->item(i);
        XChReport *report = ReportById(m_project, row->data(kReportIdRole).toInt());
        if (!report)
            continue; // gone meanwhile
        const bool hide = row->checkState() != Qt::Checked;
        const int listed = listedAt(report);
        if (listed >= 0) {
            // The holder hides a predefined report that leaves its list when it is saved.
            if (hide)
                m_holder->Delete(listed);
            continue;
        }
        XPropAuto<CReportStyleProp> shown(CReportStyle::mExtraFlag);
        shown.m_extraFlag = hide ? 1 : 0;
        CZTEditStep step(m_project, EZTEditAction::ChangeReports, this);
        step.Execute(XCommand::ForValue(static_cast<XObj *>(report), &shown));
    }
    if (m_applyer) {
        m_applyer->Apply();
        // A report shown here joins the list at its end in the same step, and the list's order
        // is written with it, so that the chart keeps the reports in the order the list shows.
        if (auto *reports = dynamic_cast<XReportsHolder *>(m_holder)) {
            const int listed = reports->GetSize();
            reports->CheckForNew(m_project);
            if (reports->GetSize() != listed) {
                reports->SetModified();
                m_applyer->Apply();
            }
        }
        m_applyer->EndStep();
    }
    CZTDialog::accept();
}

} // namespace kvx
