#pragma once
// CNewController: the base of the tools that create something on the chart: positions next to
// a clicked box, shapes, text objects, pictures, lines and auxiliary lines. Besides being the
// view's controller it carries the properties of what it will create, at most one of each
// kind: empty at first, filled from the chart's stored defaults for what the tool makes the
// first time anybody asks the tool for its properties (or the tool creates), edited by the
// format sheets while the tool is current, and handed whole to the model's creation. A tool
// picked anew starts from the chart's defaults again. The format sheets reach the list through
// the tool's property agent: an offered property of a kind not held yet is taken
// (PreAnalyze), one of a held kind leaves the held one as it is; an applied property is
// merged into the held one of its kind (ApplyProp) and refused for a kind not held.
// A right click shows the creation tools' menu (Undo and Redo).

#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ZTController.h"

#include <memory>

namespace zt::platform {
struct Rect;
}

namespace kvx {

class CXPropList;
class IXPropSelector;

class CNewController : public CZTController
{
public:
    /// The creation tools' context menu: Undo and Redo.
    static constexpr unsigned kContextMenu = 241;

    CNewController();
    ~CNewController() override;

    // ---- the tool's properties ----
    CStdPropList &Props() { return m_props; }
    const CStdPropList &Props() const { return m_props; }
    /// The held property of `property`'s kind copied into it (true); without one, `property`
    /// emptied of every value (false).
    virtual bool FillProperty(bool flag, XProperty *property);
    /// The chart's stored defaults for what the tool creates handed to `receiver`, offered to
    /// the tool on the way (the tool's selector); the base loads nothing.
    virtual void LoadDefaults(IXPropSink *receiver);
    /// Creates the object from `rect` (client pixels); true when something was made.
    virtual bool Create(const zt::platform::Rect &rect) = 0;
    /// The property kinds the tool carries (none here).
    virtual int GetPropIds(const int **ids) const;
    /// An offered property: taken when its kind is not held yet (the list keeps a
    /// reference), accepted and left alone when it is.
    virtual bool PreAnalyze(XProperty *property);
    /// Merged into the held property of its kind; false for a kind not held.
    virtual bool ApplyProp(XProperty *property);
    bool ApplyPropList(CStdPropList *list);
    /// Whether the chart's defaults are still to be loaded.
    bool DefaultsPending() const { return m_bLoadDefaults; }
    /// Loads the chart's defaults into the list when that has not happened yet.
    void EnsureDefaults();
    /// The tool as the selector through which the chart's defaults reach the list.
    IXPropSelector *Selector() const;
    /// The held properties as the model's creations take them (no references taken).
    void FillList(CXPropList &out) const;

    // ---- the property agent ----
    /// The property request: the first one loads the chart's defaults (to `sink`); later
    /// ones hand a filled copy of each property the tool carries, as `selector` lets them.
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override { return ApplyProp(property); }
    bool SetStdPropList(CStdPropList *list) override { return ApplyPropList(list); }
    bool CanShowProperties() override { return true; }
    unsigned GetContextMenuId() const override { return kContextMenu; }

    // ---- shared services of the creation tools ----
    /// The object the model made last becomes the view's active element; false when it is
    /// not found in the chart.
    bool SelectNewObject(bool notify);
    /// The cursor set last by the tool (a refused box shows resource 1195).
    const SCursor &LastCursor() const { return m_lastCursor; }
    /// Client pixels to chart units and back, a rectangle rounded to whole pixels.
    CDRect ToChart(const zt::platform::Rect &rect) const;
    zt::platform::Rect ToDevice(const CDRect &rect) const;

protected:
    /// Sets the tool's cursor and remembers it.
    void ShowCursor(const SCursor &cursor);
    void ShowCursorResource(unsigned id) { ShowCursor({Qt::ArrowCursor, id}); }
    void ShowSystemCursor(Qt::CursorShape shape) { ShowCursor({shape, 0}); }
    /// The cursor of a hot spot under `point` (sub-chart arrows, collapse symbols with
    /// `withExpand`, the comment mark); false when there is none.
    bool SetCursorForHotSpot(QPoint point, bool withExpand);
    /// Whether the chart can take what the tool makes: editable, a model and a view.
    bool CanCreate();

private:
    class CSelector;

    CStdPropList m_props;
    bool m_bLoadDefaults = true;
    std::unique_ptr<CSelector> m_selector;
    SCursor m_lastCursor;
};

} // namespace kvx
