#pragma once
// The caption of a window the find binders rename: a top-level window's title, a control's
// text (a button, a label, an edit box); setting it only when it differs from what it shows.

#include <QtCore/QString>

class QWidget;

namespace nsFind::Utils {

QString ControlText(const QWidget *window);
/// Sets `text` unless the window shows it already; true when it set it.
bool SetControlText(QWidget *window, const QString &text);

} // namespace nsFind::Utils
