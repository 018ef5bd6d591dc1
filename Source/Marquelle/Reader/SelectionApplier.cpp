#include "Marquelle/Reader/SelectionApplier.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QStringList>

namespace ZT4 {

void CSelectionApplier::Apply(kvx::CProject &project, const std::vector<kvx::CPosition *> &selected)
{
    QStringList identifiers;
    for (kvx::CPosition *box : selected)
        if (box)
            identifiers.append(QString::number(box->GetID()));
    if (identifiers.isEmpty())
        return;
    kvx::XVariant text;
    text.SetText(identifiers.join(u';'));
    // A selection the project cannot keep is no reason to refuse the chart.
    if (!project.Parameters().SetParamValue(selectionParameter, -1, text) &&
        kvx::IsCommandError(project.GetResult()))
        project.SetResult(kvx::prOk, true);
}

} // namespace ZT4
