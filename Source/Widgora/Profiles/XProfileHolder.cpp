#include "Widgora/Profiles/XProfileHolder.h"

#include "Corvalin/Styles/ProfileStyles.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/EditCopies/ICallCondFormat.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Widgora/Texts/EditCopyTexts.h"
#include "Widgora/Texts/ProfileDlgTexts.h"

#include <set>

namespace kvx {

namespace {

using nmZTUI::View::CXObjList;
namespace zp = zt::platform;
namespace pt = nmProfileDlgText;

/// The caller of copies whose profiles have no conditional-format dialog: nothing to show.
class CNoCondFormat final : public ICallCondFormat
{
public:
    bool IsAvailable() const override { return false; }
    bool PrepareProfile(XProfile &, const std::vector<std::int32_t> &) override { return false; }
    int ShowDialog(QWidget *) override { return 0; }
    void CommitChanges() override {}
};

CNoCondFormat &noCondFormat()
{
    static CNoCondFormat none;
    return none;
}

XProfileHolder::DialogRunner &dialogRunner()
{
    static XProfileHolder::DialogRunner runner;
    return runner;
}

bool runProfileDialog(XProfile &copy, XProject *project, QWidget *parent)
{
    if (const XProfileHolder::DialogRunner &runner = dialogRunner())
        return runner(copy, project, parent);
    CProfileDlg dialog(&copy, project, parent);
    return zp::prompter().RunModal(&dialog) == QDialog::Accepted;
}

/// Has `caller` copy the two condition sets of `from` into those of `to`: the captions' set,
/// then the values' set; nothing unless both profiles exist.
void copyConditions(ICallCondFormat &caller, XChProfile *from, XChProfile *to)
{
    if (!from || !to)
        return;
    XPtr<XChClamping> captionsFrom;
    XPtr<XChClamping> captionsTo;
    from->GetCaptionConditions(&captionsFrom);
    to->GetCaptionConditions(&captionsTo);
    caller.CopyConditions(captionsFrom.Get(), captionsTo.Get());
    XPtr<XChClamping> valuesFrom;
    XPtr<XChClamping> valuesTo;
    from->GetValueConditions(&valuesFrom);
    to->GetValueConditions(&valuesTo);
    caller.CopyConditions(valuesFrom.Get(), valuesTo.Get());
}

bool profileHolderDone(int code)
{
    return code >= 0 && code <= 9;
}

} // namespace

long ProfileIdOf(XChProfile *profile)
{
    auto *data = profile ? dynamic_cast<XDataUnknown *>(static_cast<XObj *>(profile)) : nullptr;
    return data ? long(data->GetId()) : -1;
}

bool IsCompositeProfile(XChProfile *profile)
{
    return profile && profile->GetProfileKind() == ptComposite;
}

XProfileHolder::XProfileHolder(ICallCondFormat *condFormat)
    : m_pCallCondFormat(condFormat ? condFormat : &noCondFormat())
{}

XProfileHolder::DialogRunner XProfileHolder::SetDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(dialogRunner());
    dialogRunner() = std::move(runner);
    return previous;
}

void XProfileHolder::LoadProfiles(XProject *project, long currentId)
{
    m_nCurrent = GetSize() > 0 ? 0 : -1;
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> profiles;
    if (chProject)
        chProject->GetProfiles(&profiles);
    if (!profiles)
        return;
    profiles->Reset();
    for (XPtr<XObj> next; profiles->Next(next);) {
        XPtr<XChProfile> profile(next.Get());
        if (!profile)
            continue;
        XProfile *made = nullptr;
        XProfile::NewProfile(&made, profile.Get(), project, m_pCallCondFormat);
        if (!made)
            continue;
        if (ProfileIdOf(profile.Get()) == currentId)
            m_nCurrent = GetSize();
        m_items.emplace_back(made);
        made->Release();
    }
    if (m_nCurrent < 0 && GetSize() > 0)
        m_nCurrent = 0;
}

