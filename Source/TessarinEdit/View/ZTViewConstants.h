#pragma once

// CZTViewConstants: the chart view's answers to the constants editor (IConstantEdit): a value
// converted with the host's locale, the project's constants, and the hierarchy and the
// scenario of the view's model chart (ZTViewConstants.cpp). The chart view derives from it;
// what it needs of the view it asks the view for.

#include "TessarinEdit/View/ConstantEdit.h"

namespace kvx {

class CZTView;
class XChHierarchy;
class XChScenario;

class CZTViewConstants : public IConstantEdit
{
public:
    /// Converts `value` to kind `toKind` (3 text, 7 amount, 8 date) with the host's locale;
    /// `hintKind` says which reading of a text to try first. A value that cannot be converted
    /// is emptied and the answer is false.
    bool cvtValue(XVariant &value, int toKind, int hintKind) override;
    /// The project's constants into `out`; answers whether the full application may edit
    /// them (host kind 0).
    bool getConstants(XPtr<XIterator> *out) override;
    /// The hierarchy and the scenario of the view's model chart; none without a sub-chart.
    void GetHierarchy(XPtr<XChHierarchy> *out);
    void GetScenario(XPtr<XChScenario> *out);

protected:
    CZTViewConstants() = default;
    ~CZTViewConstants() = default;

private:
    CZTView &View();
};

} // namespace kvx
