#include "ZentrelClient/Texts/HandleEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace he = nmHandleEditText;

const zt::platform::StringTableRegistration
    handleEditTextsRegistration(kClientStringTable,
                                {
                                    {he::kMoveFloatingStep, "Move floating object(s)"},
                                    {he::kResizeConnectorStep, "Resize connector"},
                                    {he::kResizeBoxStep, "Resize box"},
                                    {he::kResizeObjectsStep, "Resize object(s)"},
                                    {he::kResizeObjectStep, "Resize object"},
                                    {he::kResizeAuxLineStep, "Resize auxiliary line"},
                                    {he::kFreeFormStep, "Free Form Layout"},
                                    {he::kAlignStep, "Align floating objects"},
                                    {he::kMoveBoxStep, "Move box"},
                                    {he::kConnectMenu, "&Connect"},
                                    {he::kPageMarginsStep, "Page margins"},
                                    {he::kHeaderWidthStep, "Header or footer width"},
                                });

} // namespace

QString handleEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
