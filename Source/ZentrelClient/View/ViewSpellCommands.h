#pragma once
// CViewSpellCommands: the chart window's Spelling command (F7, the ribbon's Review tab). It
// shows the view's spelling options dialog (made at the first run and kept by the view, so
// that the fields ticked stay); on OK the installed checker is made for the view's agent and
// the dialog's options, run and released, and "Spell check is complete." is shown. While no
// checker is installed (the program installs none yet), OK says so and nothing is changed.
// Enabled while a tool is current on a chart that can be edited.

#include "Tessarin/RichText/SpellCheckFaces.h"

#include <functional>
#include <memory>

namespace kvx {

class CChartSpellAgent;
class CSpellDialog;
class CZentrelView;

class CViewSpellCommands
{
public:
    /// What makes a checker; none: no checker is installed.
    using Factory = std::function<ISpellChecker *(ISpellAgent &agent, ISpellInfo &options)>;

    /// Registers the command in the view's table.
    explicit CViewSpellCommands(CZentrelView &view);
    ~CViewSpellCommands();

    /// The Spelling command: false when the dialog was cancelled or nothing was checked.
    bool RunSpelling();
    bool CanSpell() const;

    CChartSpellAgent &Agent() { return *m_pAgent; }
    /// The view's dialog; none before the first run.
    CSpellDialog *Dialog() const { return m_pDialog.get(); }

    /// Installs the process's checker (none: not available).
    static void SetCheckerFactory(Factory factory);

private:
    void Register();

    CZentrelView &m_view;
    std::unique_ptr<CChartSpellAgent> m_pAgent;
    std::unique_ptr<CSpellDialog> m_pDialog;
};

} // namespace kvx
