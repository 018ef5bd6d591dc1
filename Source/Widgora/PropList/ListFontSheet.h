#pragma once
// The font sheet over a property list's text style: the desktop's font chooser started on the
// style's face, size and attributes. Every change the user makes there is written into the
// list's text style and handed at once to the list's event sink, limited to what changed (a
// selection of mixed looks keeps what the user did not touch). The sheet changes nothing else.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CStdPropList;

class CListFontSheet
{
public:
    /// The object name the sheet's window carries.
    static constexpr const char *kObjectName = "ListFontSheet";

    /// Runs the modal sheet over `list`'s text style with `caption`; 1 when the user closed it
    /// with OK, 0 for a cancel and when the list holds no text style (nothing shown then).
    static int Run(CStdPropList &list, QWidget *parent, const QString &caption);
};

} // namespace kvx
