#include "Corvalin/BoxLayouts/L5Layout.h"

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Field.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5Label.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L5Separator.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <memory>

namespace kvx {

using namespace l5records;

class CBoxLayout::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciBoxLayout5, sizeof(CBoxLayout), "CBoxLayout")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CBoxLayout> made = CBoxLayout::Make(holder, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CBoxLayout::Creator g_l5LayoutCreator;
const int g_l5LayoutKinds[] = {xpLSBoxLayoutStyle};
/// The body cells most layouts hold (up to 4 x 2).
constexpr std::size_t g_l5UsualBodyCells = 8;

} // namespace

CBoxLayout::CBoxLayout(CDataUnknown *holder, int id)
    : CDataCached(holder, id)
{}

CBoxLayout::~CBoxLayout()
{
    if (m_elementBlock)
        m_elementBlock->Drop();
}

void *CBoxLayout::CarveElement(std::size_t size) noexcept
{
    // Small blocks, so that they lie in the engine heap's chunks as the elements one by one
    // would, a few elements a block.
    return CL6ObjectBlock::AllocateChained(size, m_elementBlock,
                                           CL6ObjectBlock::SmallBlockBytes());
}

XPtr<CBoxLayout> CBoxLayout::Make(CDataUnknown *holder, int id)
{
    XPtr<CBoxLayout> made(new CBoxLayout(holder, id));
    if (!made)
        return {};
    if (CBoxLayout *shared = SharedDefaults(*made)) {
        // The project's default layout resolved the design's start once for all of them.
        const ElementDefaults &defaults = shared->Defaults();
        made->m_margins = defaults.margins;
        made->m_settingA = defaults.settingA;
        made->m_settingB = defaults.settingB;
        made->m_settingC = defaults.settingC;
    } else {
        XPropAuto<CLSBoxLayoutStyleProp> defaults(CLSBoxLayoutStyle::AllMembers);
        l6services::FillDefaults(made.Get(), defaults);
        made->m_margins = defaults.m_margins;
        made->m_settingA = defaults.m_setting1 & 1;
        made->m_settingB = defaults.m_setting2 & 1;
        made->m_settingC = defaults.m_setting3 & 1;
    }
    made->m_rowCount = 1;
    made->m_columnCount = 1;
    // Room for the body of a usual layout at once: a read grows the grid by its row count,
    // then by its column count, each a new block of the vector otherwise.
    made->m_cells.reserve(g_l5UsualBodyCells);
    made->m_cells.resize(1);
    for (int column = 0; column < 2; ++column) {
        made->newCell(headerRow, column);
        made->newCell(footerRow, column);
    }
    made->newCell(0, 0);
    return made;
}

int CBoxLayout::GetClassId()
{
    return ciBoxLayout5;
}

CRowsCell *CBoxLayout::CellAt(int row, int column) const
{
    if (row == headerRow || row == footerRow) {
        if (column < 0 || column > 1)
            return nullptr;
        const auto &band = row == headerRow ? m_header : m_footer;
        return CRowsCell::Of(band[static_cast<std::size_t>(column)].Get());
    }
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(row) * m_columnCount + column;
    return index < m_cells.size() ? CRowsCell::Of(m_cells[index].Get()) : nullptr;
}

CGridLine *CBoxLayout::HorzLine(int n) const
{
    return n >= 0 && n < HorzLineCount() ? CGridLine::Of(m_horzLines[static_cast<std::size_t>(n)].Get())
                                         : nullptr;
}

CGridLine *CBoxLayout::VertLine(int n) const
{
    return n >= 0 && n < VertLineCount() ? CGridLine::Of(m_vertLines[static_cast<std::size_t>(n)].Get())
                                         : nullptr;
}

// ---- element defaults ----

