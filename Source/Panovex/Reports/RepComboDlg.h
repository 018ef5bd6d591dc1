#pragma once
// CRepComboDlg: the strip at the top of the Reports panel: the drop-down list of the chart's
// reports and, at its right end, the display-mode button. It holds no logic of its own: the
// user's pick reaches the panel (DoSelChangeCombo), a click on the button gives the grid the
// focus and opens the panel's display-mode menu, the button's tooltip is "Display Mode", the
// background is white. The list and the button start disabled; the panel enables them when
// it lists a report.

#include "Panovex/Dialogs/HelpDlg.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <cstdint>

class QComboBox;

namespace kvx {

class CDisplayModeBtn;
class CReportPanel;

class CRepComboDlg final : public CHelpDlg
{
public:
    static constexpr unsigned int kTemplateId = 12644;
    static constexpr int kReportList = 12806;
    static constexpr int kDisplayModeButton = 12804;
    /// The tooltip's buffer, its terminator included.
    static constexpr int kTipBufferChars = 80;

    /// Makes the strip for `panel` as a child of the panel's window and shows it.
    explicit CRepComboDlg(CReportPanel *panel);
    ~CRepComboDlg() override;

    QComboBox *GetCombo() const { return m_combo; }
    CDisplayModeBtn *GetDisplayModeBtn() const { return m_button; }
    bool IsInitialized() const { return m_initialized; }

    /// The button's click: the grid takes the focus, the panel opens its menu.
    virtual void OnDisplayModeClicked();
    /// Where the display-mode menu opens, in screen coordinates: the bottom-left corner of the
    /// button, or its bottom-right corner when that left corner lies right of the middle of
    /// the primary screen.
    QPoint GetDisplayModeMenuPoint() const;
    /// The tooltip of `tool`: the part of "Display Mode" after its last line break, at most
    /// 79 characters; a null text for any other control.
    QString GetToolTipText(const QWidget *tool) const;

    void DoAnchors() override;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CReportPanel *m_panel;
    QComboBox *m_combo = nullptr;
    CDisplayModeBtn *m_button = nullptr;
    bool m_initialized = false;
};

} // namespace kvx
