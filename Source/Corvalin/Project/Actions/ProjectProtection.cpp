#include "Corvalin/Project/Actions/ProjectProtection.h"

#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"

#include <QString>

namespace kvxutils {

bool SetProjectProtectType(kvx::XProject *project, EFileProtectType type, const char16_t *text)
{
    kvx::CProject *own = kvx::ProjectObject(project);
    if (!own)
        return false;
    own->Parameters().RemoveParam(passwordBlockParameter, 0);
    own->FileInfo().SetProtectionText(QString());
    if (type == fptProtectionText && text)
        own->FileInfo().SetProtectionText(QString::fromUtf16(text));
    return true;
}

bool GetProjectPasswordBlock(kvx::XProject *project, kvx::XVariant &out)
{
    out = kvx::XVariant();
    kvx::CProject *own = kvx::ProjectObject(project);
    if (!own || !own->Parameters().GetValue(passwordBlockParameter, 0, out) ||
        out.GetKind() != kvx::xvBytes || out.GetBytesLength() == 0) {
        out = kvx::XVariant();
        return false;
    }
    return true;
}

} // namespace kvxutils