const CBoxLayout::ElementDefaults &CBoxLayout::Defaults()
{
    // What a layout answers once its defaults are gone (it is finalised).
    static const ElementDefaults none;
    if (m_defaultsMade)
        return m_defaults ? *m_defaults : none;
    m_defaultsMade = true;
    if (CBoxLayout *shared = SharedDefaults(*this)) {
        shared->Defaults();
        m_defaults = shared->m_defaults;
        return m_defaults ? *m_defaults : none;
    }
    auto owned = std::make_shared<ElementDefaults>();
    ElementDefaults &made = *owned;
    m_defaults = owned;
    XPropAuto<CLSBoxLayoutStyleProp> layout(CLSBoxLayoutStyle::AllMembers);
    l6services::FillDefaults(this, layout);
    made.margins = layout.m_margins;
    made.settingA = layout.m_setting1 & 1;
    made.settingB = layout.m_setting2 & 1;
    made.settingC = layout.m_setting3 & 1;
    XPropAuto<CLSItemStyleProp> item(CLSItemStyle::AllMembers);
    l6services::FillDefaults(this, item);
    made.itemFlags = item.m_options & itemFlagsMask;
    made.itemSize = item.m_size;
    if (item.m_data.GetKind() == xvInt) {
        made.hasPictureNumber = true;
        made.pictureNumber = item.m_data.GetInt();
    } else if (XObj *picture = item.m_data.GetObject()) {
        CDataUnknown *record = picture->AsDataUnknown();
        if (record && record->GetClassId() == fciPictureUrl)
            CachedIdOf(static_cast<XObject *>(record), fciPictureUrl, &made.pictureRecord);
    }
    // A line record keeps the members 0x01 to 0x08, as CL5Element::LineRecord makes them.
    const auto lineOf = [this](const CLineStyle &style) {
        XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mDirection |
                                       CLineStyle::mColor | CLineStyle::mWidth);
        line.CopyMemberValues(style, line.m_members);
        XPtr<CDataUnknown> record;
        CachedIdOf(&line, fciLineFmt, &record);
        return record;
    };
    XPropAuto<CLSHorzLineProp> first(CLineStyle::AllMembers);
    l6services::FillDefaults(this, first);
    made.firstLine = lineOf(first);
    XPropAuto<CLSVertLineProp> second(CLineStyle::AllMembers);
    l6services::FillDefaults(this, second);
    made.secondLine = lineOf(second);
    XPropAuto<CLSHorzLineProp> separator(CLineStyle::AllMembers);
    l6services::FillDefaults(this, separator);
    separator.m_pattern = 0x12000;
    separator.m_color = 0xFF000000u;
    made.separatorLine = lineOf(separator);
    XPropAuto<CLineStyleProp> grid(CLineStyle::AllMembers);
    l6services::FillDefaults(this, grid);
    grid.m_pattern = 5;
    grid.m_color = 0xFF000000u;
    grid.m_direction = 3;
    made.horzLine = lineOf(grid);
    grid.m_direction = 5;
    made.vertLine = lineOf(grid);
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    l6services::FillDefaults(this, shadow);
    CachedIdOf(&shadow, fciShadow, &made.shadow);
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    l6services::FillDefaults(this, text);
    CachedIdOf(&text, fciLogFont, &made.font);
    CachedIdOf(&text, fciTextFmt, &made.textFormat);
    return made;
}

CBoxLayout *CBoxLayout::SharedDefaults(CBoxLayout &layout)
{
    CDataHolder *factory = layout.GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    CBoxLayout *shared = cache ? Of(cache->DefaultOf(ciBoxLayout5)) : nullptr;
    return shared && shared != &layout && shared->GetFactory() == factory ? shared : nullptr;
}

// ---- faces ----

