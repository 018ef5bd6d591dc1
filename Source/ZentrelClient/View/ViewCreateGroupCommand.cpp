#include "ZentrelClient/View/ViewCreateGroupCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelShownGroup.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"
#include "ZentrelClient/View/GroupNameSheet.h"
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

bool CViewCreateGroupCommand::NameTaken(XProject *project, const QString &name)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> groups;
    if (chProject)
        chProject->GetExpGroups(&groups);
    if (!groups)
        return false;
    groups->Reset();
    XPtr<XObj> next;
    while (groups->Next(next)) {
        auto *data = dynamic_cast<XDataUnknown *>(next.Get());
        XVariant value;
        if (data && data->GetValue(value) && value.GetText() == name)
            return true;
    }
    return false;
}

bool CViewCreateGroupCommand::Run()
{
    namespace zp = zt::platform;
    if (!IsEnabled())
        return false;
    g_fnForceCloseActiveEditor();
    XProject *project = m_view.getXProject();
    XPtr<XGroup> group(new XGroup);
    group->SetName(NewGroupName(project));
    group->m_groupFlag = 1; // listed among the chart's groups
    CGroupDialog sheet(project, group.Get(), true, &m_view, static_cast<IConstantEdit *>(&m_view),
                       true, CGroupDialog::hmNewGroup);
    sheet.SetSelGroup(zp::getProfileInt(QString::fromLatin1(kProfileSection),
                                        QString::fromLatin1(kProfileEntry), 1) != 0
                          ? 1
                          : 0);
    // A name that is empty or taken is said and the sheet shown again with what was entered.
    if (!CGroupNameSheet::Run(sheet, *group, &m_view, CGroupDialog::hmNewGroup,
                              [&](const QString &name) { return !NameTaken(project, name); }))
        return false;
    zp::writeProfileInt(QString::fromLatin1(kProfileSection), QString::fromLatin1(kProfileEntry),
                        sheet.GetSelGroup() != 0 ? 1 : 0);
    CZTEditStep step(project, EZTEditAction::ChangeGroups, &m_view);
    if (group->Save(project) != XGroup::ESaveResult::Written || !group->getOriginal()) {
        step.Cancel();
        return false;
    }
    if (sheet.GetSelGroup() != 0)
        ModelShowGroup(m_view.GetXChart(), group->getOriginal());
    return step.End() == 0;
}

} // namespace kvx
