#include "BranchStyleDoubles.h"

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>

namespace kvx::test {

class StylePosition::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciStylePosition, sizeof(StylePosition), "StylePosition")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new StylePosition(holder, id), out);
    }
};

namespace {

StylePosition::Creator g_stylePositionCreator;

std::string idText(XChPosition *position)
{
    return position ? std::to_string(position->GetID()) : std::string("end");
}

} // namespace

StylePosition *AsStyle(XChPosition *position)
{
    return dynamic_cast<StylePosition *>(position);
}

// ---- positions ----

int StylePosition::GetLevel()
{
    int level = 0;
    for (StylePosition *up = parent; up; up = up->parent)
        ++level;
    return level;
}

bool StylePosition::GetParent(XPtr<XChPosition> *out)
{
    *out = XPtr<XChPosition>(static_cast<XChPosition *>(parent));
    return parent != nullptr;
}

bool StylePosition::GetChildren(XPtr<XIterator> *out)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (const XPtr<StylePosition> &child : children)
        list->append(static_cast<XObject *>(child.Get()));
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
    return true;
}

bool StylePosition::GetAssistant(XPtr<XChPosition> *out)
{
    out->Release();
    return false;
}

bool StylePosition::GetSecondSpecial(XPtr<XChPosition> *out)
{
    out->Release();
    return false;
}

bool StylePosition::GetSubChart(XPtr<XObj> *out)
{
    out->Release();
    return false;
}

bool StylePosition::GetHierarchy(XPtr<XObj> *out)
{
    *out = XPtr<XObj>(hierarchy);
    return hierarchy != nullptr;
}

bool StylePosition::GetLeadingChild(XPtr<XChPosition> *out)
{
    *out = XPtr<XChPosition>(static_cast<XChPosition *>(leading.Get()));
    return leading != nullptr;
}

bool StylePosition::GetSideGroup(XPtr<XChPosition> *out)
{
    *out = XPtr<XChPosition>(static_cast<XChPosition *>(sideGroup.Get()));
    return sideGroup != nullptr;
}

void StylePosition::SetPeerGroup(bool on, std::int32_t value)
{
    if (on)
        flags |= pfPeerGroup;
    else
        flags &= ~std::uint32_t(pfPeerGroup);
    peerValue = value;
    if (auto *edits = dynamic_cast<StyleHierarchy *>(hierarchy))
        edits->Note("peer " + std::to_string(GetId()) +
                    (on ? " on " + std::to_string(value) : std::string(" off")));
}

void StylePosition::Finalize()
{
    children.clear();
    leading.Release();
    sideGroup.Release();
    parent = nullptr;
    CDataHolded::Finalize();
}

bool StylePosition::Detach(StylePosition *child)
{
    auto it = std::find_if(children.begin(), children.end(),
                           [child](const auto &entry) { return entry.Get() == child; });
    if (it == children.end())
        return false;
    children.erase(it);
    child->parent = nullptr;
    return true;
}

void StylePosition::Insert(StylePosition *child, StylePosition *before)
{
    auto at = std::find_if(children.begin(), children.end(),
                           [before](const auto &entry) { return entry.Get() == before; });
    children.insert(before ? at : children.end(), XPtr<StylePosition>(child));
    child->parent = this;
}

std::string StylePosition::Tree() const
{
    auto *self = const_cast<StylePosition *>(this);
    std::string text = (kind == pkGroup ? "g" : "") + std::to_string(self->GetId());
    if (style != 0 || styleKey != -1)
        text += ":" + std::to_string(style);
    if (styleKey != -1)
        text += "@" + std::to_string(styleKey);
    if (!children.empty()) {
        text += "(";
        for (std::size_t i = 0; i < children.size(); ++i)
            text += (i ? " " : "") + children[i]->Tree();
        text += ")";
    }
    return text;
}

XPtr<StylePosition> InsertStylePosition(CDataFactory &project, CDataUnknown *holder,
                                        StylePosition *parent, int id, XObj *hierarchy, int kind)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, tciStylePosition, id, std::addressof(made));
    XPtr<StylePosition> position(made.Get() ? dynamic_cast<StylePosition *>(made.Get()) : nullptr);
    if (!position)
        return {};
    position->hierarchy = hierarchy;
    position->kind = kind;
    if (!project.InsertObject(position.Get()))
        return {};
    if (parent)
        parent->Insert(position.Get(), nullptr);
    return position;
}