bool CBoxLayout::GetStyle(CLSBoxLayoutStyle &style)
{
    XPropAuto<CLSBoxLayoutStyleProp> property(style.m_members);
    if (!GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

bool CBoxLayout::GetVertLine(int n, kvxls::ILSLine **out)
{
    XPtr<XObj> found;
    FindChild(ciGridLine, kvxls::Key5(0, n + 1), &found);
    return CL5Element::HandOut(found ? found->AsDataUnknown() : nullptr, out);
}

bool CBoxLayout::GetHorzLine(int n, kvxls::ILSLine **out)
{
    XPtr<XObj> found;
    FindChild(ciGridLine, kvxls::Key5(n + 1, 0), &found);
    return CL5Element::HandOut(found ? found->AsDataUnknown() : nullptr, out);
}

bool CBoxLayout::GetCell(int row, int column, kvxls::ILSCell **out)
{
    XPtr<XObj> found;
    FindChild(ciRowsCell, kvxls::Key5(row, column), &found);
    return CL5Element::HandOut(found ? found->AsDataUnknown() : nullptr, out);
}

bool CBoxLayout::CreateLabel(kvxls::ILSLabel **out, const char16_t *text)
{
    XPtr<CItemLabel> label = CItemLabel::Make(this, templateKey);
    if (label)
        label->SetText(text ? std::u16string(text) : std::u16string());
    return CL5Element::HandOut(label.Get(), out);
}

bool CBoxLayout::CreateField(kvxls::ILSField **out, XChFieldDef *def)
{
    XPtr<CItemField> field = CItemField::Make(this, templateKey);
    if (field)
        field->SetDef(def);
    return CL5Element::HandOut(field.Get(), out);
}

bool CBoxLayout::CreateSeparator(kvxls::ILSHSeparator **out)
{
    XPtr<CSeparator> separator = CSeparator::Make(this, templateKey);
    return CL5Element::HandOut(separator.Get(), out);
}

bool CBoxLayout::GetFieldDefs(XIterator **out)
{
    if (!out)
        return false;
    XPtr<XIterator> made(new CListIterator<XPtr<XObj>, std::vector<XPtr<XObj>>>(
        static_cast<kvxls::ILSBoxLayout *>(this), m_fieldDefs));
    *out = made.Detach();
    return *out != nullptr;
}

void CBoxLayout::Clone(kvxls::ILSBoxLayout **out)
{
    CDataHolder *factory = GetFactory();
    XPtr<CDataUnknown> made;
    if (factory)
        CDataHolder::CreateByClass(GetHolder(), ciBoxLayout5,
                                   std::max(factory->NextId(ciBoxLayout5), 1), &made);
    CBoxLayout *copy = Of(made.Get());
    if (copy)
        copy->CopyFrom(static_cast<kvxls::ILSBoxLayout *>(this));
    CL5Element::HandOut(copy, out);
}

// ---- properties and value ----

int CBoxLayout::GetPropIds(const int **ids)
{
    *ids = g_l5LayoutKinds;
    return 1;
}

bool CBoxLayout::GetProp(XProperty *property, bool /*mode*/)
{
    auto *style = property && property->GetPropId() == xpLSBoxLayoutStyle
                      ? dynamic_cast<CLSBoxLayoutStyle *>(property)
                      : nullptr;
    if (!style) {
        if (property)
            property->SetMembers(0);
        return false;
    }
    readStyle(*style);
    property->SetApplicableMembers(m_sealed ? 0 : CLSBoxLayoutStyle::AllMembers);
    return true;
}

void CBoxLayout::SetProp(XProperty *property)
{
    auto *style = property && property->GetPropId() == xpLSBoxLayoutStyle
                      ? dynamic_cast<CLSBoxLayoutStyle *>(property)
                      : nullptr;
    if (style && !m_sealed)
        applyStyle(*style);
}

bool CBoxLayout::GetValue(XVariant &out)
{
    XObj *held = out.GetKind() == xvObject ? out.GetObject() : nullptr;
    XProperty *property = held ? held->AsProperty() : nullptr;
    auto *pos = property && property->GetPropId() == xpL5PosStyle
                    ? dynamic_cast<CL5PosStyle *>(property)
                    : nullptr;
    if (!pos)
        return false;
    if (pos->m_members == 0 || (pos->m_members & CL5PosStyle::mLayout))
        pos->m_layout = XPtr<XObj>(static_cast<kvxls::ILSBoxLayout *>(this));
    pos->m_members &= CL5PosStyle::mLayout;
    return true;
}

void CBoxLayout::SetValue(const XVariant &value)
{
    XObj *held = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    XProperty *property = held ? held->AsProperty() : nullptr;
    auto *pos = property && property->GetPropId() == xpL5PosStyle
                    ? dynamic_cast<CL5PosStyle *>(property)
                    : nullptr;
    if (pos && pos->m_layout)
        CopyFrom(pos->m_layout.Get());
}

// ---- life cycle ----

bool CBoxLayout::Attach()
{
    Seal();
    return CDataCached::Attach();
}

void CBoxLayout::Detach()
{
    m_sealed = false;
    m_fieldDefs.clear();
    CDataCached::Detach();
}

XPtr<CDataUnknown> *CBoxLayout::placeOf(int key, int classId)
{
    const int row = kvxls::RowOfKey5(key);
    const int column = kvxls::ColumnOfKey5(key);
    if (classId == ciRowsCell) {
        if (row == headerRow || row == footerRow) {
            if (column < 0 || column > 1)
                return nullptr;
            return std::addressof((row == headerRow ? m_header : m_footer)[static_cast<std::size_t>(column)]);
        }
        if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
            return nullptr;
        const std::size_t index = static_cast<std::size_t>(row) * m_columnCount + column;
        return index < m_cells.size() ? std::addressof(m_cells[index]) : nullptr;
    }
    if (classId == ciGridLine) {
        if (column == 0 && row > 0 && row <= HorzLineCount())
            return std::addressof(m_horzLines[static_cast<std::size_t>(row - 1)]);
        if (row == 0 && column > 0 && column <= VertLineCount())
            return std::addressof(m_vertLines[static_cast<std::size_t>(column - 1)]);
    }
    return nullptr;
}

bool CBoxLayout::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int classId = child->GetClassId();
    if (classId == ciRowsCell || classId == ciGridLine) {
        XPtr<CDataUnknown> *place = placeOf(child->GetId(), classId);
        if (!place)
            return false;
        *place = XPtr<CDataUnknown>(child);
        return true;
    }
    // The free-standing templates have no place.
    return classId == ciSeparator || classId == ciItemLabel || classId == ciItemField;
}

void CBoxLayout::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> keep(child);
    XPtr<CDataUnknown> *place = placeOf(child->GetId(), child->GetClassId());
    if (!place || place->Get() != child)
        return;
    place->Release();
    CDataUnknown::Delete(child);
}

