#include "ZentrelClient/App/ChartRules.h"

#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Smorvale/Model/XChChart.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Holders/ItemsHolderRules.h"
#include "ZentrelClient/App/GroupActions.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/Ribbon/FrameChartStyles.h"
#include "ZentrelClient/Model/ChartRuleEntry.h"
#include "ZentrelClient/Texts/ChartRulesTexts.h"
#include "ZentrelClient/View/ChartStyleItems.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace {

namespace crt = nmChartRulesText;
namespace zp = zt::platform;

constexpr int kEntryRole = Qt::UserRole + 1;


struct SButtonText
{
    CChartRules::EButton button;
    const char *name;
    std::uint32_t text;
    std::uint32_t tip;
};
constexpr SButtonText kButtons[] = {
    {CChartRules::EButton::Add, "add", crt::kAdd, crt::kTipAdd},
    {CChartRules::EButton::Edit, "edit", crt::kEdit, crt::kTipEdit},
    {CChartRules::EButton::Copy, "copy", crt::kCopy, crt::kTipCopy},
    {CChartRules::EButton::Delete, "delete", crt::kDelete, crt::kTipDelete},
    {CChartRules::EButton::Up, "up", crt::kUp, crt::kTipUp},
    {CChartRules::EButton::Down, "down", crt::kDown, crt::kTipDown},
    {CChartRules::EButton::Style, "style", crt::kStyle, crt::kTipStyle},
    {CChartRules::EButton::Action, "action", crt::kAction, crt::kTipAction},
    {CChartRules::EButton::Clear, "clear", crt::kClear, crt::kTipClear},
};

QString actionName(std::int32_t action)
{
    switch (action) {
    case 1:
        return chartRulesString(crt::kGroupLeft);
    case 2:
        return chartRulesString(crt::kGroupRight);
    case 3:
        return chartRulesString(crt::kDemoteLeft);
    case 4:
        return chartRulesString(crt::kDemoteRight);
    default:
        return {};
    }
}

/// The number of a new rule's name: the first from 1 that no row's text ends in after the
/// pattern's word ("ChartRules"), read as leading digits.
int freeNumber(const QStringList &texts, const QString &word)
{
    std::vector<int> taken;
    for (const QString &text : texts) {
        if (!text.contains(word))
            continue;
        const QString tail = text.right(text.size() - word.size());
        int value = 0;
        for (const QChar c : tail) {
            if (c < u'0' || c > u'9' || value > 100000000)
                break;
            value = value * 10 + (c.unicode() - u'0');
        }
        taken.push_back(value);
    }
    int n = 1;
    while (std::find(taken.begin(), taken.end(), n) != taken.end())
        ++n;
    return n;
}

} // namespace