// ---- hierarchy ----

XPtr<StyleHierarchy> StyleHierarchy::Make(CProject *project, CDataUnknown *holder,
                                          CmdNode *tracking)
{
    XPtr<StyleHierarchy> hierarchy;
    hierarchy.Assign(new StyleHierarchy);
    hierarchy->m_project = project;
    hierarchy->m_holder = holder;
    hierarchy->m_tracking = tracking;
    return hierarchy;
}

void StyleHierarchy::Note(const std::string &event)
{
    events.push_back(event);
    depths.push_back(m_project ? m_project->GetStepDepth() : -1);
    nestings.push_back(m_tracking ? m_tracking->nesting : -1);
}

void StyleHierarchy::AttachPosition(XChPosition *position, XChPosition *reference, int mode)
{
    Note("attach " + idText(position) + " to " + idText(reference) + " mode " +
         std::to_string(mode));
}

void StyleHierarchy::AttachGroup(XChPosition *group, XChPosition *reference, int mode)
{
    Note("attach group " + idText(group) + " to " + idText(reference) + " mode " +
         std::to_string(mode));
}

XPtr<StylePosition> StyleHierarchy::makeGroup(XChPosition *parent)
{
    StylePosition *under = AsStyle(parent);
    if (!under || !m_project)
        return {};
    XPtr<StylePosition> group = InsertStylePosition(*m_project, m_holder, under, m_nextId++,
                                                    static_cast<XChHierarchyEdit *>(this), pkGroup);
    if (group)
        made.push_back(group);
    return group;
}

bool StyleHierarchy::CreateGroup(XChPosition *parent, XPtr<XChPosition> *out)
{
    XPtr<StylePosition> group = makeGroup(parent);
    *out = XPtr<XChPosition>(static_cast<XChPosition *>(group.Get()));
    if (group)
        Note("group " + idText(group.Get()) + " under " + idText(parent));
    return group != nullptr;
}

bool StyleHierarchy::CreateSideGroup(XChPosition *parent, XPtr<XChPosition> *out)
{
    XPtr<StylePosition> group = makeGroup(parent);
    *out = XPtr<XChPosition>(static_cast<XChPosition *>(group.Get()));
    if (!group)
        return false;
    AsStyle(parent)->sideGroup = group;
    Note("side group " + idText(group.Get()) + " under " + idText(parent));
    return true;
}

void StyleHierarchy::MoveUnder(XChPosition *position, XChPosition *parent)
{
    Note("move " + idText(position) + " under " + idText(parent));
    StylePosition *moved = AsStyle(position);
    StylePosition *under = AsStyle(parent);
    if (!moved || !under || moved == under)
        return;
    XPtr<StylePosition> hold(moved);
    if (moved->parent)
        moved->parent->Detach(moved);
    under->Insert(moved, nullptr);
}

void StyleHierarchy::MoveBefore(XChPosition *position, XChPosition *before, int tag)
{
    Note("place " + idText(position) + " before " + idText(before) + " tag " + std::to_string(tag));
    StylePosition *moved = AsStyle(position);
    StylePosition *partner = AsStyle(before);
    if (!moved || moved == partner)
        return;
    StylePosition *under = partner ? partner->parent : moved->parent;
    if (!under)
        return;
    XPtr<StylePosition> hold(moved);
    if (moved->parent)
        moved->parent->Detach(moved);
    under->Insert(moved, partner);
}

void StyleHierarchy::SetBranchStyle(XChPosition *position, std::int32_t style, long id)
{
    Note("style " + idText(position) + " " + std::to_string(style) + " key " + std::to_string(id));
    if (StylePosition *target = AsStyle(position)) {
        target->style = style;
        target->styleKey = id;
    }
}

void StyleHierarchy::SetBranchStyleEverywhere(XChPosition *position, std::int32_t style)
{
    Note("style " + idText(position) + " " + std::to_string(style) + " everywhere");
    if (StylePosition *target = AsStyle(position)) {
        target->style = style;
        target->styleKey = -1;
    }
}

} // namespace kvx::test
