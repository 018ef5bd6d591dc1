#pragma once
// IApplyChanges: what every page of the formulas sheet answers on OK: true when it took its
// input into the sheet's edit copies, false when it refused (it has told the user why and
// focused the control at fault). The sheet fills the owner when it adds the page.

namespace kvx {

class CXFormulasPropSheet;

class IApplyChanges
{
public:
    virtual bool ApplyChanges() = 0;

    CXFormulasPropSheet *m_pSheet = nullptr;

protected:
    ~IApplyChanges() = default;
};

} // namespace kvx
