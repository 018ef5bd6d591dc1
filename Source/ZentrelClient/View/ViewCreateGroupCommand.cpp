#include "ZentrelClient/View/ViewCreateGroupCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Holders/XGroupHolder.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelShownGroup.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"
#include "ZentrelClient/View/GroupPropsDialog.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <set>

namespace kvx {

CViewCreateGroupCommand::CViewCreateGroupCommand(CZentrelView &view)
    : m_view(view)
{
    m_view.ViewCommands().Register(
        nmCommand::kCreateGroup, [this](unsigned) { Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(IsEnabled()); });
}

QString CViewCreateGroupCommand::NewGroupName(XProject *project)
{
    const QString base = viewGroupString(nmViewGroupText::kGroupBase);
    std::set<long long> taken;
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> groups;
    if (chProject)
        chProject->GetExpGroups(&groups);
    if (groups) {
        groups->Reset();
        XPtr<XObj> next;
        while (groups->Next(next)) {
            auto *data = dynamic_cast<XDataUnknown *>(next.Get());
            XVariant value;
            if (!data || !data->GetValue(value))
                continue;
            const QString name = value.GetText();
            if (!name.startsWith(base, Qt::CaseInsensitive))
                continue;
            const QString rest = name.mid(base.size());
            bool digits = true;
            for (const QChar c : rest)
                digits = digits && c >= u'0' && c <= u'9';
            if (digits)
                taken.insert(rest.isEmpty() ? 0 : rest.left(15).toLongLong());
        }
    }
    long long n = 1;
    while (taken.count(n))
        ++n;
    return base + QString::number(n);
}

bool CViewCreateGroupCommand::IsEnabled() const
{
    return m_view.GetModel() && m_view.getXProject() && m_view.GetXChart();
}

bool CViewCreateGroupCommand::Run()
{
    if (!IsEnabled())
        return false;
    g_fnForceCloseActiveEditor();
    InstallGroupPropsDialogFace();
    XProject *project = m_view.getXProject();
    XGroupHolder holder;
    holder.LoadGroups(project, -1);
    if (!holder.AddItem(&m_view, project, nullptr, nullptr))
        return false;
    // The new group is the current one: the save makes the chart show it.
    holder.SetCurrent(holder.GetSize() - 1);
    CZTEditStep step(project, EZTEditAction::ChangeGroups, &m_view);
    XGroup *made = holder.GetSel();
    if (!holder.SaveGroups(project, m_view.GetXChart()) || !made || !made->getOriginal()) {
        step.Cancel();
        return false;
    }
    // A new group is always shown, even one left out of the chart's list.
    ModelShowGroup(m_view.GetXChart(), made->getOriginal());
    return step.End() == 0;
}

} // namespace kvx
