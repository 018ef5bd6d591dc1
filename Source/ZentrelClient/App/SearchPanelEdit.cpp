#include "ZentrelClient/App/SearchPanelEdit.h"

#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "ZentrelClient/Document/SplitInfo.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/SearchEditTexts.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/EditCopies/XDirectory.h"

#include <algorithm>

namespace kvx {
namespace {

/// The field type of pictures, which a result grid does not show.
constexpr int kPictureFieldType = 5;
/// The type words of a job title and of a person's name.
constexpr int kTitleTypeWord = 0x601;
constexpr int kNameTypeWord = 0x702;
/// The fill type of a plain colour.
constexpr std::int32_t kSolidFill = 1;
/// The rows' colour of the default definition (0xBBGGRR).
constexpr std::uint32_t kWhite = 0xFFFFFF;

/// `look` (read from `column` first) in the default face and size, aligned left, set on the
/// column in the open step.
template <class Prop> bool styleText(CZTModel &model, XObj *column)
{
    XPropAuto<Prop> look(CTextStyle::AllMembers);
    if (CDataUnknown *own = column->AsDataUnknown())
        own->GetProp(&look, false);
    look.SetFaceName(QString::fromLatin1(CSearchPanelEdit::kDefaultFace));
    look.m_font.lfHeight = CSearchPanelEdit::kDefaultHeight;
    look.m_alignment = std::uint8_t((look.m_alignment & ~CTextStyle::alignHorzMask) | CTextStyle::alignLeft);
    look.m_members = CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mAlignment;
    return model.ApplyObject(column, &look, 0, nullptr);
}

/// The field the project's charts are split by where it changes; null without.
XPtr<XObj> splitField(XProject *project)
{
    const XPtr<XChart> chart = FirstChartOf(project);
    XPropAuto<CSplitStyleProp> style(CSplitStyle::AllMembers);
    CSplitInfo info;
    if (!chart || !chart_access::GetSplitStyle(chart->AsDataUnknown(), style) ||
        !CSplitInfo::GetSplitInfo(style, info) || info.m_type != CSplitInfo::stFieldChanges)
        return XPtr<XObj>();
    return info.m_splitField;
}

} // namespace

std::vector<int> CSearchPanelEdit::DefaultFields(XProject *project)
{
    std::vector<int> fields;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    if (!chartProject || !services)
        return fields;
    long identifier = nmIdentifyFields::KeyFieldOf(project);
    long designated = services->Fields().GetThirdDesignatedField(nullptr, nullptr);
    const XPtr<XObj> split = splitField(project);
    XPtr<XIterator> definitions;
    chartProject->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    std::vector<int> leading; // the first fields, pictures left out
    bool lastWasName = false;
    for (XPtr<XObj> each; definitions && definitions->Next(each);) {
        XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
        if (!definition)
            continue;
        const long id = definition->GetId();
        const int typeWord = definition->TypeWord();
        const bool title = typeWord == kTitleTypeWord;
        const bool name = typeWord == kNameTypeWord;
        if (int(leading.size()) < kDefaultColumns && definition->FieldType() != kPictureFieldType)
            leading.push_back(int(id));
        // Titles and names, but of names that follow each other (first, middle and last name)
        // only the first: the next title or other name shows again.
        if (title || (name && !lastWasName)) {
            fields.push_back(int(id));
            lastWasName = name;
            if (identifier == id)
                identifier = -1;
            if (designated == id)
                designated = -1;
        } else if (split && each.Get() == split.Get()) {
            fields.push_back(int(id));
        }
    }
    // A chart whose fields are neither names nor titles shows its first fields.
    const bool byLeading = fields.empty();
    if (byLeading)
        fields = leading;
    // The identifier and the designated field show too, when no name or title showed them (a
    // split field that is the identifier shows twice, as the split and as the identifier).
    const auto shown = [&](long id) {
        return byLeading && std::find(fields.begin(), fields.end(), int(id)) != fields.end();
    };
    if (identifier >= 0 && !shown(identifier))
        fields.push_back(int(identifier));
    if (designated >= 0 && designated != identifier && !shown(designated))
        fields.push_back(int(designated));
    return fields;
}

bool CSearchPanelEdit::EditSearchIndex(XProject *project, XChIndex *index, bool createDefault)
{
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(index));
    CZTModel *model = project ? m_models.ModelOfProject(project) : nullptr;
    if (!model || !element || element->IsDeleted() ||
        element->GetProject() != project || model->GetProject() != project ||
        !CChartEditStep::Editable(*model))
        return false;
    if (!createDefault)
        return ModifyColumns(*model, project, index);
    const std::vector<int> fields = DefaultFields(project);
    if (fields.empty())
        return false;
    CZTTransaction step(model, searchEditString(nmSearchEditText::kDefaultName));
    XVariant name;
    name.SetText(searchEditString(nmSearchEditText::kDefaultName));
    if (!model->ChangeContents(name, static_cast<XObj *>(index), 0, nullptr)) {
        step.Cancel();
        return false;
    }
    int shown = 0;
    for (int field : fields) {
        XPtr<XChIndexItem> item;
        if (!index->AddField(&item, field, nullptr) || !item)
            continue;
        if (!StyleColumn(*model, static_cast<XObj *>(item.Get()))) {
            step.Cancel();
            return false;
        }
        ++shown;
    }
    if (shown == 0 || !StyleRows(*model, static_cast<XObj *>(index))) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End(1));
}

bool CSearchPanelEdit::StyleColumn(CZTModel &model, XObj *column)
{
    return styleText<CTextStyleProp>(model, column) && styleText<CTextStyle2Prop>(model, column);
}

bool CSearchPanelEdit::StyleRows(CZTModel &model, XObj *index)
{
    XPropAuto<CIndexStyleProp> rows(CIndexStyle::AllMembers);
    rows.m_oddRows.SetType(kSolidFill);
    rows.m_oddRows.m_color = kWhite;
    rows.m_evenRows.SetType(kSolidFill);
    rows.m_evenRows.m_color = kWhite;
    rows.m_gridLines = 1;
    return model.ApplyObject(index, &rows, 0, nullptr);
}

bool CSearchPanelEdit::ModifyColumns(CZTModel &model, XProject *project, XChIndex *index)
{
    // The settings are designed on an edit copy of the definition in the directory dialog
    // (fields, their order, labels and formats, grid lines, row colours); OK saves the copy in
    // one step, Cancel or an unchanged copy leaves the project and the steps as they were.
    XPtr<XDirectory> copy = XDirectory::Load(index);
    if (!copy)
        return false;
    CZTTransaction step(&model, searchEditString(nmSearchEditText::kModifySearchStep));
    CDirectoryDlg dialog(project, copy.Get(), CDirectoryDlg::mdSearchResults, nullptr,
                         QString::fromLatin1(CDirectoryDlg::s_lpszProfSection));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted || !copy->IsModified() ||
        copy->Save(project) != XDirectory::ESaveResult::Written) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End(1));
}

} // namespace kvx
