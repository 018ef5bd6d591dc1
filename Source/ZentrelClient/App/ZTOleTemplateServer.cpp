#include "ZentrelClient/App/ZTOleTemplateServer.h"

namespace kvx {

void CZTOleTemplateServer::ConnectTemplate(const QString &classId, CZTDocTemplate *docTemplate,
                                           bool multiInstance)
{
    (void)multiInstance;
    m_classId = classId;
    m_pTemplate = docTemplate;
}

bool CZTOleTemplateServer::RegisterAll()
{
    return false;
}

} // namespace kvx
