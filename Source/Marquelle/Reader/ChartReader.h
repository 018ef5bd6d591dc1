#pragma once
// ZT4::CSub: what belongs to a sub-chart as a whole, read from a "chartInfo" element (or the
// built-in one when it has none, which gives only the print flags 0x30): the page setup of the
// "printInfo" element it names (else the prints' default) with the margins, centring, page
// order, page grid and the orientation and paper size of the paper block; the title with its
// text look (its text decoded in the code page of the look's font); the box look and the
// spacing. Values the element does not give stay unset: a sub-chart is not completed from the
// charts' default. A paper block too short to hold the paper size sets neither orientation nor
// paper size.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Marquelle/Reader/BoxReader.h"
#include "Marquelle/Reader/SpaceReader.h"
#include "Marquelle/Reader/TextReader.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace ZT4 {

class CSub final : public CXml, public kvx::CSubChartStyleProp
{
public:
    explicit CSub(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    const QString &Title() const { return m_title; }
    CTxt *TitleText() const { return m_titleText.Get(); }
    CBox *Box() const { return m_box.Get(); }
    CSpc *Spacing() const { return m_spacing.Get(); }

private:
    ~CSub() override = default;

    /// The page setup of a "printInfo" element.
    void readPrint(CReadContext &context, _xmlNode *print);

    QString m_title;
    kvx::XPtr<CTxt> m_titleText;
    kvx::XPtr<CBox> m_box;
    kvx::XPtr<CSpc> m_spacing;
};

} // namespace ZT4
