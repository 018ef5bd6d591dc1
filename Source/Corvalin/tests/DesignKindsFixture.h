#pragma once

// A drawing's design map with items of every kind, made through the engine, and a writer that
// records what an item writes at a given file version.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKinds.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "DrawingDesignMapFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::DesignKindsSupport {

struct Written
{
    int tag;
    int count;
    QByteArray data;
};

/// Collects what an item writes, for a chosen file version.
class VersionWriter final : public XAction
{
public:
    explicit VersionWriter(std::int32_t version = currentFileVersion)
        : m_version{version}
    {}
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const int type = AttrTypeOf(tag);
        const int size = AttrElementSize(type) * (AttrIsCounted(type) ? count : 1);
        records.push_back(
            {tag, count, data ? QByteArray(static_cast<const char *>(data), size) : QByteArray()});
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return m_version; }

    const Written *Find(int tag) const
    {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [tag](const Written &w) { return w.tag == tag; });
        return found == records.end() ? nullptr : &*found;
    }
    std::int32_t Int(int tag) const
    {
        const Written *w = Find(tag);
        std::int32_t value = -12345;
        if (w && w->data.size() >= 4)
            std::memcpy(&value, w->data.constData(), sizeof value);
        return value;
    }

    std::vector<Written> records;
    std::vector<XObj *> references;

private:
    int m_version[1];
};

class DesignKindsFixture : public design_map::DrawingDesignMapFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DrawingDesignMapFixture::SetUp());
        list = map->EnsureList(CDesignList::defaultListId);
        other = map->EnsureList(9);
        ASSERT_TRUE(list && other);
    }

    template <class Style> Style *style(CDesignItem &item)
    {
        return dynamic_cast<Style *>(item.OwnProp());
    }

    /// A property of the item's kind holding the item's values, with only `members` defined.
    XPtr<XProperty> edit(CDesignItem &item, std::int32_t members)
    {
        XProperty *made = nullptr;
        EXPECT_TRUE(item.HeldProp()->Duplicate(&made));
        XPtr<XProperty> prop;
        prop.Attach(made);
        prop->SetMembers(members);
        return prop;
    }

    /// Changes the item in one undoable step.
    void inStep(const std::function<void()> &change)
    {
        CDoingScope step(project.Get());
        change();
    }

    XPtr<CDesignList> list;
    XPtr<CDesignList> other;
};

} // namespace kvx::test::DesignKindsSupport
