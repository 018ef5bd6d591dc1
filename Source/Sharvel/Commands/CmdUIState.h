#pragma once
// CCmdUIState: what one level of the command route answers about a command's state: whether
// it is enabled, its check (0 unchecked, 1 checked, 2 undetermined) and, when the level sets
// one, its text. A level that answers marks the record handled; a command no level answers is
// disabled.

#include <QtCore/QString>

namespace kvx::nmZTUI::Commands {

struct CCmdUIState
{
    explicit CCmdUIState(unsigned id = 0)
        : m_nID(id)
    {}

    void Enable(bool enabled = true) { m_bEnabled = enabled; }
    void SetCheck(int check) { m_nCheck = check < 0 ? 0 : (check > 2 ? 2 : check); }
    /// The command is taken out of the menus that show it (its action hidden).
    void RemoveFromMenu() { m_bRemoveFromMenu = true; }
    void SetText(const QString &text)
    {
        m_strText = text;
        m_bTextSet = true;
    }

    unsigned m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    QString m_strText;
    bool m_bTextSet = false;
    bool m_bRemoveFromMenu = false;
    /// Set by the route when a level answered.
    bool m_bHandled = false;
};

} // namespace kvx::nmZTUI::Commands
