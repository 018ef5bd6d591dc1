#pragma once
// CZTDialog: the standard dialog of the system, a CHelpDlg with the help button in its
// caption (unless switched off before it first shows) and, given a placement key, a
// remembered window rectangle: the dialog reopens where the user left it. The rectangle is
// kept as the binary entry <key> of the application profile's section "ResizableDialogs",
// read when the dialog first shows and written when it closes. A dialog without a key opens
// at its own place every time.

#include "Panovex/Dialogs/HelpDlg.h"

#include <QtCore/QString>

namespace kvx {

class CZTDialog : public CHelpDlg
{
public:
    /// The profile's section of the remembered rectangles.
    static constexpr const char *kPlacementSection = "ResizableDialogs";

    explicit CZTDialog(unsigned int templateId = 0, QWidget *parent = nullptr,
                       const QString &placementKey = {});
    ~CZTDialog() override;

    const QString &PlacementKey() const { return m_placementKey; }
    bool HasContextHelp() const { return m_contextHelp; }

protected:
    /// Shows or hides the caption's help button; called before the dialog first shows.
    void SetContextHelp(bool on);
    void OnInitDialog() override;
    void hideEvent(QHideEvent *event) override;

private:
    void SavePlacement();

    QString m_placementKey;
    bool m_contextHelp = true;
};

} // namespace kvx