bool XProfileHolder::SaveProfiles(XProject *project)
{
    if (!m_bModified || !project)
        return true;
    CZTEditStep step(project, EZTEditAction::EditProfile);
    bool allDone = true;
    CXObjList list;
    for (const XPtr<XProfile> &profile : m_items) {
        if (!profile)
            continue;
        allDone = profile->Save(project) && allDone;
        if (XChProfile *original = profile->GetOriginalProfile())
            list.AddTail(static_cast<XObj *>(original));
    }
    if (!list.IsEmpty())
        allDone = profileHolderDone(step.Execute(XCommand(ckMoveBefore, nullptr, &list))) && allDone;
    list.RemoveAll();
    for (const XPtr<XChProfile> &deleted : m_deletedOriginals)
        if (deleted)
            list.AddHead(static_cast<XObj *>(deleted.Get()));
    m_deletedOriginals.clear();
    if (!list.IsEmpty())
        allDone = profileHolderDone(step.Execute(XCommand::ForObject(&list))) && allDone;
    m_bModified = false;
    if (!allDone) {
        step.Cancel();
        return false;
    }
    return step.End() <= 9;
}

QString XProfileHolder::FormanName(int n)
{
    return nmEditCopyText::editCopyString(nmEditCopyText::kProfileName)
        .replace(QLatin1String("%d"), QString::number(n));
}

void XProfileHolder::scanComposites(std::int32_t profileId,
                                    const std::function<void(int, bool)> &found) const
{
    for (int i = 0; i < GetSize(); ++i) {
        XProfile *copy = CopyAt(i);
        if (!copy || !IsCompositeProfile(copy->GetOriginalProfile()))
            continue;
        for (bool members : {true, false}) {
            std::vector<std::int32_t> ids;
            copy->GetCompositeProfiles(ids, members);
            if (std::find(ids.begin(), ids.end(), profileId) != ids.end()) {
                found(i, members);
                break;
            }
        }
    }
}

QStringList XProfileHolder::CompositesOf(int index) const
{
    QStringList names;
    XProfile *copy = CopyAt(index);
    XChProfile *original = copy ? copy->GetOriginalProfile() : nullptr;
    if (!original || IsCompositeProfile(original))
        return names;
    scanComposites(std::int32_t(ProfileIdOf(original)),
                   [&](int at, bool) { names.push_back(NameAt(at)); });
    return names;
}

void XProfileHolder::Delete(int index)
{
    XPtr<XProfile> copy(CopyAt(index));
    if (!copy)
        return;
    XChProfile *original = copy->GetOriginalProfile();
    if (original && !IsCompositeProfile(original)) {
        const auto id = std::int32_t(ProfileIdOf(original));
        std::set<int> emptied;
        scanComposites(id, [&](int at, bool members) {
            XProfile *composite = CopyAt(at);
            composite->RemoveCompositeProfile(id, members);
            composite->SetModified();
            if (composite->IsEmptyComposite())
                emptied.insert(at);
        });
        for (auto at = emptied.rbegin(); at != emptied.rend(); ++at)
            Delete(*at);
        index = -1;
        for (int i = 0; i < GetSize(); ++i)
            if (CopyAt(i) == copy.Get())
                index = i;
    }
    XItemsHolder::Delete(index);
}

SConfirmData::EConfirmMsg XProfileHolder::ShowConfirmDialog(const SConfirmData *data)
{
    if (data && data->m_nDontAsk == 0) {
        const QStringList composites = CompositesOf(data->m_nIndex);
        if (!composites.isEmpty()) {
            std::vector<CExpressionsWarning::CheckResult> lines;
            for (const QString &name : composites)
                lines.push_back({name});
            return CExpressionsWarning::ShowLines(lines, data->m_pParent) ==
                           CExpressionsWarning::erConfirmed
                       ? SConfirmData::cmYes
                       : SConfirmData::cmNo;
        }
    }
    return XItemsHolder::ShowConfirmDialog(data);
}

