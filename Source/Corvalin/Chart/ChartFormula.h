#pragma once

// The chart's split formula as a stored sub-record: written on demand as the bytes of the
// formula's stored form, and read back against the project's field definitions and constants.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

class CExpression;

namespace kvx {

class CDataHolder;

class CChartFormulaPart final : public XOnDmnd
{
public:
    /// The formula is kept alive by the caller while the part is in use.
    CChartFormulaPart(const CExpression &formula, int tag)
        : m_formula(formula)
        , m_tag(tag)
    {}
    /// Hands the formula's stored bytes to the action as the record of the part's tag.
    void Deliver(XAction &action) override;

private:
    const CExpression &m_formula;
    int m_tag;
};

/// Reads one stored formula of `length` bytes; null when the bytes are cut or malformed, so
/// that a bad record never replaces a good formula. Field definitions and constants are looked
/// up among the top-level objects of the project of `factory`.
XPtr<CExpression> LoadChartFormula(CDataHolder *factory, const char *data, int length);

} // namespace kvx
