#pragma once

// CZTRichEditor: the in-place editor over a rich edit window (CXRichEdit). It creates the
// window over the element (and makes it again when word wrap switches on or off), keeps it
// sized to its text as the text asks (growing to the right, to the left or to both sides by
// its growth anchor) and writes the new size back into the element, keeps it centred on the
// chart point it covers when the view scrolls or zooms, and forwards the clipboard, undo and
// special keys (to the validator where there is one). The window calls back through
// IZTRichEditorCalls.

#include "TessarinEdit/Editors/ZTEditor.h"

namespace kvx {

class CXRichEdit;

class CZTRichEditor : public CZTEditor, public IZTRichEditorCalls
{
public:
    /// Window styles.
    static constexpr std::uint32_t ES_MULTILINE = 0x0004;
    static constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
    static constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
    static constexpr std::uint32_t ES_READONLY = 0x0800;
    static constexpr std::uint32_t WS_CHILD = 0x40000000;
    /// How the window grows sideways.
    enum EGrowthAnchor : int {
        gaLeft = 0,  ///< to the left, the right edge fixed
        gaRight = 2, ///< to the right, the left edge fixed
        gaBoth = 6,
    };

    CZTRichEditor(CZTElement *element, CZTView *view);
    ~CZTRichEditor() override;

    // CZTEditor
    QWidget *CreateControlWindow(QWidget *parent, bool initial) override;
    QWidget *ReCreateControlWindow() override;
    bool GetEditText(QString &text, bool &isRich) override;
    void SetTextStyle(const CTextStyle &style, bool selectionOnly) override;
    void GetTextStyle(CTextStyle &style, bool selectionOnly) override;
    bool OnSpecialKey(ESpecialKey key) override;
    void DoCut() override;
    void DoCopy() override;
    void DoPaste() override;
    void DoClear() override;
    bool CanPaste() override;
    bool CanCut() override;
    bool CanCopy() override;
    void FormatAutoTextTag() override;
    bool CanFormatAutoTextTag() override;
    void InsertAutoTextTag(int tag) override;
    bool CanUndo() override;
    bool CanRedo() override;
    bool DoUndo() override;
    bool DoRedo() override;
    void SelectAll() override;
    void AdjustEditor() override;
    void SetSelection(QWidget *control) override;
    using CZTEditor::OnContextMenu;

    // Own
    /// The window asks for `requested` (its rectangle in its parent).
    virtual void OnRequestResize(const QRect &requested, QWidget *window) override;
    /// The window's selection or character format changed.
    virtual void OnSelectionChange();
    void OnChangeText(bool nowEmpty) override;
    /// What besides the text was changed (bits; none here).
    virtual int GetModifyFlags() { return 0; }
    virtual std::uint32_t GetControlStyle() { return WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL; }
    virtual std::uint32_t GetWrapControlStyle() { return WS_CHILD | ES_MULTILINE; }
    bool IsReadOnly() const override { return m_readOnly; }

    CXRichEdit *GetRichControl() const;
    bool IsRichAllowed() const { return m_richAllowed; }
    bool IsAutoWidth() const { return m_autoWidth; }
    int GetGrowthAnchor() const { return m_growthAnchor; }
    bool IsWordWrap() const { return m_wordWrap; }
    const CDRect &GetSavedEditRect() const { return m_savedEditRect; }

    // IZTRichEditorCalls
    /// The window's special key: the editor's OnSpecialKey.
    bool OnSpecialKey(std::uint32_t key) override { return OnSpecialKey(ESpecialKey(key)); }
    void OnEditorOutOfView(const QPoint &point) override { CZTEditor::OnEditorOutOfView(point); }
    void OnContextMenu(const QPoint &globalPoint) override;
    void OnSelectionFormat(bool fromSelectionChange) override;
    bool AllowsTags() const override;
    long CompanionValue() const override { return 0; }
    XChSubChart *TagSubChart() const override;
    bool ChooseTagFormat(const CHFTarget &target, unsigned short &format) override;

protected:
    /// The window's background: opaque with the editor's colour, or none.
    void ApplyBackground(QWidget *window) const;
    /// Whether the initial text is the placeholder of a new title (the title editor's).
    virtual bool IsNewTitlePlaceholder(const QString &) const { return false; }
    /// The rich editor's resizing of `window` to `requested`.
    void ResizeTo(const QRect &requested, QWidget *window);
    /// Re-places `window` as AdjustEditor does.
    void AdjustWindow(QWidget *window);
    /// The event mask's switch: off while the editor moves the window itself.
    bool AreNotificationsOn() const { return m_notifications; }

    bool m_richAllowed = true;
    bool m_recreatingForWrap = false;
    bool m_wordWrap = false;
    bool m_firstResizePending = true;
    bool m_resized = false;
    bool m_autoWidth = false;
    bool m_showOnCreate = true;
    int m_growthAnchor = gaBoth;
    bool m_startCharSent = false;
    CDRect m_savedEditRect;
    CDPoint m_savedCentre;

private:
    /// Creates window `control` with text, style, parent and rectangle; false on failure.
    bool CreateWindow(CXRichEdit *control, const QString &text, const CTextStyle &style,
                      QWidget *parent, const QRect &rect, bool initial);

    bool m_notifications = false;
};

} // namespace kvx
