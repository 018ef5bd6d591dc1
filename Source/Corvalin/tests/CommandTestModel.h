#pragma once

// Test doubles for the project's commands: a persistent node that reports whatever class id a
// test gives it, keeps an integer value with undo records, logs the attributes it is handed and
// keeps its children in order; and a position that adds the tree operations the commands use.
// Both are made through the class registry under test class ids and then report the model's
// class id they stand for.

#include "ChildList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "FakePosition.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChDrawingLists.h"
#include "Smorvale/Model/XChFieldKind.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChOffice.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XVariant.h"
#include "TestClassIds.h"

#include <string>
#include <vector>

namespace kvx::test {

enum ECommandTestClassId : int {
    tciCmdNode = -1201,
    tciCmdPosition = -1202,
    tciCmdChart = -1203,
};
static_assert(IsTestClassId(tciCmdNode) && IsTestClassId(tciCmdChart));

/// The integer value's attribute: four bytes.
constexpr int tagCmdNumber = 0x14;

/// What the doubles report, shared by every double of a test.
struct CommandLog
{
    std::vector<std::string> events;
};

class CmdNode : public CDataHolded,
                public XChFieldKind,
                public XChTracking,
                public XChAuxLine,
                public XChOffice
{
public:
    class Creator;

    int GetClassId() override { return reportedClassId; }
    int GetFieldKind() override { return fieldKind; }
    /// Logs "track <operation> on <count> targets".
    void ApplyOperation(int operation, XObj *targets) override;
    bool GetFormatHolder(XPtr<XObj> *out) override
    {
        *out = XPtr<XObj>(formatHolder);
        return formatHolder != nullptr;
    }
    int GetMemberCount() override { return memberCount; }
    void RaiseNesting() override { ++nesting; }
    void LowerNesting() override { --nesting; }
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool GetValue(XVariant &out) override;
    /// Integers are stored with an undo record; other kinds are logged and ignored.
    void SetValue(const XVariant &value) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    void WriteChildren(XAction &action) override;
    void Finalize() override;

    /// The ids of the children, in order.
    std::vector<int> ChildIds() const;
    void Log(const std::string &event);

    int reportedClassId = tciCmdNode;
    int fieldKind = 0;
    int nesting = 0;
    int memberCount = 0;
    XObj *formatHolder = nullptr; ///< not counted; the test keeps it
    std::int32_t value = 0;
    CommandLog *log = nullptr;
    ChildList children;
    std::vector<XProperty *> properties; ///< applied properties, in order (not counted)
    std::vector<std::int32_t> unlinkWords; ///< the words of the last attribute 213

protected:
    CmdNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    /// Moves `child` after (-36) or before (-20) `partner` among the children; records the
    /// move for undo with the previous neighbour.
    int place(int tag, CDataUnknown *child, CDataUnknown *partner);
};

class CmdPosition final : public CmdNode, public FakePosition<XChPosition>
{
public:
    class Creator;

    using CDataUnknown::GetFlags;
    using CmdNode::GetChildren;

    long GetID() override { return GetId(); }
    int GetKind() override { return kind; }
    std::uint32_t GetFlags(bool) override { return flags; }
    int GetLevel() override;
    bool GetParent(XPtr<XChPosition> *out) override;
    bool GetChildren(XPtr<XIterator> *out) override;
    bool GetAssistant(XPtr<XChPosition> *out) override;
    bool GetSecondSpecial(XPtr<XChPosition> *out) override;
    void PlaceBefore(XChPosition *child, XChPosition *before) override;
    bool IsRemovable() override { return removable && !IsDeleted(); }
    void RemoveBranch() override;
    bool IsAttachable() override { return attachable; }
    int GetPositionState() override { return state; }
    bool GetReferenceFlag() override { return referenceFlag; }
    bool GetSubChart(XPtr<XObj> *out) override;
    bool GetHierarchy(XPtr<XObj> *out) override;
    void Finalize() override;

    int state = 0;
    bool removable = true;
    bool attachable = true;
    bool referenceFlag = false;
    bool failRemoval = false; ///< RemoveBranch reports -3 instead of removing
    XPtr<CmdPosition> assistant;
    XPtr<CmdPosition> secondSpecial;
    XObj *hierarchy = nullptr; ///< not counted; the test keeps it

private:
    CmdPosition(CDataUnknown *holder, int id)
        : CmdNode(holder, id)
    {
        reportedClassId = ciPosition;
    }
};

/// A hierarchy that logs the attaches it is asked for: "attach <id> to <id> mode <m>" and
/// "group <id> to <id> mode <m>".
class TestHierarchy final : public CObj, public XChHierarchyEdit
{
public:
    static XPtr<TestHierarchy> Make(CommandLog *log);
    void AttachPosition(XChPosition *position, XChPosition *reference, int mode) override;
    void AttachGroup(XChPosition *group, XChPosition *reference, int mode) override;

private:
    CommandLog *m_log = nullptr;
};

/// A chart node with two drawing lists that the test fills.
class CmdChart final : public CmdNode, public XChDrawingLists
{
public:
    class Creator;

    void GetDrawings(int which, XPtr<XIterator> *out) override;
    void SetDrawingOrder(int which, const std::vector<XObj *> &drawings) override;
    void Finalize() override
    {
        lists[0].clear();
        lists[1].clear();
        CmdNode::Finalize();
    }

    std::vector<XPtr<CDataUnknown>> lists[2];

private:
    CmdChart(CDataUnknown *holder, int id)
        : CmdNode(holder, id)
    {
        reportedClassId = ciChart;
    }
};

/// A node of class `classId` made under `holder` and inserted through the project's factory
/// (attached and recorded); null when the holder refused it.
XPtr<CmdNode> InsertCmdNode(CDataFactory &project, CDataUnknown *holder, int classId, int id,
                            CommandLog *log = nullptr);
/// A chart made under `holder` and inserted the same way.
XPtr<CmdChart> InsertCmdChart(CDataFactory &project, CDataUnknown *holder, int id,
                              CommandLog *log = nullptr);
/// A position made under `holder` and inserted the same way.
XPtr<CmdPosition> InsertCmdPosition(CDataFactory &project, CDataUnknown *holder, int id,
                                    CommandLog *log = nullptr);

} // namespace kvx::test
