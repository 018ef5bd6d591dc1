#pragma once
// CBarFieldAction: a command shown on a bar as a text field with a drop-down list. Its editor
// (a combo box whose list is a QListWidget) hands everything to the customise site under the
// command's id: the shown text, the typed text, the list's entries when it opens, the chosen
// entry. The command's own action gives the enabled state; the field shows the site's text
// again when that state changes and when the site asks for a refresh.

#include "Sharvel/Commands/CommandManager.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidgetAction>

namespace kvx::nmZTUI {
class CZTCustomizeSite;
}

namespace kvx::nmZTUI::ToolBar {

class CBarFieldAction : public QWidgetAction
{
public:
    /// `command` is the command's action of the manager (not owned); `site` may be none (the
    /// field then shows what it is given and lists nothing).
    CBarFieldAction(unsigned commandId, const Commands::CCommandField &field,
                    CZTCustomizeSite *site, QAction *command, QObject *parent);
    ~CBarFieldAction() override;

    unsigned CommandId() const { return m_nCommandId; }
    const Commands::CCommandField &Field() const { return m_field; }
    CZTCustomizeSite *Site() const { return m_pSite; }
    /// The command's action; none once its manager is gone.
    QAction *Command() const { return m_pCommand; }
    /// Every editor made for the action shows the site's text again.
    void RefreshText();
    /// The site goes before the action: the fields show what they are given from now on.
    void ForgetSite() { m_pSite = nullptr; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    unsigned m_nCommandId;
    Commands::CCommandField m_field;
    CZTCustomizeSite *m_pSite;
    QPointer<QAction> m_pCommand;
};

} // namespace kvx::nmZTUI::ToolBar
