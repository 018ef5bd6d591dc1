#pragma once
// CPendingPanel: a panel of the main window whose contents are not built yet. It docks, tabs,
// shows, hides and keeps its place over a restart as every panel does, carries the panel's
// caption, and says "not available yet" in its middle.

#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"

class QLabel;

namespace kvx {

class CPendingPanel : public CPaletteBaseFrame, public CZTPalette
{
public:
    CPendingPanel(IPaletteManager *manager, unsigned id, QString caption);
    ~CPendingPanel() override;

    /// Makes the panel's window inside `parent`.
    bool doCreate(QWidget *parent);
    /// The text the panel shows.
    QString Message() const;

    // ---- CZTPalette ----
    unsigned GetID() const override { return m_id; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override { return m_caption; }
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }

private:
    unsigned m_id;
    QString m_caption;
    QLabel *m_message = nullptr;
};

} // namespace kvx