bool CBoxLayout::FindChild(int classId, int id, XPtr<XObj> *out)
{
    if (out)
        out->Release();
    XPtr<CDataUnknown> *place =
        classId == ciRowsCell || classId == ciGridLine ? placeOf(id, classId) : nullptr;
    CDataUnknown *found = place ? place->Get() : nullptr;
    if (found && out)
        *out = XPtr<XObj>(static_cast<XObject *>(found));
    return found != nullptr;
}

void CBoxLayout::deleteChild(XPtr<CDataUnknown> &place)
{
    XPtr<CDataUnknown> child = place;
    if (!child)
        return;
    CDataUnknown::Delete(child.Get());
    place.Release();
}

void CBoxLayout::deleteChildren()
{
    for (auto *band : {&m_header, &m_footer}) {
        for (XPtr<CDataUnknown> &cell : *band)
            deleteChild(cell);
    }
    for (std::size_t i = m_cells.size(); i-- > 0;)
        deleteChild(m_cells[i]);
    for (std::size_t i = m_horzLines.size(); i-- > 0;)
        deleteChild(m_horzLines[i]);
    for (std::size_t i = m_vertLines.size(); i-- > 0;)
        deleteChild(m_vertLines[i]);
    m_cells.clear();
    m_horzLines.clear();
    m_vertLines.clear();
}

void CBoxLayout::Finalize()
{
    XPtr<CDataUnknown> self(this);
    m_sealed = false;
    deleteChildren();
    m_fieldDefs.clear();
    m_defaults.reset();
    CDataCached::Finalize();
}

void CBoxLayout::GetDisplayName(XVariant &out)
{
    out.SetText(u"--CBoxLayout--");
}

} // namespace kvx
