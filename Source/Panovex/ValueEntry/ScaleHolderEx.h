#pragma once
// CScaleHolderEx: the holder of the zoom control, and the zoom logic the zoom dialog's edit
// field shares: the current, least and greatest zoom as whole percentages, the list of eight
// fixed percentages and three special entries (fit to width -2, fit to window -1, custom -3),
// the "%d %" text form, and the reading of a typed zoom with its messages (12057 for a text
// that is no zoom, 12058 with the limits for one outside them).

#include "Panovex/ValueEntry/ToolbarDataHolder.h"

#include <cstdint>

namespace kvx::nmZTUI::ToolBar {

class CScaleHolderEx : public CToolbarDataHolder
{
public:
    static constexpr int kFitToWidth = -2;
    static constexpr int kFitToWindow = -1;
    static constexpr int kCustom = -3;
    static constexpr std::uint32_t kFitToWidthTextId = 12067;
    static constexpr std::uint32_t kFitToWindowTextId = 12066;
    static constexpr std::uint32_t kCustomTextId = 12472;
    static constexpr std::uint32_t kNotAScaleMessageId = 12057;
    static constexpr std::uint32_t kOutOfRangeMessageId = 12058;

    /// A holder shown by `site`: no current zoom (-1), limits 10 and 400.
    CScaleHolderEx(IHolderSite *site, unsigned commandId);
    /// The base of an edit field: no site, command id 0xFFFFFFFF, the zooms set by the owner.
    CScaleHolderEx();
    ~CScaleHolderEx() override;

    static int GetScalesSize() { return 8; }
    static int GetScale(int index);
    static int GetSpecialScalesSize() { return 3; }
    static int GetSpecialScaleCode(int index);
    /// The text of the special entry at `index`; empty for any other index.
    static QString GetSpecialScaleDescription(int index);

    /// factor × 100 + 0.5, truncated toward zero.
    static int ToPercent(float factor);
    /// Holds a percentage within the limits that differs from the current one (true), and
    /// redraws with `notify` when a site is set.
    bool SetScale(int percent, bool notify);
    bool SetScale(float factor) { return SetScale(ToPercent(factor), true); }
    void SetMinScale(float factor) { m_nMinScale = ToPercent(factor); }
    void SetMaxScale(float factor) { m_nMaxScale = ToPercent(factor); }
    void SetMinScale(int percent) { m_nMinScale = percent; }
    void SetMaxScale(int percent) { m_nMaxScale = percent; }
    int GetScale() const { return m_nScale; }
    int GetMinScale() const { return m_nMinScale; }
    int GetMaxScale() const { return m_nMaxScale; }
    /// The limits and then the current zoom, as factors (1.0 = 100 %).
    void Update(double minimum, double maximum, double current);

    /// "150 %" for 150.
    static QString ScaleToStr(int percent);
    /// Reads a typed zoom: a number above 0 that fills the trimmed text, a "%" allowed only
    /// as its last character (not its first). A failure shows 12057 with `showErrors`.
    static bool StrToScale(const QString &text, int &percent, bool showErrors);
    /// Whether the percentage lies within the limits; 12058 with them with `showErrors`.
    bool VerifyScale(int percent, bool showErrors) const;
    /// A message (OK) of the text `textId`; the second form fills its two %d.
    static void ShowError(std::uint32_t textId);
    static void ShowError(std::uint32_t textId, int first, int second);

    QString GetStringValue() const override;
    /// The fixed percentages, each with its value, then the special entries with their codes.
    void FillToolbarListBox(QListWidget *list) override;
    /// A typed zoom that reads and lies within the limits goes to the sink; the held zoom is
    /// not changed.
    bool OnTextFieldTextSet(IToolbarSink *sink, const QString &text) override;
    /// The chosen entry's percentage or special code goes to the sink.
    bool OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list) override;
    /// Wide enough for the fit texts (+ 4), eleven entries high; measured once per process in
    /// the bar's font; a text field's at least its drop-down width.
    bool GetListSize(const CHolderButton *button, QSize &size) override;

protected:
    int m_nScale;
    int m_nMinScale;
    int m_nMaxScale;
};

} // namespace kvx::nmZTUI::ToolBar
