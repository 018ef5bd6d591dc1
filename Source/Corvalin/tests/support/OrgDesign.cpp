#include "OrgDesign.h"

#include "Corvalin/Boundary/NewProjectContent.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"

#include <cstdint>
#include <vector>

namespace kvx::test {

namespace org_design {

XChart *chartOf(CDataUnknown *chart)
{
    return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart));
}

/// The design item of `kind` in the whole-box list of `chart`'s design for `level`; null when
/// the chart makes no such design.
XPtr<CDesignItem> wholeBoxItem(XChart *chart, int level, EXProperty kind)
{
    XPtr<XChBoxDesign> design;
    CBoxDesign *own = chart && chart->GetBoxDesign(level, &design) && design
                          ? CBoxDesign::Of(design.Get())
                          : nullptr;
    XPtr<CDesignList> list = own ? own->EnsureList(CDesignList::defaultListId) : nullptr;
    return list ? list->EnsureItem(kind) : nullptr;
}

/// The design item of `kind` in the list of field `fieldId` of `chart`'s design for `level`.
XPtr<CDesignItem> fieldItem(XChart *chart, int level, int fieldId, EXProperty kind)
{
    XPtr<XChBoxDesign> design;
    CBoxDesign *own = chart && chart->GetBoxDesign(level, &design) && design
                          ? CBoxDesign::Of(design.Get())
                          : nullptr;
    XPtr<CDesignList> list = own ? own->EnsureList(fieldId) : nullptr;
    return list ? list->EnsureItem(kind) : nullptr;
}

/// The box layout a design item or a box holds.
bool layoutStyleOf(CDataUnknown *holder, CL6PosStyleProp &style)
{
    return holder && holder->GetProp(&style, false) &&
           (style.m_members & CL6PosStyle::mBoxLayout) && style.m_boxLayout;
}

bool execute(CProject &project, XObj *target, XProperty &property)
{
    return IsResultSuccess(project.ExecuteCommand(XCommand(target, &property)));
}

class COrgDesignBacking final : public XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return true; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *, long &, int &, int &, XObj *) const override { return 0; }
    bool GetTemplatesPath(int, QString &) const override { return false; }
};

class COrgDesignHost final : public XChartApp
{
public:
    XLocaleInfo *getLocaleInfo() override { return nullptr; }
    XRichText *getRichText() override { return nullptr; }
    XBacking *getBacking() override { return &m_backing; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }

private:
    COrgDesignBacking m_backing;
};

/// The title field of `level` wraps onto COrgDesign::titleLines lines.
bool giveTitleWrap(CProject &project, XChart *chart, int level, CFieldDef &title)
{
    XPtr<CDesignItem> look = fieldItem(chart, level, int(title.CDataTNamed::GetId()), xpTextStyle);
    // The whole look: a shared format is never made from a part of one.
    XPropAuto<CTextStyleProp> wrap(CTextStyle::AllMembers);
    if (!look || !look->GetProp(&wrap, false))
        return false;
    wrap.SetMembers(CTextStyle::AllMembers);
    wrap.m_wordWrap = static_cast<std::uint8_t>(COrgDesign::titleLines);
    return execute(project, static_cast<XObject *>(look.Get()), wrap);
}

/// Little-endian words into a byte buffer.
void putWord(std::vector<unsigned char> &out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(value >> (8 * k));
}

} // namespace org_design

