#include "Panovex/TableExport/SaveEncodingMgr.h"

#include "Panovex/Files/FDStrings.h"

#include <algorithm>

namespace kvx {

TSaveEncodingMgr::TSaveEncodingMgr(bool forEveryFileType)
    : m_every(forEveryFileType)
{}

TSaveEncodingMgr &TSaveEncodingMgr::AddFileType(int fileType)
{
    m_fileTypes.push_back(fileType);
    return *this;
}

bool TSaveEncodingMgr::HasSaveTypes(int fileType)
{
    return m_every || std::find(m_fileTypes.begin(), m_fileTypes.end(), fileType) != m_fileTypes.end();
}

int TSaveEncodingMgr::GetSaveTypeMask(int fileType)
{
    return HasSaveTypes(fileType) ? 3 : 0;
}

void TSaveEncodingMgr::GetSaveTypeText(int i, QString &text)
{
    if (i == encodingAnsi)
        text = CFDStrings::GetSaveAnsi();
    else if (i == encodingUnicode)
        text = CFDStrings::GetSaveUnicode();
}

void TSaveEncodingMgr::GetSaveTypeCaption(QString &text)
{
    text = CFDStrings::GetSaveEncodingCaption();
}

} // namespace kvx
