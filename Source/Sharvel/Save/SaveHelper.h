#pragma once
// XSaveHelper: the save choice a chart document hands the engine for one save. It answers
// what the document's save type names (the project, the chart or the sub-chart of the current
// view, or the view's selection), the document's save-choice flags, and resolves what an
// earlier format cannot hold: the chart-size error (kind 144) with the current view's chart
// header and title heights and size, every other kind with -1; the compatibility warning is
// shown once per resolution call. It lives on the stack of the save: its reference operations
// count nothing. Its selection captures the current view and its selection at construction.

#include "Corvalin/Model/AutoObj.h"
#include "Panovex/ChartView/Selection.h"
#include "Smorvale/Model/XSaveChoice.h"

namespace kvx {

class CZentrelDocBase;

class XSaveHelper : public XSaveChoice, public CAutoObj
{
public:
    /// The compatibility warning and the kind resolved with the chart's sizes.
    static constexpr unsigned int kLostFeaturesText = 6709;
    static constexpr int kChartSizeError = 144;

    /// The view's selection as the engine copies it for a selection save.
    class CSelection final : public kvx::CSelection
    {
    public:
        explicit CSelection(CZTView *view)
            : kvx::CSelection(view, nullptr, false)
        {}
    };

    explicit XSaveHelper(CZentrelDocBase *document);
    XSaveHelper(const XSaveHelper &other);
    XSaveHelper &operator=(const XSaveHelper &other);
    ~XSaveHelper() override;

    // ---- XSaveChoice ----
    bool solveErrors(XIterator *errors) override;
    XObj *getTopChoice() override;
    long getTopLevel() override { return 0; }
    bool enumChoices(int level, XPtr<XIterator> *out) override;
    bool enumExtraChoices(XPtr<XIterator> *out) override;
    bool enumFlags(int *out) override;
    bool acceptPrepared(XObj *) override { return true; }

    CSelection &Selection() { return m_selection; }

private:
    CZentrelDocBase *m_document;
    CSelection m_selection;
    bool m_warn = true;
};

} // namespace kvx
