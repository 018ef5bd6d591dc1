#pragma once
// CTexturePage: "Texture", the second page of "Fill Effects": makes the value a texture
// chosen from the textures that ship with the program (share/zentrel/Textures) or from any
// picture file or address ("Other Texture..."). A folder texture is embedded in the chart; a
// browsed one is linked when the dialog's link was chosen. At most one browsed texture is
// listed beyond the folder's. A texture is always aligned to the box. A value without a
// picture object offers no choice, and the page says so.

#include "Widgora/Backgrounds/BasePictThings.h"
#include "Widgora/Backgrounds/XBaseBkPage.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kvx {

class CImageListBox;

class CTexturePage final : public CXBaseBkPage, public CBasePictThings
{
public:
    static constexpr unsigned int kTemplateId = 1007;
    enum EControl : int { idList = 1024, idName = 1025, idOther = 1026, idNotice = 1027 };

    explicit CTexturePage(CBackgroundSheet &sheet);
    ~CTexturePage() override;

    /// The folder of the shipped textures.
    static QString texturesFolder();

    void refreshPage() override;
    void storeKind() override;
    void prepareControls() override;
    void applyPage(bool withColour) override;
    int OnKillActive() override;

    void afterBrowse() override;
    QWidget *getOwnerWindow() override;
    std::int32_t getBackgroundType() const override { return 3; }
    int getFileKind() const override { return 2; }

    /// The list's selection change.
    void onSelectionChanged();
    /// "Other Texture...".
    void onOtherTexture();

    CImageListBox *list() const { return m_list; }
    int folderCount() const { return m_folderCount; }

protected:
    void OnInitDialog() override;
    void exchange(bool) override {}

private:
    CImageListBox *m_list = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    int m_folderCount = 0;
};

} // namespace kvx
