#pragma once
// ZT4::CBrn: how the boxes below a box are arranged, read from a "branchInfo" element (or the
// built-in one when it has none: a centred tree without shifts whose assistants hang in one
// column, the lines' default on every connector): the branch style with its alignment, the
// branch's and the box's displacement, and the box's three connector lines (in, out and the
// pipe), the rest completed from the branches' default.

#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/LineReader.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace ZT4 {

class CBrn final : public CXml, public kvx::CBranchLayoutProp
{
public:
    explicit CBrn(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    CLin *InConnector() const { return m_in.Get(); }
    CLin *OutConnector() const { return m_out.Get(); }
    CLin *PipeConnector() const { return m_pipe.Get(); }
    double BoxX() const { return m_boxX; }
    double BoxY() const { return m_boxY; }

    /// The branch style of a word of the format; 0 (a tree) for any other text.
    static std::int32_t StyleOfName(const QString &name);

private:
    ~CBrn() override = default;

    kvx::XPtr<CLin> m_in;
    kvx::XPtr<CLin> m_out;
    kvx::XPtr<CLin> m_pipe;
    double m_boxX = 0.0;
    double m_boxY = 0.0;
};

} // namespace ZT4
