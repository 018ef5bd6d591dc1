#pragma once
// CHtmlFieldValue: what an HTML profile's page needs of one field of the box shown: the value
// in the field's format, its link, and its picture (a file, an address or a picture held in
// the chart). Read once per box and field, when a reference first asks for it.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>


namespace kvx {

class XChFieldDef;
class XChPosition;

class CHtmlFieldValue
{
public:
    /// Where a picture lies.
    enum EPictureKind : int { pkNone = 0, pkFile = 1, pkAddress = 2, pkHeld = 3 };

    /// The value of `definition` the person of `position` holds; `found` false when none.
    static CHtmlFieldValue Read(XChPosition *position, XChFieldDef &definition, bool &found);

    const QString &Text() const { return m_text; }
    const QString &Link() const { return m_link; }
    int PictureKind() const { return m_pictureKind; }
    /// The picture's path (a file) or address.
    const QString &PictureName() const { return m_pictureName; }
    /// Writes the picture as a JPEG file at `path`; false when it has none that can be drawn.
    bool WritePicture(const QString &path) const;

    /// A value of plain parts (tests and callers that hold no chart).
    static CHtmlFieldValue Of(const QString &text, const QString &link = {});

private:
    QString m_text;
    QString m_link;
    int m_pictureKind = pkNone;
    QString m_pictureName;
    XPtr<XObj> m_picture; ///< the picture source (an IPUPicture)
};

} // namespace kvx
