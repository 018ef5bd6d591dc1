#pragma once

// A small shared format for the tests of the format cache: a code and a face name compared
// exactly, and a size compared within a tolerance (kept out of the hash, as such members must
// be).

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"
#include "TestClassIds.h"

#include <QHashFunctions>
#include <QString>

#include <cmath>
#include <functional>

namespace kvx::test {

inline constexpr int tciFormat = -1040;
static_assert(IsTestClassId(tciFormat));

class TestFormat final : public CDataCached
{
public:
    class Creator;

    enum ETag : int {
        tagCode = 0x14, ///< four bytes
        tagFace = 0x23, ///< text
        tagSize = 0x36, ///< eight bytes
    };

    int GetClassId() override { return tciFormat; }
    bool IsEqual(XObj *other) override
    {
        auto *format = other ? dynamic_cast<TestFormat *>(other->AsDataUnknown()) : nullptr;
        return format && format->code == code && format->face == face &&
               std::fabs(format->size - size) < 0.01;
    }
    std::size_t HashKey() override
    {
        return std::hash<int>()(code) * 31u + std::hash<QString>()(face);
    }
    void WriteOwnFields(XAction &action) override
    {
        action.OnField(tagCode, &code, 0);
        action.OnField(tagFace, face.utf16(), static_cast<int>(face.size()));
        action.OnField(tagSize, &size, 0);
    }
    void ReadField(int tag, const void *data, int count) override
    {
        if (!data)
            return;
        switch (tag) {
        case tagCode:
            code = *static_cast<const std::int32_t *>(data);
            break;
        case tagFace:
            face = QString(static_cast<const QChar *>(data), count);
            break;
        case tagSize:
            size = *static_cast<const double *>(data);
            break;
        default:
            break;
        }
    }
    /// Copies a prototype of the class.
    void SetValue(const XVariant &value) override
    {
        XObj *object = value.GetObject();
        if (auto *other = object ? dynamic_cast<TestFormat *>(object->AsDataUnknown()) : nullptr) {
            code = other->code;
            face = other->face;
            size = other->size;
        }
    }

    std::int32_t code = 0;
    QString face;
    double size = 0;

private:
    TestFormat(CDataUnknown *holder, int id)
        : CDataCached(holder, id)
    {}
};

class TestFormat::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciFormat, sizeof(TestFormat), "TestFormat")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TestFormat(holder, id), out);
    }
};

/// A prototype (not attached, outside any project).
inline XPtr<TestFormat> MakePrototype(int code, const QString &face, double size = 0)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(nullptr, tciFormat, 0, std::addressof(made));
    XPtr<TestFormat> format(made.Get() ? dynamic_cast<TestFormat *>(made.Get()) : nullptr);
    if (format) {
        format->code = code;
        format->face = face;
        format->size = size;
    }
    return format;
}

} // namespace kvx::test
