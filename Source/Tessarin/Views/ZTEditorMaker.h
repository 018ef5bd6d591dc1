#pragma once

// CZTEditorMaker: how the chart's elements make their in-place editors. The editors are
// widgets and live above the chart library (TessarinEdit); the elements name the kind of
// editor they need and the editor library, once installed, makes it. Without that hook no
// element is editable in place (CreateEditor answers none).

namespace kvx {

class CZTEditor;
class CZTElement;
class CZTView;

class CZTEditorMaker
{
public:
    /// The editor an element asks for.
    enum class EEditorKind : int {
        Field,      ///< a box label or field: the field rich editor
        SmartField, ///< a smart field: the field editor whose value is never written back
        Title,      ///< a title, header or footer
        LegendItem, ///< one item of a legend
        FreeText,   ///< the text of a free object
        Comment,    ///< the text of a comment
    };
    /// Makes the editor of `kind` on `element` in `view`, owned by the caller; null for none.
    using Hook = CZTEditor *(*)(EEditorKind kind, CZTElement *element, CZTView *view);

    /// Sets the editor library's hook (none: no editors); answers the one before.
    static Hook SetHostHook(Hook hook);
    /// The hook set; none until the editor library is installed.
    static Hook HostHook();
    /// The editor of `kind` on `element`; null without an element or a hook.
    static CZTEditor *Make(EEditorKind kind, CZTElement *element, CZTView *view);
};

} // namespace kvx