bool COrgDesign::MakePortrait(CProject &project, int number, XPtr<kvxpu::IPUPicture> *out)
{
    // A packed bitmap: its 40-byte header, then 24-bit rows from the bottom up, each padded to
    // four bytes.
    constexpr int width = portraitWidth, height = portraitHeight;
    constexpr std::size_t header = 40;
    constexpr std::size_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bitmap(header + stride * height, 0);
    org_design::putWord(bitmap, 0, header, 4);
    org_design::putWord(bitmap, 4, width, 4);
    org_design::putWord(bitmap, 8, height, 4);
    org_design::putWord(bitmap, 12, 1, 2);
    org_design::putWord(bitmap, 14, 24, 2);
    org_design::putWord(bitmap, 20, static_cast<std::uint32_t>(stride * height), 4);
    const unsigned char ground[3] = {static_cast<unsigned char>(150 + number * 37 % 100),
                                     static_cast<unsigned char>(170 + number * 53 % 80),
                                     static_cast<unsigned char>(140 + number * 71 % 110)};
    for (int y = 0; y < height; ++y) {
        const int top = height - 1 - y; // the row from the top
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2;
            const int dy = top - 10;
            const bool head = dx * dx + dy * dy <= 36;
            const bool shoulders = top >= 19 && dx * dx * 4 <= (top - 15) * (top - 15) * 9;
            unsigned char *pixel = bitmap.data() + header + stride * y + 3 * x;
            for (int c = 0; c < 3; ++c)
                pixel[c] = head || shoulders ? static_cast<unsigned char>(60 + 20 * c) : ground[c];
        }
    }
    return project.Pictures().GetPictureForBitmap(out, static_cast<std::uint32_t>(bitmap.size()),
                                                  bitmap.data(), QString()) &&
           out && *out;
}

XChartApp &COrgDesign::Host()
{
    static org_design::COrgDesignHost host;
    return host;
}

bool COrgDesign::GiveNewChartContent(CProject &project)
{
    const auto hasScenario = [&project] {
        XPtr<XIterator> scenarios;
        project.GetScenarios(&scenarios);
        XPtr<XObj> first;
        return scenarios && scenarios->Next(first) && first;
    };
    if (hasScenario())
        return true;
    if (!project.GetHolder())
        return false;
    const int built = CNewProjectContent(project, project.GetHolder(), nullptr, -1).Build();
    return IsResultSuccess(built) && hasScenario();
}

std::vector<CFieldDef *> COrgDesign::ShownFields(CDataUnknown *chart)
{
    std::vector<CFieldDef *> shown;
    XPtr<CDesignItem> item = org_design::wholeBoxItem(org_design::chartOf(chart), -1, xpL6PosStyle);
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    CL6Root *root = item && org_design::layoutStyleOf(item.Get(), style)
                        ? CL6Root::Of(style.m_boxLayout.Get())
                        : nullptr;
    XProject *project = root ? root->GetProject() : nullptr;
    if (!project)
        return shown;
    for (const auto &[key, cell] : root->Cells()) {
        for (int at = 0; at < cell->GetItemCount(); ++at) {
            XPtr<kvxl6::ILSItem> entry;
            XChFieldDef *def = nullptr;
            if (!cell->GetItem(at, &entry) || !entry ||
                !project->GetFieldDef(entry->GetFieldDef(nullptr), &def) || !def)
                continue;
            XPtr<XChFieldDef> held;
            held.Attach(def);
            if (CFieldDef *own = CFieldDef::Of(static_cast<XObj *>(def)))
                shown.push_back(own);
        }
    }
    return shown;
}

bool COrgDesign::Prepare(CProject &project, CDataUnknown *chart, CFieldDef *title,
                         CFieldDef *department, CDataUnknown *first)
{
    XChart *typed = org_design::chartOf(chart);
    XChart *model = first && first != chart ? org_design::chartOf(first) : nullptr;
    // Every level's design, each made from the one above it, before any is changed: the level
    // that differs hands its look on to none.
    if (!typed || !typed->GetBoxDesign(deepestLevel, nullptr) || !title || !department)
        return false;
    for (int level = -1; level <= deepestLevel; ++level) {
        XPtr<CDesignItem> item = org_design::wholeBoxItem(typed, level, xpL6PosStyle);
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        if (model) {
            XPtr<CDesignItem> taken = org_design::wholeBoxItem(model, level, xpL6PosStyle);
            if (!item || !taken || !org_design::layoutStyleOf(taken.Get(), style))
                return false;
            style.SetMembers(CL6PosStyle::mBoxLayout);
            if (!org_design::execute(project, static_cast<XObject *>(item.Get()), style))
                return false;
        } else if (!item || !org_design::layoutStyleOf(item.Get(), style)) {
            return false; // the new chart's design holds no layout: a project of no host
        }
        if (!org_design::giveTitleWrap(project, typed, level, *title))
            return false;
        if (model)
            continue;
        int placed = -1;
        const int changed = UpdatePositionLayouts(style, static_cast<XObject *>(department), true,
                                                  &placed, nullptr);
        if (!(changed & CL6PosStyle::mBoxLayout) || placed == -1)
            return false;
        style.SetMembers(changed);
        if (!org_design::execute(project, static_cast<XObject *>(item.Get()), style))
            return false;
    }
    XPtr<CDesignItem> look = org_design::wholeBoxItem(typed, distinctLevel, xpBoxStyle);
    if (!look)
        return false;
    XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground | CBoxStyle::mBorderStyle |
                                 CBoxStyle::mBorderColor);
    box.m_background.SetType(bkSimple);
    box.m_background.m_color = distinctFill;
    box.m_borderStyle = brDouble;
    box.m_borderColor = distinctBorder;
    return org_design::execute(project, static_cast<XObject *>(look.Get()), box);
}

