#pragma once
// What the panels ask of the chart's objects they list: the name an object shows, and whether
// it is gone (deleted, or no chart object at all).

#include <QtCore/QString>

namespace kvx {

class XObj;

/// The display name of `object`; empty for none or a name that is no text.
QString PanelObjectName(XObj *object);
/// Whether `object` is no chart object or one that is deleted.
bool PanelObjectIsGone(XObj *object);

} // namespace kvx
