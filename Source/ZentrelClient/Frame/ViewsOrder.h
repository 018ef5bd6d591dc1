#pragma once
// CViewsOrder: the order of the views in the Views panel, kept in the profile section
// "Templates\View" (one number per view, named by its file title) so that a scan of the view
// folder need not open the files to know the user's order. A scan without the section gives
// the views 256, 257, ... in name order and stores them; a section whose numbers rise strictly
// along the names is no custom order: it is made anew the same way. A custom order keeps the
// stored numbers (a stored 1 counts as none), drops the numbers of views whose file is gone and
// gives views not yet in the section the numbers after the largest stored one (at least 154),
// stored. A view whose number is 0 is not shown.

#include "ZentrelClient/Frame/ViewsTemplateFile.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kvx {

class CViewsOrder
{
public:
    /// The profile section of the views' order.
    static QString Section() { return QStringLiteral("Templates\\View"); }

    /// The views of `folder` with their orders, the section brought up to date; `custom` (may
    /// be null) tells whether the stored order is the user's own.
    static ViewsTemplateFileList Scan(const QString &folder, bool *custom = nullptr);
    /// Stores the order of the view `name`; false when it could not be written.
    static bool Store(const QString &name, int order);
    /// The view `from` renamed `to`: with a custom order its number moves to the new name;
    /// otherwise the section goes, so that the next scan orders every view afresh.
    static void Renamed(const QString &from, const QString &to, int order, bool custom);
    /// The names the section holds, in name order without regard to case.
    static QStringList StoredNames();

    /// `names` sorted by their lower-case text.
    static void SortNoCase(QStringList &names);
};

} // namespace kvx
