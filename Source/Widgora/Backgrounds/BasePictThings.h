#pragma once
// CBasePictThings: what the texture and picture pages of "Fill Effects" share: the page's
// chosen picture (a picture object of the edited value's project) and its name (a file path,
// an address, or an embedded picture's stored name), with the link flag (the chart keeps the
// path or address instead of a copy of the bytes) and the address flag (the name is an address
// to download). browse lets the user choose a file or an address in the picture-open dialog;
// commitPicture and syncPicture make the choice a picture of the value's own project through
// the value's picture object. A value without a picture object cannot hold a choice: the
// pages say so and offer none.
//
// Outside bytes: a picture by address is downloaded by the sheet's image manager within
// kDownloadLimitMs; a picture larger than kMaxBytes, or one that did not arrive or does not
// decode, makes no picture (the value keeps its own) and the user is told why.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>

class QWidget;

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CBackground;
class CBackgroundSheet;

class CBasePictThings
{
public:
    static constexpr int kDownloadLimitMs = 15000;
    static constexpr qint64 kMaxBytes = 32LL * 1024 * 1024;
    /// The answers of makePicture.
    enum EMade { mdMade, mdNoImage, mdTooLarge, mdNoHolder };

    CBasePictThings() = default;
    virtual ~CBasePictThings();

    /// What the page does after a picture was chosen in the open dialog.
    virtual void afterBrowse() = 0;
    /// The owner of the open dialog.
    virtual QWidget *getOwnerWindow() = 0;
    /// 3 on the texture page, 4 on the picture page.
    virtual std::int32_t getBackgroundType() const = 0;
    /// 2 on the texture page (its texts), 3 on the picture page.
    virtual int getFileKind() const = 0;

    /// The open dialog: a cancelled or empty choice changes nothing.
    void browse(CBackground &value, CBackgroundSheet &sheet);
    /// Makes the page's choice (or `name`) the value's picture; false for an empty name
    /// without a page picture.
    bool commitPicture(CBackground &value, const QString &name, CBackgroundSheet &sheet);
    /// Makes the page's picture and name agree with `name` (when given) or with the value.
    void syncPicture(CBackground &value, const QString *name);
    /// The name a value's picture shows: its path or address, an embedded picture's stored
    /// name or "<Embedded>"; sets the link and address flags of a path or address.
    void nameFromValue(const CBackground &value);

    /// The text after the last backslash or slash, cut before the last dot.
    static QString fileTitle(const QString &name);

    const QString &getName() const { return m_name; }
    kvxpu::IPUPicture *getPicture() const { return m_picture.Get(); }
    bool isLink() const { return m_link; }
    bool isAddress() const { return m_address; }
    void setLink(bool link) { m_link = link; }
    /// Whether the value can hold a chosen picture (it has a picture object).
    static bool canHoldPicture(const CBackground &value);

protected:
    /// A picture of the value's project for `name`: linked (source kind 1 or 2) or embedded
    /// (the bytes the sheet's image manager has for it). Tells the user what went wrong.
    EMade makePicture(CBackground &value, const QString &name, bool link, bool address,
                      CBackgroundSheet &sheet, kvx::XPtr<kvxpu::IPUPicture> &out);

    kvx::XPtr<kvxpu::IPUPicture> m_picture;
    QString m_name;
    /// The last picture commitPicture made, and of what: a second commit of the same choice
    /// keeps it instead of adding another copy to the chart.
    kvx::XPtr<kvxpu::IPUPicture> m_committed;
    QString m_committedName;
    bool m_committedLink = false;
    bool m_link = false;
    bool m_address = false;
};

} // namespace kvx
