#include "ZentrelClient/Document/SplitConditionDlg.h"

#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Texts/SplitTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CSplitConditionDlg::CSplitConditionDlg(XProject *project, XPtr<CExpression> &condition,
                                       IConstantEdit *constants, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_project(project)
    , m_condition(condition)
    , m_constants(constants)
{
    setWindowTitle(splitString(nmSplitText::kConditionCaption));
    auto *column = new QVBoxLayout(this);
    m_editor = new CExpressionCtrl(project, emFull, m_condition.Get(), 0, constants, this);
    m_editor->setObjectName(QString::number(kEditorId));
    m_editor->hideConstant();
    column->addWidget(m_editor, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_constantsButton = buttons->addButton(splitString(nmSplitText::kConstants),
                                           QDialogButtonBox::ActionRole);
    m_constantsButton->setObjectName(QString::number(kConstantsId));
    // The constants are edited in the editor's own constants dialog.
    connect(m_constantsButton, &QPushButton::clicked, this, [this] {
        if (QPushButton *own = m_editor->constantsButton())
            own->click();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CSplitConditionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSplitConditionDlg::reject);
    column->addWidget(buttons);
}

CSplitConditionDlg::~CSplitConditionDlg() = default;

void CSplitConditionDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_constantsButton->setEnabled(m_constants != nullptr && m_editor->constantsButton());
    m_editor->setFocus();
}

void CSplitConditionDlg::accept()
{
    XPtr<CExpression> built;
    if (!m_editor->getExpression(built, true))
        return; // the editor named what it cannot read; the dialog stays open
    m_condition = built && !built->IsEmpty() ? built : XPtr<CExpression>();
    CZTDialog::accept();
}

} // namespace kvx
