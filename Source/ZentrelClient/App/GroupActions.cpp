#include "ZentrelClient/App/GroupActions.h"

#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/Texts/ChartRulesTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace {

namespace crt = nmChartRulesText;

struct SActionText
{
    std::int32_t action;
    std::uint32_t text; ///< 0: the entry without a text
};
constexpr SActionText kActions[] = {
    {0, 0},
    {1, crt::kGroupLeft},
    {2, crt::kGroupRight},
    {3, crt::kDemoteLeft},
    {4, crt::kDemoteRight},
};

bool isDemote(std::int32_t action)
{
    return action == 3 || action == 4;
}

} // namespace

CGroupActions::CGroupActions(std::int32_t action, std::int32_t levels, int maxLevels,
                             bool styleTakesActions, QWidget *parent)
    : CZTDialog(0, parent)
    , m_action(action)
    , m_levels(std::clamp<std::int32_t>(levels, 1, std::max(1, maxLevels)))
    , m_styleTakesActions(styleTakesActions)
{
    setWindowTitle(chartRulesString(crt::kActionCaption));
    SetContextHelp(false);
    m_actions = new QComboBox(this);
    m_actions->setObjectName(QStringLiteral("actions"));
    int current = -1;
    for (const SActionText &entry : kActions) {
        m_actions->addItem(entry.text ? chartRulesString(entry.text) : QString(), entry.action);
        if (entry.action == action)
            current = m_actions->count() - 1;
    }
    if (current >= 0)
        m_actions->setCurrentIndex(current);
    m_levelList = new QComboBox(this);
    m_levelList->setObjectName(QStringLiteral("levels"));
    for (int n = 1; n <= std::max(1, maxLevels); ++n)
        m_levelList->addItem(QString::number(n));
    m_levelList->setCurrentIndex(m_levels - 1);
    m_levelsLabel = new QLabel(chartRulesString(crt::kLevelsLabel), this);
    m_levelsLabel->setBuddy(m_levelList);
    auto *actionsLabel = new QLabel(chartRulesString(crt::kActionsLabel), this);
    actionsLabel->setBuddy(m_actions);
    auto *form = new QFormLayout;
    form->addRow(actionsLabel, m_actions);
    form->addRow(m_levelsLabel, m_levelList);
    auto *note = new QLabel(chartRulesString(crt::kActionNote), this);
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_actions, &QComboBox::currentIndexChanged, this, [this] { updateLevels(); });
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(note);
    column->addWidget(buttons);
    updateLevels();
}

void CGroupActions::updateLevels()
{
    const bool demote = isDemote(m_actions->currentData().toInt());
    m_levelList->setEnabled(demote);
    m_levelsLabel->setEnabled(demote);
}

void CGroupActions::accept()
{
    namespace zp = zt::platform;
    std::int32_t action = m_actions->currentData().toInt();
    const std::int32_t levels = m_levelList->currentIndex() + 1;
    if (action != 0 && !m_styleTakesActions) {
        if (zp::prompter().Message(this, chartRulesString(crt::kActionRefused), windowTitle(),
                                   zp::MB_OKCANCEL, zp::MB_ICONWARNING) != zp::IDOK) {
            reject();
            return;
        }
        action = 0;
    }
    m_action = action;
    m_levels = std::max<std::int32_t>(1, levels);
    CZTDialog::accept();
}

} // namespace kvx
