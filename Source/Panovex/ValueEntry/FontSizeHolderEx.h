#pragma once
// CFontSizeHolderEx: the holder of the font size control: sizes 1 to 1638, or none shown
// (indeterminate, -1) for a selection of several sizes or none.

#include "Panovex/ValueEntry/ToolbarDataHolder.h"

namespace kvx::nmZTUI::ToolBar {

class CFontSizeHolderEx : public CToolbarDataHolder
{
public:
    static constexpr int kIndeterminate = -1;
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 1638;

    CFontSizeHolderEx(IHolderSite *site, unsigned commandId);
    ~CFontSizeHolderEx() override;

    /// Holds a size of 1 to 1638 that differs from the held one and redraws (true).
    bool SetFontSize(int size);
    /// Holds "none shown" and redraws, unless it is held already.
    void SetIndetermined();
    /// A size outside 1 to 1638 shows none.
    void Update(int size);
    int GetFontSize() const { return m_nFontSize; }

    QString GetStringValue() const override;
    /// The sizes 8 to 12, 14 to 28 in steps of 2, 36, 48 and 72, each with its number.
    void FillToolbarListBox(QListWidget *list) override;
    /// A whole number of 1 to 1638 (the user told of a bad one) goes to the sink.
    bool OnTextFieldTextSet(IToolbarSink *sink, const QString &text) override;

private:
    int m_nFontSize = kIndeterminate;
};

} // namespace kvx::nmZTUI::ToolBar
