#pragma once
// CPicturePage: "Picture", the third page of "Fill Effects": makes the value a picture (a
// file or an address, linked or embedded) with a fill colour, an aspect-ratio lock and an
// alignment. The value's picture word carries the lock inverted (bit 0x100 set: the aspect
// ratio is not kept); the fill colour (shown only while the lock is set) paints around a
// picture whose proportions are kept, and becomes the value's colour only at the sheet's OK.
// The preview pad paints the sample with the page's fill colour. A value without a picture
// object offers no choice, and the page says so.

#include "Widgora/Backgrounds/BasePictThings.h"
#include "Widgora/Backgrounds/XBaseBkPage.h"
#include "Widgora/Misc/XPreviewCB.h"

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kvx {

class CColorPicker;
class CPreviewPad;

class CPicturePage final : public CXBaseBkPage, public CBasePictThings, public IXPreviewCB
{
public:
    static constexpr unsigned int kTemplateId = 1008;
    static constexpr std::int32_t kUnlockedBit = 0x100;
    enum EControl : int {
        idPad = 1027, idName = 1029, idSelect = 1030, idAlignFrame = 1031, idAlignChart = 1032,
        idAlignBox = 1033, idAlignField = 1034, idFillLabel = 1076, idFillColor = 1077,
        idLock = 5208, idNotice = 1028,
    };

    explicit CPicturePage(CBackgroundSheet &sheet);
    ~CPicturePage() override;

    void refreshPage() override;
    void storeKind() override;
    void applyPage(bool withColour) override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    int OnKillActive() override;

    void afterBrowse() override;
    QWidget *getOwnerWindow() override;
    std::int32_t getBackgroundType() const override { return 4; }
    int getFileKind() const override { return 3; }

    void drawPreview(QPainter &painter, const QRect &rect) override;

    /// "Select Picture...".
    void onSelectPicture();
    /// A click on the lock or an alignment, or a colour committed in the fill picker.
    void onControlChanged();

    std::uint32_t fillColour() const { return m_fillColour; }
    bool isLocked() const { return m_lock; }
    CPreviewPad *pad() const { return m_pad; }

protected:
    void OnInitDialog() override;
    void exchange(bool save) override;

private:
    void applyVisibility();

    CColorPicker *m_fill = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    CPreviewPad *m_pad = nullptr;
    QCheckBox *m_lockBox = nullptr;
    QButtonGroup *m_alignGroup = nullptr;
    std::uint32_t m_fillColour = 0xFFFFFFu;
    bool m_lock = false;
};

} // namespace kvx
