#include "ZentrelClient/Document/NewChartDialog.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace kvx {
namespace {

namespace dt = nmDocumentText;

/// The names of the live charts of the project's scenarios.
std::set<QString> newChartNames(XProject *project, int &count)
{
    std::set<QString> names;
    count = 0;
    auto *chartProject = project ? dynamic_cast<XChProject *>(project) : nullptr;
    XPtr<XIterator> scenarios;
    if (chartProject)
        chartProject->GetScenarios(&scenarios);
    if (!scenarios)
        return names;
    scenarios->xiRestart();
    for (XObj *item = nullptr; scenarios->xiGetNext(&item);) {
        XPtr<XObj> heldScenario;
        heldScenario.Attach(item);
        auto *scenario = dynamic_cast<XChScenario *>(item);
        XPtr<XIterator> charts;
        if (scenario)
            scenario->GetCharts(&charts);
        if (!charts)
            continue;
        charts->xiRestart();
        for (XObj *each = nullptr; charts->xiGetNext(&each);) {
            XPtr<XObj> held;
            held.Attach(each);
            auto *object = dynamic_cast<XObject *>(each);
            if (!dynamic_cast<XChart *>(each) || (object && object->IsDeleted()))
                continue;
            ++count;
            if (object && object->HasName()) {
                XVariant name;
                object->GetDisplayName(name);
                names.insert(name.GetText());
            }
        }
    }
    return names;
}

} // namespace

CNewChartDlg::CNewChartDlg(CZTModel *model, XChSubChart *subChart, XChPosition *anchor, int,
                           QWidget *parent)
    : CZTDialog(0, parent)
    , m_pModel(model)
    , m_pSubChart(subChart)
    , m_pAnchor(anchor)
{
    setWindowTitle(documentText(dt::kNewChartTitle));
    auto *form = new QFormLayout;
    m_nameEdit = new QLineEdit(this);
    form->addRow(documentText(dt::kChartNameLabel), m_nameEdit);
    if (m_pAnchor) {
        m_copyBranch = new QCheckBox(documentText(dt::kCopyBranchOption), this);
        form->addRow(m_copyBranch);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewChartDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewChartDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    ChooseDefaultName();
    m_nameEdit->selectAll();
    m_nameEdit->setFocus();
}

CNewChartDlg::~CNewChartDlg() = default;

QString CNewChartDlg::ChooseDefaultName()
{
    int count = 0;
    const std::set<QString> names =
        newChartNames(m_pModel ? m_pModel->GetProject() : nullptr, count);
    const QString format = documentText(dt::kChartNameFormat);
    QString name;
    for (int number = count + 1;; ++number) {
        name = QString(format).replace(QLatin1String("%d"), QString::number(number));
        if (!names.count(name))
            break;
    }
    m_nameEdit->setText(name);
    return name;
}

bool CNewChartDlg::CreateChart()
{
    const QString name = m_nameEdit->text().trimmed();
    if (name.isEmpty()) {
        zt::platform::prompter().Message(this, documentText(dt::kNameIsEmpty), windowTitle(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
        return false;
    }
    if (!m_pModel)
        return false;
    XChPosition *branch = m_copyBranch && m_copyBranch->isChecked() ? m_pAnchor : nullptr;
    m_created = m_pModel->InsertChart(name, m_pSubChart, branch);
    if (!m_created) {
        zt::platform::prompter().Message(this, documentText(dt::kChartNotMade).arg(name),
                                         windowTitle(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return false;
    }
    return true;
}

void CNewChartDlg::accept()
{
    if (CreateChart())
        CZTDialog::accept();
}

} // namespace kvx
