#include "ZentrelClient/Controllers/TextEditorInfo.h"

#include "Tessarin/Elements/ZTElement.h"

namespace kvx {

CTextEditorInfo::CTextEditorInfo()
{
    m_elements.reserve(10);
}

CTextEditorInfo::~CTextEditorInfo() = default;

void CTextEditorInfo::Set(CZTElement *element, const int *size, int mode, int a, int b)
{
    Clear();
    if (!element)
        return;
    m_object = element->GetXObj();
    m_pLabel = element->GetType() == zteLabel ? element : nullptr;
    m_width = size ? size[0] : 0;
    m_height = size ? size[1] : 0;
    m_mode = !size && mode == 0 ? kDefaultMode : mode;
    m_a = a;
    m_b = b;
}

void CTextEditorInfo::Clear()
{
    m_elements.clear();
    m_object.Release();
    m_pLabel = nullptr;
    m_width = m_height = 0;
    m_mode = kDefaultMode;
    m_a = m_b = 0;
}

} // namespace kvx
