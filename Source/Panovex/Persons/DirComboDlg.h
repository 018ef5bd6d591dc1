#pragma once
// CDirComboDlg: the directory bar at the top of the persons panel: a drop-down list in which
// the user picks the index (directory) the panel shows and the "Display Mode" button that
// opens the panel's display-mode menu. It holds no logic of its own: a selection the user
// makes reaches the panel (doSelChangeCombo), a click opens the menu through the panel, the
// button's tooltip is "Display Mode", the background is white, and the bar tells the panel
// where the menu opens: below the bar's left corner, or its right corner when the bar stands
// in the right half of the screen. The list and the button start disabled; the panel enables
// them when its list has entries.

#include "Panovex/Dialogs/HelpDlg.h"
#include "Panovex/Persons/ISubjectMenuPicker.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <cstdint>

class QComboBox;

namespace kvx {

class CDsplModePicker;
class CPersonsPalette;

class CDirComboDlg final : public CHelpDlg, public ISubjectMenuPicker
{
public:
    static constexpr unsigned int kTemplateId = 12643;
    static constexpr int kIndexList = 12801;
    static constexpr int kDisplayModeButton = 12804;
    /// The button's tooltip: the part after the text's last line break.
    static constexpr std::uint32_t kDisplayModeTipText = 12163;
    /// The tooltip's buffer, its terminator included.
    static constexpr int kTipBufferChars = 80;

    /// Makes the bar for `panel` as a child of the panel's window, at the template's size,
    /// and shows it; the panel's window owns it. Null without a panel or a panel window.
    static CDirComboDlg *Create(CPersonsPalette *panel);
    ~CDirComboDlg() override;

    /// Gives the keyboard focus to the panel's index grid when it has one, then asks the
    /// panel to open its display-mode menu.
    void ShowMenu() override;
    /// Where the display-mode menu opens, in screen coordinates: the bottom-left corner of
    /// the bar, or its bottom-right corner when that left corner lies right of the middle of
    /// the primary screen.
    void GetDisplayModeMenuPoint(QPoint &point) const;
    /// The text the tooltip of `tool` shows; a null text for a control the bar does not
    /// answer for.
    QString GetToolTipText(const QWidget *tool) const;

    QComboBox *GetIndexList() const { return m_indexList; }
    CDsplModePicker *GetDisplayModeBtn() const { return m_displayModeBtn; }
    bool IsInitialized() const { return m_initialized; }

    void DoAnchors() override;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent *event) override;
    /// A bar inside a panel is no dialog to close: Escape and Enter go on to the panel.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CDirComboDlg(CPersonsPalette *panel, QWidget *parent);

    CPersonsPalette *m_panel;
    QComboBox *m_indexList = nullptr;
    CDsplModePicker *m_displayModeBtn = nullptr;
    bool m_initialized = false;
};

} // namespace kvx
