#include "ZentrelClient/App/MapedFieldsEdit.h"

#include "ZentrelClient/Document/FieldMappingCommand.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

namespace kvx {

bool CMapedFieldsEdit::MapFields(XProject *)
{
    CZentrelDoc *document = m_activeDocument ? m_activeDocument() : nullptr;
    if (!document)
        return false;
    CFieldMappingCommand command(*document);
    return command.IsEnabled() && command.Run();
}

} // namespace kvx
