#include "ZentrelClient/App/MapedFieldsEdit.h"

#include "ZentrelClient/Document/FieldMappingCommand.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

namespace kvx {

bool CMapedFieldsEdit::MapFields(XProject *project)
{
    CZentrelDoc *document = m_activeDocument ? m_activeDocument() : nullptr;
    // The mapping is stored in the active view's chart: a panel asking for another project's
    // fields is refused rather than given this chart's mapping.
    if (!document || !project || document->GetXProject() != project)
        return false;
    CFieldMappingCommand command(*document);
    return command.IsEnabled() && command.Run();
}

} // namespace kvx
