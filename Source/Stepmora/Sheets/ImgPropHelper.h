#pragma once
// IXImgPropHelper: what a format sheet's edit copy may offer its picture page about the
// picture being formatted (the list's event sink offers it beside applying the list): where
// the picture comes from, whether it is a person's photo, and a way for the user to choose
// another one. A sheet whose sink does not offer it shows the picture page without a source.

#include <QtCore/QString>
#include <QtGui/QImage>

class QWidget;

namespace kvx {

/// The picture a helper describes.
struct SImageSource
{
    /// The source's name (a file name, an address); empty when it has none.
    QString name;
    /// The picture is kept inside the chart.
    bool embedded = false;
    /// There is a picture at all.
    bool hasPicture = false;
    /// The picture's own size in inches (0 when it gives none).
    double width = 0.0;
    double height = 0.0;
    /// The picture as the sample shows it (null: none).
    QImage image;
};

class IXImgPropHelper
{
public:
    /// Source kinds.
    enum : int { kNoSource = 0, kChangeableSource = 1, kFixedSource = 2 };

    /// Describes the picture in `source` and whether it is a person's photo; answers the
    /// source kind: 0 none, 1 a source the user can change (its picture drawn in the sample),
    /// 2 and above a fixed source.
    virtual int GetImageSource(SImageSource &source, bool &photo) = 0;
    /// Lets the user choose another picture with `parent` as the dialog's parent; true when one
    /// was chosen.
    virtual bool ChangeImageSource(QWidget *parent) = 0;

protected:
    ~IXImgPropHelper() = default;
};

} // namespace kvx
