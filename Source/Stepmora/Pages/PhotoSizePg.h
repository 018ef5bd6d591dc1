#pragma once
// PhotoManager::CPhotoSizePg: the photo manager's "Photo Size" page: the Picture page
// (CXPicture7Pg) over the property the photo manager gives it, in its normal form (no source,
// no format sheet around it), titled "Photo Size", always counting as changed so that its
// owner's apply writes the size, lock and alignment attributes present in its working style,
// and laid out again for its width whenever it is resized after its creation (Autoframe at
// the left, Autoscale centred, Manual at the right). It keeps the photo manager's generator
// for its owner and never calls it.

#include "Stepmora/Pages/XPicture7Pg.h"

class QResizeEvent;

namespace kvx::PhotoManager {

class IPHGenerator;

class CPhotoSizePg final : public CXPicture7Pg
{
public:
    explicit CPhotoSizePg(XProperty *property);
    ~CPhotoSizePg() override;

    void SetPHGen(IPHGenerator *generator) { m_generator = generator; }
    IPHGenerator *GetPHGen() const { return m_generator; }
    bool isDirty() const override { return true; }
    void setDirty(bool) override {}
    /// Lays the controls out for the page's width.
    void doResize();
    bool IsInitialised() const { return m_initialised; }

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_initialised = false;
    IPHGenerator *m_generator = nullptr;
};

} // namespace kvx::PhotoManager
