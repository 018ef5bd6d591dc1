#pragma once

// CExpressionOnDemand: one record holding an expression in its stored form, made only when the
// writer asks for it, in the form the writer's target file version reads: the version 6 form
// from version 6 on, the version 5 form below. The bytes are made once; asked again, the part
// hands out the same bytes.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>

class CExpression;

namespace kvx {

class CExpressionOnDemand final : public XOnDmnd
{
public:
    /// The first file version that reads the version 6 form of an expression.
    static constexpr std::int32_t versionSixForm = fileVersion6;

    CExpressionOnDemand(XPtr<CExpression> expression, int tag);
    ~CExpressionOnDemand();
    CExpressionOnDemand(const CExpressionOnDemand &) = delete;
    CExpressionOnDemand &operator=(const CExpressionOnDemand &) = delete;

    /// Records (tag, bytes) with the action; a record without data when there is no
    /// expression or its stored form is empty.
    void Deliver(XAction &action) override;

private:
    XPtr<CExpression> m_expression;
    QByteArray m_buffer;
    bool m_made = false;
    int m_tag;
};

} // namespace kvx
