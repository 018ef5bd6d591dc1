#pragma once
// Pictures kept as resources of a library. Resources are Qt resources laid out as
// ":/res/<module>/<type>/<name>": a module is the library's name (empty: this
// library, "Picwell"), a type and a name are texts or numbers (a number stands as its
// decimal text). CXResLoader copies the bytes of one resource; the classes derived from
// it read them as a picture.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QImage;

#include <cstdint>

namespace zt {

/// A resource's name or type: a text, or a numeric id.
class ResName
{
public:
    ResName(const QString &text)
        : m_text(text)
    {}
    ResName(const char *text)
        : m_text(QString::fromUtf8(text))
    {}
    ResName(uint32_t id)
        : m_text(QString::number(id))
    {}
    /// The text that names the resource in its folder.
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

class CXResLoader
{
public:
    /// The module of this library's own resources.
    static constexpr const char *ownModule = "Picwell";

    CXResLoader() = default;
    virtual ~CXResLoader();
    CXResLoader(const CXResLoader &) = delete;
    CXResLoader &operator=(const CXResLoader &) = delete;

    /// Copies the bytes of a resource (an empty module: this library's). False, with
    /// nothing held, when it does not exist, is empty or cannot be read.
    bool loadBuf(const ResName &name, const ResName &type, const QString &module = QString());
    /// The bytes held (still owned by the loader), or null when nothing is loaded.
    const QByteArray *getHBufer() const { return m_loaded ? &m_bytes : nullptr; }

    /// Where a resource lives; empty when a part is empty or could reach outside its
    /// folder ("/", "\", "." or "..").
    static QString resourcePath(const ResName &name, const ResName &type, const QString &module);

protected:
    void freeBuf();
    /// Loads a resource's bytes and decodes them into `picture`; `status` receives the
    /// load status. True when the picture decoded with status Ok.
    bool loadPicture(const ResName &name, const ResName &type, const QString &module,
                     QImage &picture, int &status);
    /// Decodes a picture file the same way (the bytes held are let go).
    bool loadPictureFile(const QString &fileName, QImage &picture, int &status);

private:
    QByteArray m_bytes;
    bool m_loaded = false;
};

} // namespace zt
