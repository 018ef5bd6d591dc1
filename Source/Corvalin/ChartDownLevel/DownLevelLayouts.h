#pragma once

// ZTX::CDownLevelLayouts: the version-5 box layouts of one down-level save. A box shows the
// version-6 layout its position style gives (its own, or its design's); the version 4.1
// layout holds only version-5 layouts, so each version-6 layout the boxes show is converted
// once per save by the host (kvx::box_layout_versions), the version-5 layout made in the
// project as every save of an older file makes it. Without a host conversion a box names no
// layout. Each box's layout is looked up once per save (the pre-pass asks first; the box
// record and the values' looks then find the answer kept).
//
// It also answers the layout item flag of a field value (attribute 5 of its text attribute
// list): bit 0x4000 of the item style (member B) of the first item of the box's version-5
// layout that shows the field, searched in the areas above and below the box and inside it.

#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <unordered_map>

namespace kvx {
class CPosition;
class CProject;
class XChFieldDef;
} // namespace kvx

namespace kvxls {
class ILSBoxLayout;
}

namespace ZTX {

class CDownLevelLayouts
{
public:
    explicit CDownLevelLayouts(kvx::CProject &project);
    ~CDownLevelLayouts();
    CDownLevelLayouts(const CDownLevelLayouts &) = delete;
    CDownLevelLayouts &operator=(const CDownLevelLayouts &) = delete;

    /// The version-5 layout of the layout `box` shows, converted on first demand; null when
    /// the box shows none or no conversion can be made.
    kvxls::ILSBoxLayout *Version5Of(kvx::CPosition &box);

    /// The layout item flag of `field` in `layout`: bit 0x4000 of the item style of the first
    /// item that shows it; false when no item shows it or its style holds no such member.
    static bool ItemFlagOf(kvxls::ILSBoxLayout &layout, kvx::XChFieldDef &field);

private:
    class CConversions;

    kvxls::ILSBoxLayout *lookUp(kvx::CPosition &box);

    kvx::CProject &m_project;
    std::unique_ptr<CConversions> m_conversions;
    /// The version-5 layout (or null) each box asked about shows, by box.
    std::unordered_map<const kvx::CPosition *, kvxls::ILSBoxLayout *> m_shownBy;
};

} // namespace ZTX
