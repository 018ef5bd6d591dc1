#include "Corvalin/Templates/StarterTemplateFolders.h"

namespace kvx::templates {

QString StarterFolderName(int templateType)
{
    switch (templateType) {
    case 0:
        return QStringLiteral("designs");
    case 1:
        return QStringLiteral("boxes");
    case 2:
        return QStringLiteral("branches");
    default:
        return QStringLiteral("combined");
    }
}

QString StarterFileName(int templateType)
{
    switch (templateType) {
    case 0:
        return QStringLiteral("Organisation.ztxt");
    case 1:
        return QStringLiteral("Box.ztxt");
    case 2:
        return QStringLiteral("Branch.ztxt");
    default:
        return QStringLiteral("OrganisationAndBox.ztxt");
    }
}

} // namespace kvx::templates
