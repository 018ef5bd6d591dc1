#pragma once
// CProfilesAgent: the standard profile page's selected cells as the format sheet sees them
// while it is open: what they show of their rows' formats (a label cell of an unmerged row its
// label's text format, as a text format, and its row style; a value cell or a merged row every
// format but the label's and the text shadow), and where what the sheet applies goes.

#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/PropAgent.h"

namespace kvx {

class CStandartProfDlg;

class CProfilesAgent final : public IXPropAgent, public CAutoObj
{
public:
    explicit CProfilesAgent(CStandartProfDlg &page)
        : m_page(page)
    {}

    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    bool SetStdPropList(CStdPropList *list) override;
    unsigned long AddRef() override { return CAutoObj::AddRef(); }
    unsigned long Release() override { return CAutoObj::Release(); }

private:
    CStandartProfDlg &m_page;
};

} // namespace kvx
