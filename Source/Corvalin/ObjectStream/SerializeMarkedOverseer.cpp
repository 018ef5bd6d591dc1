#include "Corvalin/ObjectStream/SerializeMarkedOverseer.h"

#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

namespace {

class CSerializeUnmark final : public XDataAction
{
public:
    void Apply(CDataUnknown *object) override { object->SetMark(false); }
};

} // namespace

CSerialzeMarkedOverseer::CSerialzeMarkedOverseer(XObj *root)
    : m_root(root ? root->AsDataUnknown() : nullptr)
{}

CSerialzeMarkedOverseer::~CSerialzeMarkedOverseer() = default;

int CSerialzeMarkedOverseer::OnMarkBegin()
{
    if (!m_root)
        return -5;
    CSerializeUnmark unmark;
    m_root->forAllData(unmark);
    return 0;
}

XObj *CSerialzeMarkedOverseer::GetMarkRoot()
{
    return m_root ? static_cast<XObject *>(m_root.Get()) : nullptr;
}

} // namespace kvx
