// The chart model's password protection of the project's file: the stored form of the
// password kept as the project's password parameter, set, checked and taken away outside the
// undo history (the document is marked modified, so that closing asks to save it).

#include "ZentrelClient/Model/ZTModel.h"

#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <algorithm>

namespace kvx {
namespace {

/// The stored form of the password that protects `project`; an empty variant when none does
/// (a stored value of another kind counts as none).
XVariant modelProtectionStored(XProject *project)
{
    XVariant stored;
    kvxutils::GetProjectPasswordBlock(project, stored);
    return stored;
}

} // namespace

bool CZTModel::IsPasswordProtected()
{
    return modelProtectionStored(GetProject()).GetKind() == xvBytes;
}

bool CZTModel::IsProtectionPassword(const QString &password)
{
    const XVariant stored = modelProtectionStored(GetProject());
    if (stored.GetKind() != xvBytes)
        return false;
    XVariant typed;
    nsAW::PreparePwd(password, typed);
    return typed.GetKind() == xvBytes && typed.GetBytesLength() == stored.GetBytesLength() &&
           std::equal(typed.GetBytes(), typed.GetBytes() + typed.GetBytesLength(),
                      stored.GetBytes());
}

bool CZTModel::SetProtectionPassword(const QString &password)
{
    XProject *project = GetProject();
    if (!project || password.isEmpty())
        return false;
    XVariant stored;
    nsAW::PreparePwd(password, stored);
    CZTEditStep step(project, EZTEditAction::FileProtection, GetDocument());
    const bool set = step.SetFileProtection(kvxutils::fptPassword, nullptr) &&
                     step.SetParameter(kvxutils::passwordBlockParameter, 0, stored);
    step.End();
    return set && IsProtectionPassword(password);
}

bool CZTModel::ClearProtection()
{
    XProject *project = GetProject();
    if (!project)
        return false;
    CZTEditStep step(project, EZTEditAction::FileProtection, GetDocument());
    const bool cleared = step.SetFileProtection(kvxutils::fptNone, nullptr);
    step.End();
    return cleared && !IsPasswordProtected();
}

} // namespace kvx
