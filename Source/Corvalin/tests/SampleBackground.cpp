#include "SampleBackground.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"

namespace kvx::test {

void GiveSampleBackground(CBackground &background, std::int32_t type,
                          const XPtr<kvxpu::IPUPicture> &picture)
{
    background.SetType(type);
    background.m_flags = 0x40;
    background.m_color = 0xabcdef;
    background.m_gradientStyle = 0x200;
    background.m_gradientFlags = 0x8000;
    background.m_gradientVariant = 3;
    background.m_secondColor = 0x10;
    background.m_picture = picture;
    background.m_rectFlags = 1;
    background.m_rect = {5, 6, 7, 8};
}

} // namespace kvx::test
