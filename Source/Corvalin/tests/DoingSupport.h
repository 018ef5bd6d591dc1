#pragma once

// A test node whose attributes arrive through ExchAttr and are logged, with helpers that make
// nodes and undo records and set a name the way a setter does inside a step.

#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "TestModel.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace kvx::test::DoingSupport {

constexpr int tciTextNode = -1003;
constexpr int tagName = 19;     // counted UTF-16
constexpr int tagNumber = 0x14; // four bytes
constexpr int tagAmount = 0x26; // eight bytes
constexpr int tagNoData = 0x1B; // carries no data
constexpr int tagRefId = 0x34;  // a reference stored by id
constexpr int tagComputed = 0x2C;

// A node whose attributes arrive through ExchAttr, logging every call.
class TextNode final : public CDataHolded
{
public:
    class Creator;

    struct Call
    {
        int tag;
        int count;
    };

    int GetClassId() override { return tciTextNode; }
    int ExchAttr(int tag, const void *data, int count) override
    {
        calls.push_back({tag, count});
        switch (tag) {
        case tagName: {
            if (!data)
                return 0;
            const auto *text = static_cast<const char16_t *>(data);
            name = count > 0 ? QString(reinterpret_cast<const QChar *>(text), count)
                             : QString::fromUtf16(text);
            return 4;
        }
        case tagNumber:
            number = *static_cast<const std::int32_t *>(data);
            return 4;
        case tagAmount:
            amount = *static_cast<const double *>(data);
            return 4;
        case tagRefId:
            refId = *static_cast<const std::int32_t *>(data);
            return 4;
        case tagComputed:
            computed = *static_cast<const XVariant *>(data);
            return 4;
        case -36:
        case -20: {
            const auto *pair = static_cast<CDataUnknown *const *>(data);
            placed = {pair[0], pair[1]};
            return 0;
        }
        case -68:
        case -4:
        case -52:
            lastObject = static_cast<const CDataUnknown *>(data);
            return 0;
        default:
            return 0;
        }
    }

    QString name;
    std::int32_t number = 0;
    double amount = 0;
    std::int32_t refId = 0;
    XVariant computed;
    const CDataUnknown *lastObject = nullptr;
    std::pair<CDataUnknown *, CDataUnknown *> placed{};
    std::vector<Call> calls;

private:
    TextNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

class TextNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciTextNode, sizeof(TextNode), "TextNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TextNode(holder, id), out);
    }
};

inline TextNode::Creator g_textNodeCreator;

inline XPtr<TextNode> MakeTextNode(TestProject &project, int id)
{
    XPtr<CDataUnknown> made = project.CreateObject(&project, tciTextNode, id, nullptr);
    return XPtr<TextNode>(made.Get() ? dynamic_cast<TextNode *>(made.Get()) : nullptr);
}

inline XPtr<CDoing> NewDoing()
{
    XPtr<CDoing> doing;
    doing.Assign(new CDoing);
    return doing;
}

// What a setter does inside a step: record old and new, then store.
inline void SetName(CUndoHistory &history, TextNode &node, const QString &name)
{
    if (CDoing *doing = history.Recorder())
        doing->RecordValue(&node, tagName, node.name.utf16(), node.name.size(), name.utf16(),
                           name.size());
    node.ExchAttr(tagName, name.utf16(), name.size());
}

inline bool Contains(const std::vector<XPtr<CDataUnknown>> &list, const CDataUnknown *object)
{
    for (const auto &item : list) {
        if (item.Get() == object)
            return true;
    }
    return false;
}

} // namespace kvx::test::DoingSupport
