#include "Widgora/FieldDefs/CmnMapRow.h"

namespace kvx {

void CCmnFieldDef::CMapRow::setKey(const QString &text, bool editOnly)
{
    m_strEditKey = text;
    if (!editOnly)
        m_strKey = text;
}

void CCmnFieldDef::CMapRow::setValue(const QString &text, bool editOnly)
{
    m_strEditValue = text;
    if (!editOnly)
        m_strValue = text;
}

void CCmnFieldDef::CMapRow::commitEdits()
{
    m_strKey = m_strEditKey;
    m_strValue = m_strEditValue;
}

void CCmnFieldDef::CMapRow::undoEdits()
{
    m_strEditKey = m_strKey;
    m_strEditValue = m_strValue;
}

void CCmnFieldDef::CMapRow::setPathOptions(bool url, bool linked)
{
    m_bUrl = url;
    m_bLinked = linked;
    m_bPathOptionsSet = true;
}

} // namespace kvx
