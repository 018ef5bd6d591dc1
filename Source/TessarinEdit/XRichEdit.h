#pragma once

// CXRichEdit: the in-place rich edit window of the view's editors. The editor makes it, sets
// its styles, text, zoom and companion, and destroys it when editing ends. In rich mode the
// text has formats per character; in plain mode it is one style, and a plain text that does
// not wrap is one line whose spaces the window holds as non-breaking spaces (so that the
// line never breaks), given back as ordinary spaces. Auto-text tag values (where the editor
// allows tags) are kept whole: typing over, Backspace or Delete on a value takes the whole
// value, and typing beside one gives plain text. Pasting takes simplified text only. The
// window reports its requested size, selection format, text changes and a caret that left
// the view to its editor (IZTRichEditorCalls).

#include "TessarinEdit/TagValueEdit.h"

#include "Platform/RichText/RichRuns.h"
#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/QTextCharFormat>

#include <cstdint>

namespace kvx {

class IZTEditCompanion;
class IZTRichEditorCalls;

class CXRichEdit : public CTagValueEdit
{
public:
    /// The extended style that makes the window transparent.
    static constexpr std::uint32_t WS_EX_TRANSPARENT = 0x20;

    CXRichEdit(IZTRichEditorCalls *editor, QWidget *view, bool richMode);
    ~CXRichEdit() override;

    /// Creates the window in `parent` (the view when null); answers true.
    bool CreateEx(std::uint32_t exStyle, std::uint32_t style, const QRect &rect, QWidget *parent,
                  int id);

    bool IsRichMode() const { return m_richMode; }
    bool IsTransparent() const { return m_transparent; }
    void SetWordWrap(bool wrap);
    void SetSpecialKeys(std::uint32_t keys) { m_specialKeys = keys; }
    void SetCompanion(IZTEditCompanion *companion);
    /// Raised by the editor while it sends a click of its own to place the caret.
    void SetSyntheticClick(bool raised) { m_syntheticClick = raised; }

    // Zoom
    void SetZoom(double zoom);
    double GetZoom() const;
    /// The control's zoom numerator (over 1000) for `zoom`; 0 for "leave the zoom as it is".
    static int ZoomNumerator(double zoom);

    // Text
    void SetText(const QString &text);
    void GetText(QString &out, bool fixSymbolFont);
    void SetRTFText(const QString &rtf);
    void GetRTFText(QString &out) const;
    /// The space conversions of a plain, unwrapped text, into the control and out of it.
    static QString PlainIntoControl(const QString &text);
    static QString PlainOutOfControl(const QString &text);

    // Styles
    void SetDefaultTextStyle(const CTextStyle &style);
    void SetTextStyle(const CTextStyle &style, bool whole);
    void GetTextStyle(CTextStyle &style, bool whole);
    bool IsMixedFormat() const;

    // Clipboard and undo
    void ReplaceSel(const QString &text, bool canUndo);
    void Cut();
    void Copy();
    void Paste();
    bool Clear();
    bool Undo();
    bool Redo();
    /// Whether the clipboard offers what the window takes: plain text (format 0: any, 1: text).
    bool CanPaste(unsigned format) const;

    // Tags (when the editor allows them)
    void InsertTag(EAutoTextTag tag);
    bool IsFormatAutoTextEnable();
    void FormatAutoText();
    bool ExposeTags();
    bool ReplaceTagsValues();
    /// Greys the values touching the ends of the selection, every other background cleared.
    void HighlightTagsAtSelection();

    /// The caret check: tells the editor when the caret left the parent's client area.
    void CheckCaret();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void OnRequestResize(const QRect &requested) override;

private:
    bool PlainUnwrapped() const { return !GetWordWrap() && !m_richMode; }
    bool TagsOn() const override;
    bool CompanionActive() const;
    /// Handles Delete and Backspace; true when the event was consumed.
    bool DeleteKey(QKeyEvent *event);
    void ReportSelection();
    bool UndoOrRedo(bool undo);
    /// The mark over the whole selection (the caret's format when empty); false when the
    /// selection is not one value.
    bool SelectionValue(CRichTagMark &mark) const;
    void PostCaretCheck();
    void ApplyZoom();
    void Reset();

    IZTRichEditorCalls *m_editor;
    IZTEditCompanion *m_companion = nullptr;
    QWidget *m_view;
    double m_zoom = 1.0;
    int m_zoomNumerator = 0;
    int m_zoomDenominator = 0;
    zt::platform::RichFormat m_cachedFormat;
    zt::platform::RichAlign m_cachedAlign = zt::platform::RichAlign::Left;
    bool m_cachedValid = false;
    bool m_notificationGuard = false;
    bool m_richMode;
    bool m_skipNextSelectionReport = true;
    bool m_transparent = false;
    std::uint32_t m_specialKeys = 0;
    std::uint8_t m_alignmentBits = 0;
    QElapsedTimer m_created;
    bool m_syntheticClick = false;
    QImage m_zoomDevice; ///< the layout's paint device at the zoomed resolution
};

} // namespace kvx
