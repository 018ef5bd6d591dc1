#pragma once
// CCommandManager: every command id of a window as one QAction (made on first use, owned
// here, with the command's text and key from the command table) whose trigger carries the
// command out through the route and whose enabled state, check and text come from the route's
// answer. States are refreshed when a watched menu is about to show (its own actions first)
// and by one idle pass that every change arms: a zero-time timer, so a burst of changes costs
// one pass. An action's trigger carries the command out only when the route enables it at that
// moment; a command sent by id is its action's trigger, a posted command the same from the
// event loop. The window the manager's keys work in gets every action that has a key.
//
// The manager is also the command profile of the bars: a command it holds can be described
// as a text field with a drop-down list (a combo box) and the bars show it so. A manager with
// a profile name is found by that name while it lives.

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <map>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace kvx::nmZTUI::Commands {

class CCommandRoute;

/// How a command shows on a bar when it is a field.
struct CCommandField
{
    /// The command is a text field with a drop-down list.
    bool m_bComboBox = false;
    /// The user may type into the field (not only choose).
    bool m_bEditable = true;
    bool m_bResizable = false;
    int m_nTextFieldWidth = 0;
    int m_nDropDownWidth = 0;
};

class CCommandManager : public QObject
{
public:
    /// The property of an action that holds its command id.
    static constexpr const char *kCommandIdProperty = nmCommand::kCommandIdProperty;
    /// The property that holds the route's check (0, 1 or 2).
    static constexpr const char *kCheckProperty = "ztCheck";

    /// `route` is not owned and outlives the manager.
    CCommandManager(const CCommandRoute *route, QObject *parent = nullptr,
                    const QString &profileName = {});
    ~CCommandManager() override;

    /// The action of `id`, made on first use with `text`, or without one with the command
    /// table's text of the id; its key is the table's (the text it was made with stays), its
    /// status tip the command's prompt (CommandPrompt).
    QAction *Action(unsigned id, const QString &text = {});
    /// The action of `id` when it was made; none otherwise.
    QAction *FindAction(unsigned id) const;
    /// The command id an action of a manager stands for; 0 for any other action.
    static unsigned CommandId(const QAction *action);

    /// Asks the route and puts the answer on the action of `id` (when it exists).
    CCmdUIState UpdateAction(unsigned id);
    /// Every action of the manager.
    void UpdateAll();
    /// Every action that has a key (before a key is matched to one).
    void UpdateKeyActions();
    /// Refreshes the menu's command actions every time it is about to show; a menu watched
    /// already is not watched twice.
    void WatchMenu(QMenu *menu);
    /// Something the states depend on changed: one idle pass follows.
    void NoteChanged();
    int IdlePassCount() const { return m_nIdlePasses; }
    /// Carries the command out through its action (made when missing) when the route
    /// enables it now; false, nothing done, when it is disabled.
    bool Send(unsigned id);
    /// The same from the event loop: the state is asked when the turn comes.
    void Post(unsigned id);
    /// The window whose keys trigger the actions: every action with a key is added to it.
    /// It also shows the actions' prompts (their status tips) that a menu opened on no
    /// widget of its own hands to the manager.
    void SetShortcutWindow(QWidget *window);

    /// The field description of a command the profile holds; none for a command it does not.
    CCommandField *CmdGetPtr(unsigned id);
    /// The manager whose profile is `name`; none when no living manager has it.
    static CCommandManager *FindProfile(const QString &name);
    QString ProfileName() const { return m_strProfile; }

protected:
    bool event(QEvent *event) override;

private:
    void ApplyState(QAction *action, const CCmdUIState &state);
    void OnIdle();

    const CCommandRoute *m_pRoute;
    QString m_strProfile;
    std::map<unsigned, QAction *> m_actions;
    std::map<unsigned, CCommandField> m_fields;
    QTimer *m_pIdleTimer;
    QWidget *m_pShortcutWindow = nullptr;
    int m_nIdlePasses = 0;
};

} // namespace kvx::nmZTUI::Commands
