#pragma once
// The two small faces through which a control hands its drop behaviour to a controller: the
// control is an IDragHolder and owns one IDragController; the drop target of the control
// (CXDropTarget) passes every drag event to that controller. Points are in the control's
// client coordinates (an item view's viewport). The effects are those a drag answers: none,
// copy, move, link, and the scroll mark a drop target answers while it scrolls.

#include <QtCore/QPoint>

#include <cstdint>

class QMimeData;

namespace kvx {

using DROPEFFECT = std::uint32_t;

namespace nsDropEffect {
inline constexpr DROPEFFECT kNone = 0;
inline constexpr DROPEFFECT kCopy = 1;
inline constexpr DROPEFFECT kMove = 2;
inline constexpr DROPEFFECT kLink = 4;
inline constexpr DROPEFFECT kScroll = 0x80000000u;
} // namespace nsDropEffect

/// The keys of a drag step: the modifiers held (Ctrl, Shift) and the mouse buttons down.
struct CDragKeys
{
    bool control = false;
    bool shift = false;
};

class IDragController
{
public:
    virtual DROPEFFECT doDragEnter(const QMimeData *data, CDragKeys keys, QPoint point) = 0;
    virtual DROPEFFECT doDragOver(const QMimeData *data, CDragKeys keys, QPoint point) = 0;
    virtual bool doDrop(const QMimeData *data, DROPEFFECT effect, QPoint point) = 0;
    virtual DROPEFFECT doDropEx(const QMimeData *data, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, QPoint point) = 0;
    virtual void doDragLeave() = 0;
    virtual DROPEFFECT doDragScroll(CDragKeys keys, QPoint point) = 0;
    /// Deletes the controller.
    virtual void release() = 0;
    /// Whether the data can be dropped here, and (when asked) with which effect.
    virtual bool canDrop(const QMimeData *data, DROPEFFECT *effect) = 0;
    /// Called on the source's controller when a drag from its control ended with no effect.
    virtual void onDragNone() = 0;
    /// Scrolls by the code (low byte horizontal, high byte vertical: 0 back, 1 forward, 0xFF
    /// not) when doScroll is true; answers whether it can scroll.
    virtual bool onScroll(unsigned code, unsigned position, bool doScroll) = 0;

protected:
    ~IDragController() = default;
};

class IDragHolder
{
public:
    virtual IDragController *getDragController() = 0;
    /// The holder owns its controller: a new one releases the old one.
    virtual void setDragController(IDragController *controller) = 0;

protected:
    ~IDragHolder() = default;
};

} // namespace kvx
