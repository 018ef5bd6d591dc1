#pragma once
// CViewsFolder: the user's view folder as the Views panel reads it: the views it holds (every
// ".ztxt" file read as a chart or view template, in name order without regard to case, each
// given the order 256 + its place), the first free name of a new view ("New View", then "New View (1)", "New View (2)" ...), the
// name of a copy ("Copy of Sales", then "Copy (2) of Sales" ...) and the names a view may take.

#include "ZentrelClient/Frame/ViewsTemplateFile.h"

#include <QtCore/QString>

namespace kvx {

class CViewsFolder
{
public:
    /// The extension of a view file.
    static QString Extension() { return QStringLiteral(".ztxt"); }

    /// Whether the file at `path` is read as a chart or view template (a view).
    static bool IsViewFile(const QString &path);
    /// The views of `folder` (its files that are views); none for a folder that is missing.
    static ViewsTemplateFileList Scan(const QString &folder);
    /// The first view name that no entry of `listed` bears (without regard to case) and no
    /// file of `folder` has.
    static QString NewViewName(const ViewsTemplateFileList &listed, const QString &folder);
    /// The path of a copy of the view file `path` that does not exist yet.
    static QString MakeCopyName(const QString &path);
    /// Whether `name` may be a view's file title: not empty and without \ / : * ? " < >.
    static bool IsValidName(const QString &name);
    /// The path of the view `name` in `folder`.
    static QString PathOf(const QString &folder, const QString &name);
};

} // namespace kvx