bool XProfileHolder::Copy(int index)
{
    XProfile *source = CopyAt(index);
    QString name;
    if (!source || !source->GetOriginalProfile() || !source->Project() ||
        !GetCopyName(index, name))
        return false;
    XPtr<XProfile> copy(new XProfile(name, source->Project(), nullptr, true));
    copy->CreateOriginalProfile();
    *copy = *source;
    copyConditions(*m_pCallCondFormat, source->GetOriginalProfile(), copy->GetOriginalProfile());
    copy->SetName(name);
    copy->SetModified();
    m_items.push_back(copy);
    SetModified();
    return true;
}

void XProfileHolder::SetNameAt(int index, const QString &name)
{
    XProfile *profile = CopyAt(index);
    if (!profile)
        return;
    profile->SetName(name);
    profile->SetModified();
    SetModified();
}

QString XProfileHolder::NameAt(int index) const
{
    const XProfile *profile = CopyAt(index);
    return profile ? profile->Name() : QString();
}

bool XProfileHolder::RunDialog(XProfile &copy, int skip, QWidget *parent, XProject *project) const
{
    for (;;) {
        if (!runProfileDialog(copy, project, parent))
            return false;
        if (copy.Name().isEmpty())
            zp::prompter().Message(parent, pt::profileDlgString(pt::kEnterName), QString(),
                                   zp::MB_OK, zp::MB_ICONERROR);
        else if (!IsNameFree(copy.Name(), skip))
            zp::prompter().Message(parent, pt::profileDlgString(pt::kNameTaken, copy.Name()),
                                   QString(), zp::MB_OK, zp::MB_ICONERROR);
        else
            return true;
    }
}

bool XProfileHolder::ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                              IConstantEdit *constants)
{
    (void)constants;
    XProfile *source = CopyAt(index);
    if (!source)
        return false;
    // The copy takes the source's name with the rest of it.
    XPtr<XProfile> copy(new XProfile(QString(), project, m_pCallCondFormat, false));
    *copy = *source;
    if (!RunDialog(*copy, index, parent, project))
        return false;
    takeEditedCopy(index, copy, applyer);
    return true;
}

bool XProfileHolder::AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                             IConstantEdit *constants)
{
    (void)constants;
    XPtr<XProfile> copy(new XProfile(GetFreeName(nmEditCopyText::kProfileName), project,
                                     m_pCallCondFormat, true));
    if (!RunDialog(*copy, -1, parent, project))
        return false;
    takeEditedCopy(-1, copy, applyer);
    return true;
}

bool DoCallProfileDlg(XProject *project, XChProfile *profile, ICallCondFormat *condFormat,
                      IApplyer *applyer, QWidget *parent, long *madeId)
{
    if (madeId)
        *madeId = -1;
    if (!project || !applyer)
        return false;
    XProfileHolder holder(condFormat);
    holder.LoadProfiles(project, profile ? ProfileIdOf(profile) : -1);
    XPtr<XProfile> copy;
    int skip = -1;
    if (profile) {
        XProfile *made = nullptr;
        XProfile::NewProfile(&made, profile, project, holder.CondFormat());
        if (!made)
            return false;
        copy = made;
        made->Release();
        skip = holder.GetCurrent();
    } else {
        copy = new XProfile(holder.GetFreeName(nmEditCopyText::kProfileName), project,
                            holder.CondFormat(), true);
    }
    if (!holder.RunDialog(*copy, skip, parent, project))
        return false;
    applyer->BeginStep();
    copy->SetModified();
    const bool saved = copy->Save(project);
    if (saved)
        applyer->Apply();
    applyer->EndStep();
    if (madeId)
        *madeId = ProfileIdOf(copy->GetOriginalProfile());
    return saved;
}

} // namespace kvx
