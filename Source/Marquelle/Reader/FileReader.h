#pragma once
// ZT4::CUrl: a picture file read from a "fileInfo" element: its format word, and either its
// name (a local file or a web address) or its bytes, decoded from the Ascii85 text of its
// content. The model picture is made from it when a fill or a value first asks, and kept, so
// that every later request for the same file gives the same picture.

#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace kvx {
class CProject;
}
namespace kvxpu {
class IPUPicture;
}

namespace ZT4 {

class CUrl final : public CXml, public kvx::CObj
{
public:
    explicit CUrl(_xmlNode *element);

    void Read(CReadContext &context) override;

    /// The model picture of `file` in `project`: made on the first request (a name that opens
    /// as a local file as a file, any other name as an address to fetch, else the bytes), then
    /// kept. False and `out` null without a file, a project or a picture; a picture the
    /// project cannot make is asked for again by the next request.
    static bool GetPicture(CUrl *file, kvx::XPtr<kvxpu::IPUPicture> &out, kvx::CProject *project);

    std::int32_t Format() const { return m_format; }
    const QByteArray &Data() const { return m_data; }
    const QString &Name() const { return m_name; }

private:
    ~CUrl() override;

    std::int32_t m_format = 0;
    QByteArray m_data;
    QString m_name;
    kvx::XPtr<kvxpu::IPUPicture> m_picture;
};

} // namespace ZT4
