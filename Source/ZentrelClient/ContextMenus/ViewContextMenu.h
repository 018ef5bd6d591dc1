#pragma once
// CViewContextMenu: the context menu of a chart view: a right click in the view (its
// context-menu request) shows the current tool's own menu when it has one (the creation tools'
// Undo and Redo), else the select tool's menu for the view's selection (nothing selected: the
// chart's menu; else the selection's), built for the view's main window. It lives as long as the view it is attached to.

#include <QtCore/QObject>

#include <list>

namespace kvx {

class CZTContextMenuPopup;
class CZTView;

class CViewContextMenu : public QObject
{
public:
    /// Gives `view` its context menu (once however often asked); the menu object.
    static CViewContextMenu *Attach(CZTView *view);

    /// The menu the view's selection asks for now.
    unsigned MenuId() const;
    /// Shows the menu at `globalPoint`; the menu shown, none when there was nothing to show.
    CZTContextMenuPopup *Show(QPoint globalPoint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CViewContextMenu(CZTView &view);

    CZTView &m_view;
    /// The view's client window, whose requests the menu answers.
    QObject *m_port;
    /// Commands kept in the menu even when disabled.
    std::list<unsigned> m_kept;
};

} // namespace kvx
