#include "Panovex/Controls/ToolBtnCreator.h"

namespace kvx::nmZTUI {

CToolBtnCreator *CToolBtnCreator::GetToolButtonCreator()
{
    static CToolBtnCreator creator;
    return &creator;
}

const SToolButtonClass *CToolBtnCreator::GetButtonRTCByStrID(const QString &styleId) const
{
    const auto found = m_classes.find(styleId);
    return found == m_classes.end() ? nullptr : &found->second;
}

bool CToolBtnCreator::RegisterButtonClass(const QString &styleId, SToolButtonClass buttonClass)
{
    if (!buttonClass.create)
        return false;
    m_classes[styleId] = std::move(buttonClass);
    return true;
}

} // namespace kvx::nmZTUI
