#pragma once

// CRenderLayerScope: puts the view information's render layer back when the scope ends, so
// that what a painting step sets for its own layers never reaches the elements drawn after it.

namespace kvx {

class CViewInfo;

class CRenderLayerScope
{
public:
    /// Remembers the layer of `viewInfo` (which may be null: then nothing is kept or set).
    explicit CRenderLayerScope(CViewInfo *viewInfo);
    ~CRenderLayerScope();
    CRenderLayerScope(const CRenderLayerScope &) = delete;
    CRenderLayerScope &operator=(const CRenderLayerScope &) = delete;

    /// Sets the view information's layer for what the scope draws next.
    void Set(int layer);

private:
    CViewInfo *m_viewInfo;
    int m_layer;
};

} // namespace kvx
