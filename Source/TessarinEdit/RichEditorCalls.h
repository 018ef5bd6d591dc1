#pragma once

// The calls an in-place editor of the view answers for its rich edit window, and the optional
// companion input object it may attach, which sees the window's input first. The editors of
// the view implement them; the windows only call them.

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>

class QWidget;

namespace kvx {

class CHFTarget;
class XChSubChart;

/// The keys an editor may take before its window (a bit set).
enum ESpecialKey : std::uint32_t {
    eskEnter = 0x01,
    eskDown = 0x02,
    eskUp = 0x04,
    eskEscape = 0x08,
    eskTab = 0x10,
};

class IZTEditCompanion
{
public:
    virtual ~IZTEditCompanion() = default;
    /// Hands the companion its window and the editor's value for it.
    virtual void Attach(QWidget *window, long value) = 0;
    virtual bool IsActive() const = 0;
    /// Each answers true when the companion took the input.
    virtual bool TakeChar(QChar character) = 0;
    virtual bool TakeKeyDown(int key) = 0;
    virtual void OnDoubleClick(const QPoint &point) = 0;
};

class IZTRichEditorCalls
{
public:
    virtual ~IZTRichEditorCalls() = default;
    /// `key` is one ESpecialKey; true when the editor handled it.
    virtual bool OnSpecialKey(std::uint32_t key) = 0;
    /// The caret left the view: `point` in the parent's client coordinates.
    virtual void OnEditorOutOfView(const QPoint &point) = 0;
    /// The content asks for `requested` (the window's coordinates in its parent).
    virtual void OnRequestResize(const QRect &requested, QWidget *window) = 0;
    virtual void OnChangeText(bool nowEmpty) = 0;
    virtual void OnContextMenu(const QPoint &globalPoint) = 0;
    /// The selection's format changed (true), or an undo left no known selection (false).
    virtual void OnSelectionFormat(bool fromSelectionChange) = 0;
    /// Whether the edited element's text holds auto-text tags (titles, free texts, comments).
    virtual bool AllowsTags() const = 0;
    virtual bool IsReadOnly() const = 0;
    /// The value handed to a companion when it is attached.
    virtual long CompanionValue() const = 0;
    /// The sub-chart whose values the tags show (that of the element edited).
    virtual XChSubChart *TagSubChart() const = 0;
    /// Lets the user choose a format code for a tag; false when the user cancelled.
    virtual bool ChooseTagFormat(const CHFTarget &target, unsigned short &format) = 0;
    /// The field editor: true while the edited field is empty and its placeholder shows.
    virtual bool IsEmptyMode() const { return false; }
};

} // namespace kvx
