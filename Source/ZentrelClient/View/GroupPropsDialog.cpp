#include "ZentrelClient/View/GroupPropsDialog.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Holders/HolderFaces.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {
constexpr int kGroupGrey = 0;
constexpr int kGroupHide = 1;
} // namespace

CGroupPropsDialog::CGroupPropsDialog(XProject *project, XGroup &group, QWidget *parent)
    : CZTDialog(0, parent)
    , m_project(project)
    , m_group(group)
{
    namespace vgt = nmViewGroupText;
    setWindowTitle(viewGroupString(vgt::kCaption));
    SetContextHelp(false);
    m_name = new QLineEdit(group.Name(), this);
    m_name->setObjectName(QStringLiteral("groupName"));
    m_name->selectAll();
    m_condition = new QLineEdit(group.m_expression ? group.m_expression->Stringize() : QString(), this);
    m_condition->setObjectName(QStringLiteral("groupCondition"));
    m_outside = new QComboBox(this);
    m_outside->setObjectName(QStringLiteral("groupOutside"));
    m_outside->addItem(viewGroupString(vgt::kOutsideGrey), kGroupGrey);
    m_outside->addItem(viewGroupString(vgt::kOutsideHide), kGroupHide);
    m_outside->setCurrentIndex((group.m_groupValue & egOutsideMask) ? kGroupHide : kGroupGrey);
    m_hideContent = new QCheckBox(viewGroupString(vgt::kHideContent), this);
    m_hideContent->setObjectName(QStringLiteral("groupHideContent"));
    m_hideContent->setChecked((group.m_groupValue & egHideContent) != 0);
    auto *form = new QFormLayout;
    form->addRow(viewGroupString(vgt::kNameLabel), m_name);
    form->addRow(viewGroupString(vgt::kConditionLabel), m_condition);
    form->addRow(viewGroupString(vgt::kOutsideLabel), m_outside);
    form->addRow(QString(), m_hideContent);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGroupPropsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    m_name->setFocus();
}

bool CGroupPropsDialog::nameTaken(const QString &name) const
{
    auto *project = dynamic_cast<XChProject *>(m_project);
    if (!project)
        return false;
    XPtr<XIterator> groups;
    project->GetExpGroups(&groups);
    if (!groups)
        return false;
    groups->Reset();
    XPtr<XObj> next;
    while (groups->Next(next)) {
        if (next.Get() == static_cast<XObj *>(m_group.getOriginal()))
            continue;
        auto *data = dynamic_cast<XDataUnknown *>(next.Get());
        XVariant value;
        if (data && data->GetValue(value) && value.GetText() == name)
            return true;
    }
    return false;
}

void CGroupPropsDialog::refuse(const QString &text, QWidget *focus)
{
    zt::platform::prompter().Message(this, text, windowTitle(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONERROR);
    focus->setFocus();
}

void CGroupPropsDialog::accept()
{
    namespace vgt = nmViewGroupText;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return refuse(viewGroupString(vgt::kEnterName), m_name);
    if (nameTaken(name))
        return refuse(viewGroupString(vgt::kNameTaken).arg(name), m_name);
    XPtr<CExpression> condition;
    const QString text = m_condition->text().trimmed();
    if (text.isEmpty()) {
        condition = CExpression::New(true); // every box
    } else {
        CExprParser parser(true, nullptr, false, false);
        condition = parser.ReadExpression(text, m_project);
        if (!condition)
            return refuse(viewGroupString(vgt::kBadCondition).arg(parser.GetLastError()), m_condition);
    }
    m_group.SetName(name);
    m_group.m_expression = condition;
    std::int32_t display = m_group.m_groupValue & ~(egOutsideMask | egHideContent);
    if (m_outside->currentData().toInt() == kGroupHide)
        display |= egHideOutside;
    if (m_hideContent->isChecked())
        display |= egHideContent;
    m_group.m_groupValue = display;
    m_group.SetModified();
    CZTDialog::accept();
}

namespace {

class CGroupPropsDialogFace final : public IGroupDialogFace
{
public:
    bool RunGroupDialog(XProject *project, XGroup &group, QWidget *parent,
                        IConstantEdit *) override
    {
        CGroupPropsDialog dialog(project, group, parent);
        return zt::platform::prompter().RunModal(&dialog) == 1;
    }
};

} // namespace

void InstallGroupPropsDialogFace()
{
    static CGroupPropsDialogFace face;
    if (!GroupDialogFace())
        SetGroupDialogFace(&face);
}

} // namespace kvx
