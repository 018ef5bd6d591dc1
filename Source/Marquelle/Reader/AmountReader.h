#pragma once
// ZT4::CAmt: the number format of an amount or money field read from an "amountInfo" element
// (or the built-in one when it has none: the design defaults of both formats, an amount): the
// money flag (format bit 0x01) and the format it names, the values the element gives, the
// rest completed from the amounts' default. A currency placement word other than "true" and
// "false" gives no orders, so the default's orders hold.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XObj.h"

namespace ZT4 {

class CAmt final : public CXml, public kvx::CObj
{
public:
    explicit CAmt(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    bool IsMoney() const { return m_isMoney; }
    const kvx::CMoneyStyleProp &Money() const { return m_money; }
    const kvx::CAmountStyleProp &Amount() const { return m_amount; }

private:
    ~CAmt() override = default;

    kvx::XPropAuto<kvx::CMoneyStyleProp> m_money;
    kvx::XPropAuto<kvx::CAmountStyleProp> m_amount;
    bool m_isMoney = false;
};

} // namespace ZT4
