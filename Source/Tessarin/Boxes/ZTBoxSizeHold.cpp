#include "Tessarin/Boxes/ZTBoxSizeHold.h"

#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Tessarin/Boxes/ZTBox.h"

#include <utility>

namespace kvx {

[[gnu::tls_model("initial-exec")]] thread_local CZTBoxSizeHold *CZTBoxSizeHold::s_open = nullptr;

CZTBoxSizeHold::CZTBoxSizeHold(const CZTBox &box)
    : m_outer(s_open)
    , m_box(&box)
{
    s_open = this;
}

void CZTBoxSizeHold::HoldWalkSize(const double (&least)[2], double widest)
{
    m_held = true;
    m_answersAnyRules = true;
    m_answers.least = CDSize{least[0], least[1]};
    m_answers.widest = widest;
    m_answers.layout.Release();
    m_answers.layoutHeld = true;
}

CZTBoxSizeHold::~CZTBoxSizeHold()
{
    s_open = m_outer;
}

bool CZTBoxSizeHold::Find(const CZTBox &box, bool rules, CDSize &least, double &widest)
{
    const CZTBoxSizeHold *open = s_open;
    if (!open || open->m_box != &box || !open->m_held ||
        (open->m_rules != rules && !open->m_answersAnyRules))
        return false;
    least = open->m_answers.least;
    widest = open->m_answers.widest;
    return true;
}

void CZTBoxSizeHold::Keep(const CZTBox &box, bool rules, const CDSize &least, double widest)
{
    CZTBoxSizeHold *open = s_open;
    if (!open || open->m_box != &box)
        return;
    open->m_held = true;
    open->m_rules = rules;
    open->m_answersAnyRules = false;
    open->m_answers.least = least;
    open->m_answers.widest = widest;
    open->m_answers.layout.Release();
    open->m_answers.layoutHeld = false;
}

const CZTBoxSizeHold::SHeld *CZTBoxSizeHold::FindAll(const CZTBox &box, bool rules)
{
    CZTBoxSizeHold *open = s_open;
    if (!open || open->m_box != &box)
        return nullptr;
    SHeld &answers = open->m_answers;
    if (!open->m_held || !answers.layoutHeld ||
        (open->m_rules != rules && !open->m_answersAnyRules)) {
        auto *position = ExactCast<CPosition>(box.GetRecord());
        if (!position)
            return nullptr;
        CPositionProps::SMeasuringRead read;
        CPositionProps(*position).ReadMeasuring(rules, read);
        open->m_held = true;
        open->m_rules = rules;
        open->m_answersAnyRules = false;
        answers.least = CDSize{read.minSize[0], read.minSize[1]};
        answers.widest = read.maxWidth;
        answers.layout = std::move(read.boxLayout);
        answers.layoutHeld = true;
    }
    return &answers;
}

} // namespace kvx
