#include "Marquelle/Reader/FileReader.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/ValueForms.h"

#include <QtCore/QFile>

namespace ZT4 {

CUrl::CUrl(_xmlNode *element)
    : CXml(element)
{}

CUrl::~CUrl() = default;

void CUrl::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element)
        return;
    const QString type = context.AttrText(element, "@type");
    if (type == QLatin1String("wmf"))
        m_format = 7;
    else if (type == QLatin1String("bmp"))
        m_format = 1;
    else if (type == QLatin1String("jpeg"))
        m_format = 4;
    const QString url = context.AttrText(element, "@url");
    if (!url.isEmpty()) {
        m_name = url;
        return;
    }
    QString text;
    context.ReadText(element, text);
    m_data = ZTML::CValueForms::DecodeA85(text.toLatin1());
}

bool CUrl::GetPicture(CUrl *file, kvx::XPtr<kvxpu::IPUPicture> &out, kvx::CProject *project)
{
    out.Release();
    if (!file || !project)
        return false;
    if (!file->m_picture) {
        kvx::XPtr<kvxpu::IPUPicture> made;
        if (!file->m_name.isEmpty()) {
            // Only whether the name opens decides between a local file and an address.
            QFile local(file->m_name);
            const bool opens = local.open(QIODevice::ReadOnly);
            local.close();
            project->MakePicture(made, file->m_name, opens ? 1 : 2);
        } else if (!file->m_data.isEmpty()) {
            project->MakePictureFromData(made, file->m_format,
                                         std::uint32_t(file->m_data.size()),
                                         file->m_data.constData(), QString());
        }
        file->m_picture = made;
    }
    out = file->m_picture;
    return bool(out);
}

} // namespace ZT4