CChartRules::CChartRules(CZentrelView &view, XChHierarchy &hierarchy, CMainFrameBase *frame)
    : CZTDialog(0, &view)
    , m_view(view)
    , m_frame(frame)
{
    setWindowTitle(chartRulesString(crt::kCaption));
    SetContextHelp(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("rules"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *grid = new QGridLayout;
    grid->addWidget(m_list, 0, 0, 6, 1);
    auto *bottom = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    for (const SButtonText &entry : kButtons) {
        auto *button = new QPushButton(chartRulesString(entry.text), this);
        button->setObjectName(QLatin1String(entry.name));
        button->setToolTip(chartRulesString(entry.tip));
        button->setAutoDefault(false);
        m_buttons.push_back(button);
        if (entry.button <= EButton::Delete)
            bottom->addWidget(button);
        else
            side->addWidget(button);
    }
    m_stylePreview = new QLabel(this);
    m_stylePreview->setObjectName(QStringLiteral("stylePreview"));
    m_stylePreview->setFrameShape(QFrame::StyledPanel);
    m_actionPreview = new QLabel(this);
    m_actionPreview->setObjectName(QStringLiteral("actionPreview"));
    m_actionPreview->setFrameShape(QFrame::StyledPanel);
    side->insertWidget(2, new QLabel(chartRulesString(crt::kStyleLabel), this));
    side->insertWidget(3, m_stylePreview);
    side->insertWidget(5, new QLabel(chartRulesString(crt::kActionLabel), this));
    side->insertWidget(6, m_actionPreview);
    side->addStretch();
    grid->addLayout(side, 0, 1, 6, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(bottom);

    connect(Button(EButton::Add), &QPushButton::clicked, this, [this] { add(); });
    connect(Button(EButton::Edit), &QPushButton::clicked, this, [this] { edit(); });
    connect(Button(EButton::Copy), &QPushButton::clicked, this, [this] { copy(); });
    connect(Button(EButton::Delete), &QPushButton::clicked, this, [this] { remove(); });
    connect(Button(EButton::Up), &QPushButton::clicked, this, [this] { move(-1); });
    connect(Button(EButton::Down), &QPushButton::clicked, this, [this] { move(1); });
    connect(Button(EButton::Style), &QPushButton::clicked, this, [this] { showStylePopup(); });
    connect(Button(EButton::Action), &QPushButton::clicked, this, [this] { chooseAction(); });
    connect(Button(EButton::Clear), &QPushButton::clicked, this, [this] { clear(); });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *row) {
        m_list->setCurrentItem(row); // ticking a box selects its row
        update();
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { update(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { edit(); });
    // The chart-style popup sends the chosen style's command here.
    CWindowCommands::Attach(this, [this](std::uint32_t id) { return ChooseStyle(id); });

    if (CClamping *rules = CChartRuleEntry::RulesOf(hierarchy))
        for (const XPtr<CClampingItem> &item : rules->Items())
            if (item) {
                m_owned.push_back(CChartRuleEntry::FromItem(*item));
                appendRow(*m_owned.back(), m_owned.back()->IsEnabled());
            }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    update();
}

CChartRules::~CChartRules() = default;

QPushButton *CChartRules::Button(EButton button) const
{
    return m_buttons[static_cast<std::size_t>(button)];
}

QString CChartRules::StylePreview() const
{
    return m_stylePreview->text();
}

QString CChartRules::ActionPreview() const
{
    return m_actionPreview->text();
}

std::vector<CChartRuleEntry *> CChartRules::Deleted() const
{
    std::vector<CChartRuleEntry *> deleted;
    for (const auto &entry : m_owned)
        if (entry->IsDeleted() && entry->Item())
            deleted.push_back(entry.get());
    return deleted;
}

CChartRuleEntry *CChartRules::entryOf(const QListWidgetItem *row) const
{
    return row ? reinterpret_cast<CChartRuleEntry *>(row->data(kEntryRole).value<quintptr>())
               : nullptr;
}

CChartRuleEntry *CChartRules::selected() const
{
    return entryOf(m_list->currentItem());
}

QStringList CChartRules::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_list->count(); ++row)
        texts.push_back(m_list->item(row)->text());
    return texts;
}

QListWidgetItem *CChartRules::appendRow(CChartRuleEntry &entry, bool on)
{
    const QSignalBlocker quiet(m_list);
    auto *row = new QListWidgetItem(entry.Name(), m_list);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setData(kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(&entry)));
    row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return row;
}

QString CChartRules::styleName(std::int32_t style) const
{
    if (style == CChartRuleEntry::kNoStyle || style < 0)
        return chartRulesString(crt::kNoStyle);
    const unsigned command = CChartStyleItems::CommandOfStyle(style);
    QAction *action = m_frame && command ? m_frame->Commands().FindAction(command) : nullptr;
    QString text = action ? action->text() : QString::number(style);
    return text.remove(QLatin1Char('&'));
}

void CChartRules::update()
{
    CChartRuleEntry *entry = selected();
    m_stylePreview->setText(entry ? styleName(entry->Style()) : QString());
    m_actionPreview->setText(entry ? actionName(entry->Action()) : QString());
    for (EButton button : {EButton::Edit, EButton::Copy, EButton::Delete, EButton::Up,
                           EButton::Down, EButton::Style, EButton::Action, EButton::Clear})
        Button(button)->setEnabled(entry != nullptr);
    if (entry && entry->Action() == 0 && entry->Style() == CChartRuleEntry::kNoStyle)
        Button(EButton::Clear)->setEnabled(false);
}

bool CChartRules::runEdit(CChartRuleEntry &entry, const QStringList &taken)
{
    XGroup &group = entry.Group();
    // Cancel takes the whole edit back, also what an OK with a refused name had written.
    const XPtr<XGroup> before(new XGroup(group));
    CGroupDialog sheet(m_view.getXProject(), &group, false, this, m_view.getCnstHelper(), false,
                       CGroupDialog::hmChartRule);
    for (;;) {
        if (zp::prompter().RunModal(&sheet) != 1) {
            group = *before;
            return false;
        }
        const QString name = group.Name();
        QString refusal;
        if (name.isEmpty())
            refusal = chartRulesString(crt::kEmptyName);
        else if (taken.contains(name))
            refusal = chartRulesString(crt::kNameTaken).arg(name);
        if (refusal.isEmpty())
            return true;
        zp::prompter().Message(this, refusal, windowTitle(), zp::MB_OK, zp::MB_ICONERROR);
    }
}

void CChartRules::add()
{
    const QStringList texts = rowTexts();
    QString pattern = chartRulesString(crt::kNamePattern);
    const QString word = QString(pattern).remove(QStringLiteral("%d"));
    const QString name = pattern.replace(QStringLiteral("%d"),
                                         QString::number(freeNumber(texts, word)));
    std::unique_ptr<CChartRuleEntry> entry = CChartRuleEntry::NewRule(name);
    if (!runEdit(*entry, texts))
        return;
    m_owned.push_back(std::move(entry));
    m_list->setCurrentItem(appendRow(*m_owned.back(), true));
    update();
}

void CChartRules::edit()
{
    QListWidgetItem *row = m_list->currentItem();
    CChartRuleEntry *entry = entryOf(row);
    if (!entry)
        return;
    QStringList texts = rowTexts();
    texts.removeOne(row->text());
    if (!runEdit(*entry, texts))
        return;
    const QSignalBlocker quiet(m_list);
    row->setText(entry->Name());
    update();
}

void CChartRules::copy()
{
    QListWidgetItem *row = m_list->currentItem();
    CChartRuleEntry *entry = entryOf(row);
    if (!entry)
        return;
    const QString name = nmItemsHolder::CopyNameOf(row->text(), rowTexts());
    m_owned.push_back(entry->Copy(name));
    m_list->setCurrentItem(appendRow(*m_owned.back(), row->checkState() == Qt::Checked));
    update();
}

void CChartRules::remove()
{
    QListWidgetItem *row = m_list->currentItem();
    CChartRuleEntry *entry = entryOf(row);
    if (!entry || zp::prompter().Message(this, chartRulesString(crt::kAskDelete), windowTitle(),
                                         zp::MB_YESNO, zp::MB_ICONQUESTION) != zp::IDYES)
        return;
    delete m_list->takeItem(m_list->row(row));
    if (entry->Item()) {
        entry->MarkDeleted(); // written when the dialog ends with OK
    } else {
        m_owned.erase(std::find_if(m_owned.begin(), m_owned.end(),
                                   [entry](const auto &owned) { return owned.get() == entry; }));
    }
    update();
}

void CChartRules::move(int by)
{
    const int from = m_list->currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= m_list->count())
        return;
    const QSignalBlocker quiet(m_list);
    QListWidgetItem *row = m_list->takeItem(from);
    m_list->insertItem(to, row);
    m_list->setCurrentRow(to);
    update();
}

