#pragma once
// PhotoManager::CPhotoSizePg: the photo manager's "Photo Size" page: the Picture page
// (CXPicture7Pg) over the property the photo manager gives it, in its normal form (no source,
// no format sheet around it), titled "Photo Size", always counting as changed so that its
// owner's apply writes the size, lock and alignment attributes present in its working style.
// Its layout keeps each control's anchor for any width (Autoframe at the left, Autoscale
// centred, Manual at the right).

#include "Stepmora/Pages/XPicture7Pg.h"

namespace kvx::PhotoManager {

class CPhotoSizePg final : public CXPicture7Pg
{
public:
    explicit CPhotoSizePg(XProperty *property);
    ~CPhotoSizePg() override;

    bool isDirty() const override { return true; }
    void setDirty(bool) override {}
};

} // namespace kvx::PhotoManager
