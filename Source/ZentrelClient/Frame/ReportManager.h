#pragma once
// CReportManager: the main program's answer to the reports panel (IReportManager). It finds
// the open document whose chart model holds the project concerned (nothing happens without
// one), runs the report wizard, the manage dialog or the question to delete, and records each
// change as one named undo step of that model: "Create report" for a new or an edited report,
// "Delete report" after the user's yes, "Set report" for what the manage dialog leaves (even
// when it was cancelled). An empty name ("Please enter a report name") or one another report
// carries (731) is refused and the wizard shows again with the user's entries.

#include "Panovex/Panels/IReportManager.h"

#include <functional>

namespace kvx {

class CZTModel;
class IConstantEdit;
class IMainFrameHost;
class IReportDialogs;

class CReportManager final : public CObj, public IReportManager
{
public:
    /// `host` gives the open charts' models, `dialogs` the report dialogs; `constants` the
    /// active chart view's constant editor (may be empty: none).
    CReportManager(IMainFrameHost &host, IReportDialogs &dialogs,
                   std::function<IConstantEdit *()> constants = {});

    /// The panel that owns the manager; none after construction.
    void SetPanel(IReportPanel *panel) { m_pPanel = panel; }

    XChReport *DoAction(int action, XChReport *report, XProject *project) override;
    void DoCommand(const XCommand &command, XProject *project, const QString &undoName) override;

private:
    CZTModel *ModelOf(XProject *project) const;
    XChReport *RunWizard(CZTModel &model, XChReport *report, XProject *project);
    XChReport *Delete(CZTModel &model, XChReport *report, XProject *project);
    XChReport *Manage(CZTModel &model, XProject *project);
    IConstantEdit *Constants() const;

    IMainFrameHost &m_host;
    IReportDialogs &m_dialogs;
    std::function<IConstantEdit *()> m_constants;
    IReportPanel *m_pPanel = nullptr;
};

} // namespace kvx
