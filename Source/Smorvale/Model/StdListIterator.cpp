#include "Smorvale/Model/StdListIterator.h"

namespace kvx {

CStdListIterator::~CStdListIterator() = default;

bool CStdListIterator::xiGetNext(XObj **out)
{
    if (m_started && m_position < m_list.size()) {
        if (XObj *element = m_list[m_position]) {
            element->AddRef();
            ++m_position;
            *out = element;
            return true;
        }
        m_position = m_list.size();
    }
    *out = nullptr;
    return false;
}

bool CStdListIterator::xiRestart()
{
    m_started = true;
    m_position = 0;
    return !m_list.empty();
}

long CStdListIterator::xiGetSize()
{
    return static_cast<long>(m_list.size());
}

CAutoStdListIterator::CAutoStdListIterator()
{
    AddRef();
}

CAutoStdListIterator::~CAutoStdListIterator() = default;

CFakeIterator::CFakeIterator(XObj *object)
{
    if (object)
        append(object);
    xiRestart();
}

CFakeIterator::~CFakeIterator() = default;

} // namespace kvx