bool COrgDesign::GivePictureLayout(CProject &project, CPosition &box, CFieldDef *picture)
{
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!picture || !org_design::layoutStyleOf(box.AsDataUnknown(), style))
        return false;
    kvxl6::ILSBoxLayout *copy = nullptr;
    if (!style.m_boxLayout->CloneSimple(&copy) || !copy)
        return false;
    XPtr<kvxl6::ILSBoxLayout> layout;
    layout.Attach(copy);
    CL6Root *root = CL6Root::Of(static_cast<XObj *>(copy));
    XPtr<kvxl6::ILSItem> entry;
    XPtr<kvxl6::ILSItem> placed;
    CL6Cell *cell = root && root->InsertColumn(0) ? root->CellAt(0, 0) : nullptr;
    if (!cell || !root->GetItemByKey(int(picture->CDataTNamed::GetId()), &entry) || !entry ||
        !cell->InsertItem(0, entry.Get(), &placed) || !placed)
        return false;
    XPropAuto<CL6PosStyleProp> own(CL6PosStyle::mBoxLayout);
    own.m_boxLayout = layout;
    return org_design::execute(project, static_cast<XChPosition *>(&box), own);
}

bool COrgDesign::GiveHotSpotLabel(CProject &project, CPosition &box, XObj *profile,
                                  const QString &text)
{
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!profile || !org_design::layoutStyleOf(box.AsDataUnknown(), style))
        return false;
    kvxl6::ILSBoxLayout *copy = nullptr;
    if (!style.m_boxLayout->CloneSimple(&copy) || !copy)
        return false;
    XPtr<kvxl6::ILSBoxLayout> layout;
    layout.Attach(copy);
    CL6Root *root = CL6Root::Of(static_cast<XObj *>(copy));
    XPtr<kvxl6::ILSItem> entry;
    XPtr<kvxl6::ILSItem> placed;
    CL6Cell *cell = root && root->InsertColumn(0) ? root->CellAt(0, 0) : nullptr;
    if (!cell || !root->GetItemByKey(CL6Root::labelKey, &entry) || !entry ||
        !cell->InsertItem(0, entry.Get(), &placed) || !placed)
        return false;
    CL6Item *label = CL6Item::Of(placed.Get());
    if (!label)
        return false;
    label->SetLabelText(text);
    XPropAuto<CL6ItemStyleProp> hotSpot(CL6ItemStyle::mHotSpot);
    hotSpot.m_hotSpot = XPtr<XObj>(profile);
    label->SetProp(&hotSpot);
    XPropAuto<CL6PosStyleProp> own(CL6PosStyle::mBoxLayout);
    own.m_boxLayout = layout;
    return org_design::execute(project, static_cast<XChPosition *>(&box), own);
}

bool COrgDesign::GiveFixedSize(CProject &project, CPosition &box)
{
    XPropAuto<CPosLayoutProp> size(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                   CPosLayout::mBoxSize);
    if (!box.AsDataUnknown()->GetProp(&size, false))
        return false;
    size.SetMembers(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight | CPosLayout::mBoxSize);
    size.m_options &= ~(poAutoWidth | poAutoHeight);
    size.m_boxSize = CDSize{fixedWidth, fixedHeight};
    size.m_maxWidth = fixedWidth;
    return org_design::execute(project, static_cast<XChPosition *>(&box), size);
}

} // namespace kvx::test
