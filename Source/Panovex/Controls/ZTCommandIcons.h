#pragma once
// CZTCommandIcons: the icons of commands, kept per command receiver. A context menu loaded for
// a receiver with a toolbar first takes the icons of that toolbar's buttons into the
// receiver's list (a button's icon for the command it sends; a command the toolbar does not
// send keeps the icon it had); every menu item then shows the icon its command has for its
// receiver, so a later menu of the same receiver shows them without the toolbar. A
// receiver's list goes with the receiver. User-interface thread only.

#include <QtGui/QIcon>

#include <cstdint>

class QObject;

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CZTCommandIcons
{
public:
    /// Takes the icons of `toolbar`'s buttons into `receiver`'s list.
    static void UpdateFromToolBar(QObject *receiver,
                                  const nmZTUI::ToolBar::CZTStaticToolBar &toolbar);
    /// The icon `command` has for `receiver`; none when it has none.
    static QIcon IconOf(const QObject *receiver, std::uint32_t command);
    /// How many commands have an icon for `receiver`.
    static int IconCount(const QObject *receiver);
};

} // namespace kvx
