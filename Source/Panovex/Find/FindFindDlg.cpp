#include "Panovex/Find/FindFindDlg.h"

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindOptionsLabel.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/SimpleControlRenamerHandler.h"
#include "Panovex/Find/ValueFlagHandler.h"
#include "Panovex/Find/WindowShowerTrigger.h"

#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace nsFind {

namespace {

QPushButton *findButton(const QString &name, std::uint32_t text, QWidget *parent)
{
    auto *button = new QPushButton(FindTexts::Text(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFindFindDlg::CFindFindDlg(IFindSettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_findWhat(new QLineEdit(this))
    , m_selectAll(new QRadioButton(FindTexts::Text(FindTexts::kSelectAll), this))
    , m_goToFirst(new QRadioButton(FindTexts::Text(FindTexts::kGoToFirst), this))
    , m_advanced(findButton(QStringLiteral("advancedFind"), FindTexts::kAdvancedFind, this))
    , m_ok(findButton(QStringLiteral("findDefault"), FindTexts::kFindNextButton, this))
    , m_cancel(findButton(QStringLiteral("findCancel"), FindTexts::kCancel, this))
    , m_options(new QLabel(this))
{
    setObjectName(QStringLiteral("findPage"));
    m_findWhat->setObjectName(QStringLiteral("findWhat"));
    m_findWhat->setMinimumWidth(260);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    m_goToFirst->setObjectName(QStringLiteral("goToFirst"));
    m_options->setObjectName(QStringLiteral("findOptions"));
    auto *label = new QLabel(FindTexts::Text(FindTexts::kFindWhat), this);
    label->setBuddy(m_findWhat);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_findWhat, 0, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(m_selectAll, 1, 1);
    grid->addWidget(m_cancel, 1, 2);
    grid->addWidget(m_goToFirst, 2, 1);
    grid->addWidget(m_advanced, 2, 2);
    grid->addWidget(m_options, 3, 0, 1, 3);
    for (QWidget *control : std::initializer_list<QWidget *>{m_findWhat, m_selectAll,
                                                             m_goToFirst, m_advanced, m_ok})
        control->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    if (!m_container)
        return;
    CommonSettings &common = m_container->GetCommonSettings();
    connect(m_findWhat, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_container->GetCommonSettings().FindWhat.Set(text); });
    connect(m_selectAll, &QRadioButton::clicked, this,
            [this] { m_container->GetCommonSettings().SearchType.Set(0); });
    connect(m_goToFirst, &QRadioButton::clicked, this,
            [this] { m_container->GetCommonSettings().SearchType.Set(1); });
    connect(m_advanced, &QPushButton::clicked, this,
            [this] { m_container->GetCommonSettings().FindMode.Set(4); });

    m_binders.React(common.FindWhat, [this](const QString &text) {
        if (m_findWhat->text() != text)
            m_findWhat->setText(text);
    });
    m_binders.React(common.SearchType, [this](const int &type) {
        m_selectAll->setChecked(type == 0);
        m_goToFirst->setChecked(type == 1);
    });
    // The default button's caption follows the search type.
    using SearchTypeRenamer = Utils::SimpleControlRenamerHandler<ESearchType>;
    m_binders.Make<SearchTypeRenamer>(0, this, m_ok->objectName(), FindTexts::kFindAllButton,
                                      &common.SearchType);
    m_binders.Make<SearchTypeRenamer>(1, this, m_ok->objectName(), FindTexts::kFindNextButton,
                                      &common.SearchType);
    // The page shows in the Find mode; there the focus returns where it was.
    m_binders.Make<Utils::ValueFlagHandler<EFindMode>>(1, &common.FindMode, &m_shown);
    m_binders.Make<Utils::WindowShowerTrigger<EFindMode>>(1, this, &common.FindMode, false);
    m_binders.React(common.FindMode, [this](const int &mode) {
        if (mode != 1)
            return;
        const CommonSettings &settings = m_container->GetCommonSettings();
        m_options->setText(
            FindOptionsLabel::Text(settings.MatchCase.Value(), settings.WholeWord.Value()));
        m_restoreFocus = m_lastFocus ? m_lastFocus.data() : m_findWhat;
        m_restoreFocus->setFocus(Qt::OtherFocusReason);
    });
}

CFindFindDlg::~CFindFindDlg() = default;

void CFindFindDlg::Unbind()
{
    m_binders.Clear();
    m_shown = false;
}

void CFindFindDlg::RestoreFocus()
{
    if (!m_restoreFocus)
        return;
    m_lastFocus = m_restoreFocus;
    m_restoreFocus->setFocus(Qt::OtherFocusReason);
}

bool CFindFindDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only where the user put the focus on the page shown is remembered, not where the
    // window's own showing and hiding of its pages moved it (the flag is down while the mode
    // changes).
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool users = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (auto *control = qobject_cast<QWidget *>(watched); control && users && m_shown)
            m_lastFocus = control;
    }
    return QWidget::eventFilter(watched, event);
}

void CFindFindDlg::OnOK()
{
    if (m_container)
        if (IFindHolder *holder = m_container->GetFindHolder())
            holder->DoFind(IFindHolder::eFindNext);
}

void CFindFindDlg::OnCancel()
{
    if (m_container)
        m_container->GetCommonSettings().ShowUI.Set(false);
}

} // namespace nsFind
