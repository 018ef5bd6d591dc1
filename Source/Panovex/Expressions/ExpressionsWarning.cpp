#include "Panovex/Expressions/ExpressionsWarning.h"

#include "Panovex/App/ExpressionWalk.h"
#include "Panovex/Expressions/ExpressionsTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/ExprTypeHolder.h"
#include "Smorvale/Expression/Expression.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

struct SWalk
{
    expression::CFieldTypesMap *types;
    std::vector<CExpressionsWarning::CheckResult> lines;
};

QString located(std::uint32_t id, const QString &name)
{
    QString text = ExpressionsTexts::Text(id);
    text.replace(QStringLiteral("%s"), name);
    return text;
}

int collectTouched(CExpression *expression, EExpLocation location, const QString *ownerName,
                   void *context)
{
    auto &walk = *static_cast<SWalk *>(context);
    // Formula fields are the field editor's own business: it changes them itself.
    if (location == elFormulaField || !expression || expression->IsEmpty())
        return 0;
    if (expression->CheckFDTypes(walk.types) == expression::IExprNode::tcsConsistent)
        return 0;
    const QString name = ownerName ? *ownerName : QString();
    switch (location) {
    case elGroup:
        walk.lines.push_back({located(ExpressionsTexts::kGroup, name)});
        break;
    case elReport:
        walk.lines.push_back({located(ExpressionsTexts::kReport, name)});
        break;
    case elFormatting:
        walk.lines.push_back({located(ExpressionsTexts::kFormattingGroup, name)});
        break;
    case elChartRule:
        walk.lines.push_back({located(ExpressionsTexts::kChartRule, name)});
        break;
    case elSubcharting:
        walk.lines.push_back({ExpressionsTexts::Text(ExpressionsTexts::kSubcharting)});
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

CExpressionsWarning::CExpressionsWarning(const std::vector<CheckResult> &lines, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_lines(lines)
{
    setWindowTitle(ExpressionsTexts::Text(ExpressionsTexts::kWarningCaption));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ExpressionsTexts::Text(ExpressionsTexts::kInfluenced), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(kListId));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(1);
    layout->addWidget(m_list);
    layout->addWidget(new QLabel(ExpressionsTexts::Text(ExpressionsTexts::kContinue), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CExpressionsWarning::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_list->clear();
    m_list->setHeaderLabels({ExpressionsTexts::Text(ExpressionsTexts::kItemName)});
    m_list->headerItem()->setTextAlignment(0, Qt::AlignLeft);
    // Each line goes on top: the last found shows first.
    for (const CheckResult &line : m_lines)
        m_list->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{line.text}));
    m_list->resizeColumnToContents(0);
}

std::vector<CExpressionsWarning::CheckResult>
CExpressionsWarning::TouchedLines(XProject *project, expression::CFieldTypesMap &types,
                                  const QStringList &deleted)
{
    SWalk walk{&types, {}};
    if (project)
        ForEachExpression(project, &collectTouched, &walk);
    for (const QString &name : deleted)
        walk.lines.push_back({name + ExpressionsTexts::Text(ExpressionsTexts::kWillBeDeleted)});
    return walk.lines;
}

int CExpressionsWarning::ShowLines(const std::vector<CheckResult> &lines, QWidget *parent)
{
    if (lines.empty())
        return erNothingTouched;
    CExpressionsWarning dialog(lines, parent);
    return zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted ? erConfirmed
                                                                            : erCancelled;
}

int CExpressionsWarning::CheckExpressions(XProject *project, expression::CFieldTypesMap &types,
                                          QWidget *parent, const QStringList &deleted)
{
    return ShowLines(TouchedLines(project, types, deleted), parent);
}

} // namespace kvx
