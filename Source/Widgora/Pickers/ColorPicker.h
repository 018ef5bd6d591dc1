#pragma once
// CColorPicker: the picker of one colour (a text, line, fill or grid colour). Its face is
// filled with the colour; no colour (noColor) shows the button face and the default text, or,
// with the no-transparent flag, the window colour and no text. A click opens the colour popup
// with the default entry (unless no-transparent) and the custom entry ("More Colors...",
// the desktop's colour dialog through the prompter; a colour chosen there joins the recent
// custom colours, a cancelled dialog commits the current colour again).
// Selection mode 1 makes GetColor and SetColor work on the text colour, every other mode on
// the background colour. Choosing a colour stores it and tells the owner pickerClose and
// selEndOk (then selChange) with the colour; choosing the default entry stores noColor and
// repaints only; closing the popup without a choice tells pickerClose and selEndCancel.

#include "Widgora/Pickers/ColorSink.h"
#include "Widgora/Pickers/ZTBasePicker.h"

#include "Corvalin/Styles/BoxStyle.h"

#include <cstdint>
#include <optional>

namespace kvx::nmZTUI::Popup {
class CColorGridPopup;
}

namespace kvx {

class CColorPicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::IColorSink
{
    Q_OBJECT

public:
    explicit CColorPicker(QWidget *parent = nullptr);
    ~CColorPicker() override;

    unsigned GetStringID() const override { return unsigned(-1); }
    unsigned GetIconID() const override { return unsigned(-1); }
    virtual std::uint32_t GetColor() const;
    virtual void SetColor(std::uint32_t color);

    std::uint32_t GetBkColor() const { return m_bkColor; }
    void SetBkColor(std::uint32_t color);
    std::uint32_t GetTextColor() const { return m_textColor; }
    void SetTextColor(std::uint32_t color);
    void SetSelectionMode(unsigned mode) { m_selectionMode = mode; }
    unsigned GetSelectionMode() const { return m_selectionMode; }
    void SetDefaultText(const QString &text) { m_defaultText = text; update(); }
    const QString &GetDefaultText() const { return m_defaultText; }
    void SetCustomText(const QString &text) { m_customText = text; }
    void SetNoTransparent(bool no) { m_noTransparent = no; update(); }
    bool IsNoTransparent() const { return m_noTransparent; }
    void SetNoFillEffect(bool no) { m_noFillEffect = no; }
    /// The picker's sink; null for a null picker.
    static nmZTUI::Popup::IColorSink *getColorReceiver(CColorPicker *picker) { return picker; }
    /// The popup open now (null when none).
    nmZTUI::Popup::CColorGridPopup *OpenPopup() const;

    // IColorSink
    void OnColorSelected(std::uint32_t color) override;
    void OnSelectCustomColor() override;
    void OnTransparentSelected() override;
    void OnSelectFillEffects() override;
    bool GetName(nmZTUI::Popup::EFillColorInit entry, QString &text) override;
    const CBackground *GetCurrentBkg() override;
    void OnColorPopupCancelled() override;

    /// The desktop's colour dialog over `color` (through the prompter): the colour chosen
    /// (added to the recent custom colours), or `color` when it was cancelled.
    static std::uint32_t DoCustomColorDlg(std::uint32_t color, QWidget *parent);
    /// The same, answering none when the dialog was cancelled.
    static std::optional<std::uint32_t> RunCustomColorDlg(std::uint32_t color, QWidget *parent);

protected:
    /// The flags of the popup's special entries.
    virtual unsigned PopupFlags() const;
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawWindowText(QPainter &painter, const QRect &rect) override;
    /// Draws `text` centred, embossed when disabled, else in `colour`.
    void drawCentredText(QPainter &painter, const QRect &rect, const QString &text,
                         const QColor &colour);

    QString m_defaultText;
    QString m_customText;
    bool m_noTransparent = false;
    bool m_noFillEffect = false;

private:
    std::uint32_t m_bkColor;
    std::uint32_t m_textColor;
    unsigned m_selectionMode = 2;
    CBackground m_current;
};

/// Moves a colour between a picker and `value`: saving stores GetColor, loading SetColor.
void DDX_ColorPicker(bool save, CColorPicker &picker, std::uint32_t &value);

} // namespace kvx
