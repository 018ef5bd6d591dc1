#pragma once
// CGradientPage: "Gradient", the first page of "Fill Effects": makes the value a gradient and
// edits its colours, shading style, variant and alignment. One colour: the second colour is
// the first shaded toward dark or light by the Dark-to-Light slider (0 black, 50 the colour,
// 100 white); two colours: the user picks both. The variant list paints the current colours
// and style in each variant (two for the from-centre style, four for the others). A value of
// another kind is left alone until the user makes a choice on the page, which switches it to
// a gradient. The three choices (colour count, style, variant) start at -1, none.

#include "Widgora/Backgrounds/XBaseBkPage.h"

#include <cstdint>

class QButtonGroup;
class QLabel;
class QScrollBar;

namespace kvx {

class CColorPicker;
class CVariantListBox;

class CGradientPage final : public CXBaseBkPage
{
public:
    static constexpr unsigned int kTemplateId = 1006;
    enum EControl : int {
        idOneColor = 1005, idTwoColors = 1006, idColor1 = 1007, idColor2 = 1008,
        idSlider = 1010, idHorizontal = 1011, idVertical = 1012, idDiagonalUp = 1013,
        idDiagonalDown = 1014, idFromCorner = 1015, idFromCenter = 1017, idVariants = 1018,
        idAlignFrame = 1019, idAlignBox = 1020, idAlignField = 1021, idAlignChart = 1022,
        idColor2Label = 1034, idDark = 1035, idLight = 1036, idColor1Label = 1037,
    };
    /// The scroll codes of the slider: a line or a page down or up, the thumb's position.
    enum EScroll : int { scLineUp = 0, scLineDown = 1, scPageUp = 2, scPageDown = 3,
                         scThumbPosition = 4, scThumbTrack = 5, scEnd = 8 };

    explicit CGradientPage(CBackgroundSheet &sheet);
    ~CGradientPage() override;

    /// The second colour of one-colour mode: `colour` shaded to `position` (0 to 100).
    static std::uint32_t shadeColour(std::uint32_t colour, int position);
    /// The slider position that gives `colour2` from `colour1`.
    static int shadePosition(std::uint32_t colour1, std::uint32_t colour2);

    void refreshPage() override;
    void storeKind() override;
    void prepareControls() override;
    void applyPage(bool) override {}
    int OnKillActive() override;

    // The page's handlers, as its controls call them.
    void onColourCount();
    void onStyle();
    void onVariantSelected();
    void onAlignment();
    void onHScroll(int code, int thumb);
    void onPickerCommit();

    int colourCountChoice() const { return m_colourCount; }
    int styleChoice() const { return m_style; }
    int variantChoice() const { return m_variant; }
    int sliderPosition() const { return m_position; }
    CVariantListBox *variantList() const { return m_list; }

protected:
    void OnInitDialog() override;
    void exchange(bool save) override;

private:
    /// The choice of a gradient style (-1 for a style outside the list).
    static int styleChoiceOf(std::int32_t gradientStyle);
    bool isGradient() const;
    void switchToGradient();
    void showColourControls();
    void applyVariantCount();
    void setControlShown(int id, bool shown);

    CVariantListBox *m_list = nullptr;
    QScrollBar *m_slider = nullptr;
    CColorPicker *m_colour1 = nullptr;
    CColorPicker *m_colour2 = nullptr;
    QButtonGroup *m_countGroup = nullptr;
    QButtonGroup *m_styleGroup = nullptr;
    QButtonGroup *m_alignGroup = nullptr;
    int m_colourCount = -1;
    int m_style = -1;
    int m_variant = -1;
    int m_position = 50;
    bool m_exchanging = false;
};

} // namespace kvx
