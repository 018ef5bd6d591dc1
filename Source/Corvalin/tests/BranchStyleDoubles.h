#pragma once

// Test doubles for the branch-style command: a position that keeps a real little tree (parent,
// ordered children, a leading child, a side group, a branch style with its key, the peer-group
// bit and value), and a hierarchy whose group, move and style operations change that tree. The
// hierarchy logs each operation with the project's step depth and the tracking's nesting
// counter at the time, so that tests can see where and how the changes were made.

#include "CommandTestModel.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "FakePosition.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChPosition.h"
#include "TestClassIds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvx {
class CProject;
}

namespace kvx::test {

constexpr int tciStylePosition = -1601;
static_assert(IsTestClassId(tciStylePosition));

class StylePosition final : public CDataHolded, public FakePosition<XChPosition>
{
public:
    class Creator;

    using CDataUnknown::GetChildren;
    using CDataUnknown::GetFlags;

    int GetClassId() override { return ciPosition; }
    long GetID() override { return GetId(); }
    int GetKind() override { return kind; }
    std::uint32_t GetFlags(bool) override { return flags; }
    int GetLevel() override;
    bool GetParent(XPtr<XChPosition> *out) override;
    bool GetChildren(XPtr<XIterator> *out) override;
    bool GetAssistant(XPtr<XChPosition> *out) override;
    bool GetSecondSpecial(XPtr<XChPosition> *out) override;
    bool IsAttachable() override { return true; }
    bool GetSubChart(XPtr<XObj> *out) override;
    bool GetHierarchy(XPtr<XObj> *out) override;
    bool IsValid() override { return valid && !IsDeleted(); }
    bool GetLeadingChild(XPtr<XChPosition> *out) override;
    bool GetSideGroup(XPtr<XChPosition> *out) override;
    std::int32_t GetBranchStyle() override { return style; }
    std::int32_t GetPeerGroupValue() override { return peerValue; }
    /// Notes "peer <id> off" or "peer <id> on <value>" in the position's StyleHierarchy.
    void SetPeerGroup(bool on, std::int32_t value) override;
    void Finalize() override;

    /// Takes `child` out of this position's children; false when it is not there.
    bool Detach(StylePosition *child);
    /// Puts `child` among the children in front of `before` (at the end when null or not a
    /// child) and makes this position its parent.
    void Insert(StylePosition *child, StylePosition *before);
    /// The branch below this position as text: the id ("g" in front for a group), then
    /// ":style" when it has one, "@key" when the style is keyed to a child, then the children
    /// in parentheses.
    std::string Tree() const;

    bool valid = true;
    std::int32_t style = 0;
    long styleKey = -1;
    std::int32_t peerValue = 0;
    StylePosition *parent = nullptr; ///< not counted
    std::vector<XPtr<StylePosition>> children;
    XPtr<StylePosition> leading;
    XPtr<StylePosition> sideGroup;
    XObj *hierarchy = nullptr; ///< not counted; the test keeps it

private:
    StylePosition(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

/// A hierarchy that changes the tree of StylePosition doubles. New groups are made under the
/// holder given to Make, with ids from 1000 on.
class StyleHierarchy final : public CObj, public XChHierarchyEdit
{
public:
    /// `project` is the project the positions belong to; `tracking` (may be null) the node
    /// whose nesting counter the log reports. Neither is counted.
    static XPtr<StyleHierarchy> Make(CProject *project, CDataUnknown *holder, CmdNode *tracking);

    void AttachPosition(XChPosition *position, XChPosition *reference, int mode) override;
    void AttachGroup(XChPosition *group, XChPosition *reference, int mode) override;
    /// "group <id> under <parent>".
    bool CreateGroup(XChPosition *parent, XPtr<XChPosition> *out) override;
    /// "side group <id> under <parent>"; the group also becomes the parent's side group.
    bool CreateSideGroup(XChPosition *parent, XPtr<XChPosition> *out) override;
    /// "move <id> under <parent>".
    void MoveUnder(XChPosition *position, XChPosition *parent) override;
    /// "place <id> before <id or end> tag <tag>".
    void MoveBefore(XChPosition *position, XChPosition *before, int tag) override;
    /// "style <id> <style> key <key>".
    void SetBranchStyle(XChPosition *position, std::int32_t style, long id) override;
    /// "style <id> <style> everywhere"; the style's key is dropped.
    void SetBranchStyleEverywhere(XChPosition *position, std::int32_t style) override;

    std::vector<std::string> events;
    std::vector<int> depths;   ///< the project's step depth at each operation
    std::vector<int> nestings; ///< the tracking's nesting counter at each operation
    /// Groups made by this hierarchy, kept so that tests can look at them.
    std::vector<XPtr<StylePosition>> made;

    /// Adds an event with the step depth and nesting counter of the moment.
    void Note(const std::string &event);

private:
    XPtr<StylePosition> makeGroup(XChPosition *parent);

    CProject *m_project = nullptr;
    CDataUnknown *m_holder = nullptr;
    CmdNode *m_tracking = nullptr;
    int m_nextId = 1000;
};

/// A position made under `holder` and inserted through the project's factory, then put at the
/// end of `parent`'s children (when there is a parent). Null when the holder refused it.
XPtr<StylePosition> InsertStylePosition(CDataFactory &project, CDataUnknown *holder,
                                        StylePosition *parent, int id, XObj *hierarchy,
                                        int kind = 4);

/// The position a tree operation was handed, as the double it is.
StylePosition *AsStyle(XChPosition *position);

} // namespace kvx::test
