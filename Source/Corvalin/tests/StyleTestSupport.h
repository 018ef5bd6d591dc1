#pragma once
// Helpers shared by the style record tests.

#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kvx::test {

// A picture source that only counts its references; it belongs to no project.
class TestPicture : public kvxpu::IPUPicture, public CObj
{
public:
    std::int32_t GetPictureId() override { return -1; }
    std::uint8_t GetSourceKind() override { return 0; }
    std::uint8_t GetDataFormat() override { return 0; }
    bool GetPath(QString &out) override
    {
        out.clear();
        return false;
    }
    bool SaveToStream(zt::platform::Stream *, std::int32_t &dataFormat) override
    {
        dataFormat = 0;
        return false;
    }
    zt::IZtImage *GetImage() override { return nullptr; }
    zt::IZtImgMgr *GetImageMgr(bool) override { return nullptr; }
    bool FindByStreamId(XPtr<IPUPicture> &out, std::int32_t) override { return none(out); }
    bool GetEmptyPicture(XPtr<IPUPicture> &out) override { return none(out); }
    bool PictureFromName(XPtr<IPUPicture> &out, const QString &, std::int32_t) override
    {
        return none(out);
    }
    bool PictureFromStream(XPtr<IPUPicture> &out, std::int32_t, zt::platform::Stream *,
                           const QString &) override
    {
        return none(out);
    }
    bool PictureFromData(XPtr<IPUPicture> &out, std::int32_t, std::uint32_t, const void *,
                         const QString &) override
    {
        return none(out);
    }
    zt::IZtImgFilter *CreateImageFilter(std::int32_t, std::int32_t) override { return nullptr; }

private:
    static bool none(XPtr<IPUPicture> &out)
    {
        out = nullptr;
        return false;
    }
};

/// A new property of `Prop`'s kind, made by id as the engine makes it.
template <class Prop> XPtr<Prop> MakeStyleProp()
{
    XPtr<XProperty> made;
    EXPECT_TRUE(XCreateProp(&made, Prop::PropId));
    return XPtr<Prop>(dynamic_cast<Prop *>(made.Get()));
}

// One member changed on the other record: the intersection loses exactly `lostBit` (0 keeps
// all) and equality answers `equalAfter`, both ways round.
template <class Style> struct MemberRow
{
    const char *why;
    std::function<void(Style &)> change;
    std::int32_t lostBit;
    bool equalAfter;
};

template <class Style>
void runMemberTable(const Style &base, const std::vector<MemberRow<Style>> &rows)
{
    ASSERT_TRUE(base.EqualMembers(base));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        Style own(base);
        Style other(base);
        row.change(other);
        EXPECT_EQ(own.EqualMembers(other), row.equalAfter);
        EXPECT_EQ(other.EqualMembers(own), row.equalAfter);
        own.IntersectMembers(other);
        EXPECT_EQ(own.m_members, base.m_members & ~row.lostBit);
        // A record that defines everything is not changed by completing it.
        Style completed(base);
        completed.CompleteMembers(other);
        EXPECT_TRUE(completed.EqualMembers(base));
    }
}

} // namespace kvx::test
