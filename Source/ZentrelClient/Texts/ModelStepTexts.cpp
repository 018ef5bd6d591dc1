#include "ZentrelClient/Texts/ModelStepTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace mst = nmModelStepText;

const zt::platform::StringTableRegistration modelStepTextsRegistration(
    kClientStringTable,
    {
        {mst::kChangeContents, "Change contents"},
        {mst::kNewPerson, "New person"},
        {mst::kSetCurrentProfile, "Set current profile"},
        {mst::kSetCurrentDirectory, "Set current directory"},
        {mst::kChangePerson, "Change person"},
        {mst::kChangeColumnWidth, "Change column width"},
        {mst::kShowHiddenBoxes, "Show hidden boxes"},
        {mst::kHideHiddenBoxes, "Do not show hidden boxes"},
        {mst::kShowHiddenLines, "Show hidden lines"},
        {mst::kHideHiddenLines, "Do not show hidden lines"},
        {mst::kShowSymbols, "Show symbols"},
        {mst::kHideSymbols, "Do not show symbols"},
        {mst::kShowHiddenFields, "Show hidden fields"},
        {mst::kHideHiddenFields, "Do not show hidden fields"},
        {mst::kShowPageLines, "Show page lines"},
        {mst::kHidePageLines, "Hide page lines"},
        {mst::kChangePicture, "Change picture properties"},
        {mst::kGroupLeft, "Group Left"},
        {mst::kGroupRight, "Group Right"},
        {mst::kDemoteLeft, "Demote Left"},
        {mst::kDemoteRight, "Demote Right"},
        {mst::kPromote, "Promote"},
        {mst::kUngroup, "Ungroup"},
        {mst::kDemoteBox, "Demote Box"},
        {mst::kPromoteBox, "Promote Box"},
        {mst::kChangeProperties, "Change properties"},
        {mst::kChangeDefaultProperties, "Change default properties"},
        {mst::kChangeConnectorDefaults, "Change connector defaults"},
        {mst::kNewPersonAssigned, "New person assigned to box"},
        {mst::kSelectPicture, "Select Picture"},
        {mst::kPictureFilter,
         "All Picture Files "
         "(*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf)|"
         "*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf|"
         "Windows Bitmap (*.bmp;*.dib)|*.bmp;*.dib|Graphics Interchange Format (*.gif)|*.gif|"
         "Enhanced Metafile(*.emf)|*.emf|JPEG File Interchange Format (*.jpg;*.jpeg)|"
         "*.jpg;*.jpeg|PC Paintbrush (*.pcx)|*.pcx|Portable Network Graphics (*.png)|*.png|"
         "Icons(*.ico)|*.ico|TARGA Image File (*.tga)|*.tga|Windows Metafile(*.wmf)|*.wmf|"
         "Tagged Image File Format (*.tif;*.tiff)|*.tif;*.tiff||"},
    });

} // namespace
} // namespace kvx
