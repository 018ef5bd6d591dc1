#include "Panovex/Expressions/DefineConstantDlg.h"

#include "Panovex/Expressions/DefineConstantTbl.h"
#include "Panovex/Expressions/ExpressionsTexts.h"
#include "Panovex/Grid/GridModel.h"
#include "Platform/Prompter/Prompter.h"
#include "TessarinEdit/View/ConstantEdit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using T = ExpressionsTexts;

CDefineConstantDlg::CDefineConstantDlg(IConstantEdit *edit, QWidget *parent, XProject *project)
    : CZTDialog(kTemplateId, parent)
    , m_edit(edit)
{
    setWindowTitle(T::Text(T::kDefineConstants));
    setObjectName(QStringLiteral("DefineConstantDlg"));
    auto *layout = new QHBoxLayout(this);
    m_table = new CDefineConstantTbl(edit, project, this);
    m_table->setObjectName(QStringLiteral("table%1").arg(kTableId));
    m_table->setMinimumSize(420, 220);
    layout->addWidget(m_table, 1);
    auto *side = new QVBoxLayout;
    m_add = new QPushButton(T::Text(T::kAdd), this);
    m_add->setObjectName(QStringLiteral("add"));
    m_delete = new QPushButton(T::Text(T::kDelete), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, this);
    side->addWidget(buttons);
    side->addSpacing(12);
    side->addWidget(m_add);
    side->addWidget(m_delete);
    side->addStretch(1);
    layout->addLayout(side);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    m_timer = new QTimer(this);
    m_timer->setInterval(kTimerMs);
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CDefineConstantDlg::~CDefineConstantDlg() = default;

bool CDefineConstantDlg::IsEditingEnabled() const
{
    return m_edit && m_edit->getConstants(nullptr);
}

void CDefineConstantDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_table->Load();
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateBtnState(); }, Qt::UniqueConnection);
    updateBtnState();
    m_timer->start();
}

void CDefineConstantDlg::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    CZTDialog::hideEvent(event);
}

void CDefineConstantDlg::updateBtnState()
{
    const bool editing = IsEditingEnabled();
    m_add->setVisible(editing);
    m_delete->setVisible(editing);
    long row = -1, column = -1;
    const bool focused = m_table->GetCurrentCell(row, column, false) && row >= 0;
    m_delete->setEnabled(editing && focused &&
                         row < static_cast<long>(m_table->Rows().size()) &&
                         !m_table->IsFixedRow(row));
}

void CDefineConstantDlg::OnBnClickedAdd()
{
    if (!IsEditingEnabled())
        return;
    m_table->AddRow();
    updateBtnState();
}

void CDefineConstantDlg::OnBnClickedDelete()
{
    if (!IsEditingEnabled())
        return;
    long row = -1, column = -1;
    if (!m_table->GetCurrentCell(row, column, false) || row < 0)
        return;
    m_table->DeleteRow(row);
    m_add->setFocus();
    updateBtnState();
}

void CDefineConstantDlg::OnOK()
{
    if (!m_table || !IsEditingEnabled()) {
        accept();
        return;
    }
    // An open editor hands its text to the table first.
    if (QWidget *open = m_table->indexWidget(m_table->currentIndex()))
        open->clearFocus();
    m_table->setFocus();
    QCoreApplication::processEvents();
    // Every row is checked before anything is applied: a name left empty would delete its
    // constant, a value the converter refused would be stored as it was.
    const CDefineConstantTbl::SFailure failure = m_table->ValidateAll();
    if (failure.row >= 0) {
        m_table->SetCurrentCell(failure.row, failure.column, 0);
        zt::platform::prompter().Message(this, failure.text, T::Text(T::kDefineConstants),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
        m_table->edit(m_table->Model().index(static_cast<int>(failure.row),
                                             static_cast<int>(failure.column)));
        return;
    }
    m_table->Apply(T::Text(T::kConstantsStep));
    accept();
}

void CDefineConstantDlg::OnTimer()
{
    const QTime now = QTime::currentTime();
    if (now.hour() == 0 && now.minute() == 0 && now.second() < 3)
        m_table->viewport()->update();
}

} // namespace kvx