void CChartRules::showStylePopup()
{
    CChartRuleEntry *entry = selected();
    if (!entry || !m_frame)
        return;
    QPushButton *button = Button(EButton::Style);
    const QPoint at = button->mapToGlobal(QPoint(0, button->height() + 1));
    CFrameChartStyles::ShowChartStylePopup(*m_frame, nullptr, at, entry->Style(), this);
}

bool CChartRules::ChooseStyle(unsigned command)
{
    std::int32_t style = -1;
    CChartRuleEntry *entry = selected();
    if (!entry || !CChartStyleItems::StyleOfCommand(command, style) || style < 0)
        return false;
    if (entry->SetStyle(style))
        zp::prompter().Message(this, chartRulesString(crt::kActionRefused), windowTitle(),
                               zp::MB_OK, zp::MB_ICONWARNING);
    update();
    return true;
}

void CChartRules::chooseAction()
{
    CChartRuleEntry *entry = selected();
    if (!entry)
        return;
    const bool takes = entry->Style() == CChartRuleEntry::kNoStyle || entry->StyleAllowsActions();
    IElementHost *chart =
        m_view.GetTessarin() ? CControllerChart::Elements(&m_view) : nullptr;
    const int levels = chart ? std::max(1, chart->GetLevelCount()) : 1;
    CGroupActions dialog(entry->Action(), entry->Levels(), levels, takes, this);
    if (zp::prompter().RunModal(&dialog) != 1)
        return;
    entry->SetAction(dialog.GetAction(), dialog.GetLevels());
    update();
}

void CChartRules::clear()
{
    if (CChartRuleEntry *entry = selected()) {
        entry->Clear();
        update();
    }
}

void CChartRules::accept()
{
    m_ordered.clear();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        CChartRuleEntry *entry = entryOf(item);
        entry->SetEnabled(item->checkState() == Qt::Checked);
        m_ordered.push_back(entry);
    }
    CZTDialog::accept();
}

} // namespace kvx
