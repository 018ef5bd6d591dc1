#include "Panovex/Find/FindReplaceDlg.h"

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindOptionsLabel.h"
#include "Panovex/Find/FindReplaceMore.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Panovex/Find/SimpleControlRenamerHandler.h"
#include "Panovex/Find/WindowDisablerTrigger.h"
#include "Panovex/Find/ValueFlagHandler.h"
#include "Panovex/Find/WindowShowerTrigger.h"

#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace nsFind {

namespace {

QPushButton *replaceButton(const QString &name, std::uint32_t text, QWidget *parent)
{
    auto *button = new QPushButton(FindTexts::Text(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(IFindSettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_findWhat(new QLineEdit(this))
    , m_replaceWith(new QLineEdit(this))
    , m_replace(replaceButton(QStringLiteral("replaceOne"), FindTexts::kReplaceButton, this))
    , m_replaceAll(replaceButton(QStringLiteral("replaceAll"), FindTexts::kReplaceAllButton, this))
    , m_more(replaceButton(QStringLiteral("replaceMore"), FindTexts::kMore, this))
    , m_findNext(
          replaceButton(QStringLiteral("replaceFindNext"), FindTexts::kFindNextReplacePage, this))
    , m_cancel(replaceButton(QStringLiteral("replaceCancel"), FindTexts::kCancel, this))
    , m_options(new QLabel(this))
    , m_morePart(new CFindReplaceMore(container, this))
{
    setObjectName(QStringLiteral("replacePage"));
    m_findWhat->setObjectName(QStringLiteral("replaceFindWhat"));
    m_findWhat->setMinimumWidth(260);
    m_replaceWith->setObjectName(QStringLiteral("replaceWith"));
    m_options->setObjectName(QStringLiteral("replaceOptions"));
    auto *findLabel = new QLabel(FindTexts::Text(FindTexts::kFindWhat), this);
    findLabel->setBuddy(m_findWhat);
    auto *withLabel = new QLabel(FindTexts::Text(FindTexts::kReplaceWith), this);
    withLabel->setBuddy(m_replaceWith);
    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findWhat, 0, 1);
    grid->addWidget(m_replace, 0, 2);
    grid->addWidget(withLabel, 1, 0);
    grid->addWidget(m_replaceWith, 1, 1);
    grid->addWidget(m_replaceAll, 1, 2);
    grid->addWidget(m_findNext, 2, 2);
    grid->addWidget(m_more, 3, 2);
    grid->addWidget(m_cancel, 4, 2);
    grid->addWidget(m_options, 4, 0, 1, 2);
    grid->addWidget(m_morePart, 5, 0, 1, 3);
    for (QWidget *control : std::initializer_list<QWidget *>{m_findWhat, m_replaceWith, m_replace})
        control->installEventFilter(this);

    connect(m_replace, &QPushButton::clicked, this, [this] { RunWithTypes(1, 1); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { RunWithTypes(0, 1); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { RunWithTypes(1, 0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    if (!m_container)
        return;
    CommonSettings &common = m_container->GetCommonSettings();
    ReplaceSettings &replace = m_container->GetReplaceSettings();
    connect(m_findWhat, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_container->GetCommonSettings().FindWhat.Set(text); });
    connect(m_replaceWith, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_container->GetReplaceSettings().ReplaceWith.Set(text);
    });
    connect(m_more, &QPushButton::clicked, this, [this] {
        ReplaceSettings &settings = m_container->GetReplaceSettings();
        settings.ShowMore.Set(!settings.ShowMore.Value());
    });

    m_binders.React(common.FindWhat, [this](const QString &text) {
        if (m_findWhat->text() != text)
            m_findWhat->setText(text);
    });
    m_binders.React(replace.ReplaceWith, [this](const QString &text) {
        if (m_replaceWith->text() != text)
            m_replaceWith->setText(text);
    });
    // The More button's caption follows its part.
    using MoreRenamer = Utils::SimpleControlRenamerHandler<bool>;
    m_binders.Make<MoreRenamer>(false, this, m_more->objectName(), FindTexts::kMore,
                                &replace.ShowMore);
    m_binders.Make<MoreRenamer>(true, this, m_more->objectName(), FindTexts::kLess,
                                &replace.ShowMore);
    m_binders.React(replace.ShowMore, [this](const bool &) { updateLabel(); });
    // Blank fields are replaced without a text to find.
    m_binders.Make<Utils::WindowDisablerTrigger<int>>(1, m_findWhat, &replace.ReplaceBlank, true);
    m_binders.React(common.MatchCase, [this](const int &) { updateLabel(); });
    m_binders.React(common.WholeWord, [this](const int &) { updateLabel(); });
    m_binders.Make<Utils::ValueFlagHandler<EFindMode>>(2, &common.FindMode, &m_shown);
    m_binders.Make<Utils::WindowShowerTrigger<EFindMode>>(2, this, &common.FindMode, false);
    m_binders.React(common.FindMode, [this](const int &mode) {
        if (mode != 2)
            return;
        m_restoreFocus = m_lastFocus ? m_lastFocus.data() : m_findWhat;
        m_restoreFocus->setFocus(Qt::OtherFocusReason);
    });
}

CFindReplaceDlg::~CFindReplaceDlg() = default;

void CFindReplaceDlg::Unbind()
{
    m_binders.Clear();
    m_shown = false;
    m_morePart->Unbind();
}

void CFindReplaceDlg::updateLabel()
{
    if (!m_container)
        return;
    const CommonSettings &common = m_container->GetCommonSettings();
    m_options->setText(m_container->GetReplaceSettings().ShowMore.Value()
                           ? QString()
                           : FindOptionsLabel::Text(common.MatchCase.Value(),
                                                    common.WholeWord.Value()));
}

void CFindReplaceDlg::RestoreFocus()
{
    if (!m_restoreFocus)
        return;
    m_lastFocus = m_restoreFocus;
    m_restoreFocus->setFocus(Qt::OtherFocusReason);
}

bool CFindReplaceDlg::eventFilter(QObject *watched, QEvent *event)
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

void CFindReplaceDlg::RunWithTypes(int searchType, int replaceType)
{
    if (!m_container)
        return;
    CommonSettings &common = m_container->GetCommonSettings();
    ReplaceSettings &replace = m_container->GetReplaceSettings();
    const int keptSearch = common.SearchType.Value();
    const int keptReplace = replace.ReplaceType.Value();
    replace.ReplaceType.Set(replaceType);
    common.SearchType.Set(searchType);
    if (IFindHolder *holder = m_container->GetFindHolder())
        holder->DoFind(IFindHolder::eFindNext);
    common.SearchType.Set(keptSearch);
    replace.ReplaceType.Set(keptReplace);
}

void CFindReplaceDlg::OnOK()
{
    RunWithTypes(1, 1);
    OnCancel();
}

void CFindReplaceDlg::OnCancel()
{
    if (m_container)
        m_container->GetCommonSettings().ShowUI.Set(false);
}

} // namespace nsFind
