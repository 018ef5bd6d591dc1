#pragma once
// ZT4::CPos: a "group" or "position" element read (or the company, without an element): its
// kind (1 co-box, 4 box, 6 group) and type word, the box's own flags (collapsed 0x100, hidden
// 0x200, picture hidden 0x400, automatic width 0x800 and height 0x1000), whether a sub-chart
// breaks off at it, the entries it names (branch, spacing, box look, chart, person, layout)
// and its children in the order the model takes them. The model box made for it is set
// during the build.

#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {
class CPosition;
}

namespace ZT4 {

class CBox;
class CBrn;
class CLbl;
class CPrs;
class CSpc;
class CSub;

class CPos final : public CXml, public kvx::CObj
{
public:
    enum EKind : int { coBox = 1, box = 4, group = 6 };

    explicit CPos(_xmlNode *element)
        : CXml(element)
    {}

    QString m_type = QStringLiteral("box");
    int m_kind = box;
    std::uint32_t m_flags = 0;
    bool m_break = false;
    bool m_selected = false;
    CBrn *m_branch = nullptr;
    CSpc *m_spacing = nullptr;
    CBox *m_box = nullptr;
    CSub *m_chart = nullptr;
    CPrs *m_person = nullptr;
    CLbl *m_layout = nullptr;
    std::vector<kvx::XPtr<CPos>> m_children;
    kvx::CPosition *m_model = nullptr;

private:
    ~CPos() override = default;
};

} // namespace ZT4
