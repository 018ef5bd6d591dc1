#pragma once

// CZTCover: the cover page of a printed or published book: a picture filling the page, an
// upper and a lower text band and the title in between, all from the publishing run.

#include "Tessarin/Pages/ZTPrintElem.h"

namespace kvx {

class CZTCover : public CZTPrintElem
{
public:
    explicit CZTCover(const CDataInterfaceHolder &holder = {})
        : CZTPrintElem(holder)
    {}

    int GetType() override { return zteCoverPage; }
    EPageType GetPageType() override { return eptCover; }
    QString GetName() override;
    /// Draws the cover; nothing without view information.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
};

} // namespace kvx
