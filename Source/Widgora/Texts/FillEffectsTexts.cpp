#include "Widgora/Texts/FillEffectsTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmFillText {
namespace {

const zt::platform::StringTableRegistration fillTexts(nmWidgoraText::kLibrary, {
    {kTextureFilter, "All Pictures|*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf|"
                     "Bitmaps (*.bmp;*.dib)|*.bmp;*.dib|Metafiles (*.emf;*.wmf)|*.emf;*.wmf|"
                     "GIF (*.gif)|*.gif|Icons (*.ico)|*.ico|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                     "PCX (*.pcx)|*.pcx|PNG (*.png)|*.png|Targa (*.tga)|*.tga|TIFF (*.tif;*.tiff)|*.tif;*.tiff||"},
    {kSelectTexture, "Select Texture"},
    {kTexturesFolder, "\\Textures"},
    {kEmbedded, "<Embedded>"},
    {kGradientPage, "Gradient"},
    {kTexturePage, "Texture"},
    {kPicturePage, "Picture"},
    {kColorsFrame, "Colors"},
    {kOneColor, "&One Color"},
    {kTwoColors, "&Two Colors"},
    {kColor1, "&Color 1:"},
    {kColor2, "Colo&r 2:"},
    {kDark, "Dark"},
    {kLight, "Light"},
    {kShadingFrame, "Shading styles"},
    {kHorizontal, "&Horizontal"},
    {kVertical, "&Vertical"},
    {kDiagonalUp, "Diagonal &up"},
    {kDiagonalDown, "Diagonal &down"},
    {kFromCorner, "&From corner"},
    {kFromCenter, "F&rom center"},
    {kVariantsFrame, "Variants"},
    {kAlignmentFrame, "Alignment"},
    {kAlignChart, "&Align to chart"},
    {kAlignBox, "Align to &box"},
    {kAlignField, "Align to &field"},
    {kOtherTexture, "Other &Texture..."},
    {kSelectPictureButton, "Select &Picture..."},
    {kLockAspect, "Lock &aspect ratio"},
    {kFillColorLabel, "&Fill Color:"},
    {kFillColorDefault, "Fill"},
    {kPreview, "Preview"},
    {kAlignChartPicture, "Align to &chart"},
    {kNoPictureHolder, "This fill cannot hold a texture or a picture."},
    {kPictureTooLarge, "The picture \"%1\" is larger than %2 MB. It was not added to the chart."},
    {kPictureUnreadable, "The picture \"%1\" could not be read. It was not added to the chart."},
});

} // namespace

QString fillString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmFillText
