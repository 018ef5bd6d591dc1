#include "Widgora/FieldMapping/FieldAssigner.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldMappingTexts.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"

#include <QtWidgets/QDialog>

#include <algorithm>

#include <cmath>

namespace kvx {

namespace {

constexpr int kText = 1, kName = 2, kMoney = 3, kNumber = 4, kPicture = 5, kDate = 6;
constexpr double kFormulaEpsilon = 1.1920929e-7;

int typeOf(XChFieldDef *field)
{
    return field ? (field->FieldType() & 0xff) : 0;
}

bool isNumeric(int type)
{
    return type == kMoney || type == kNumber;
}

bool isTextual(int type)
{
    return type == kText || type == kName;
}

bool isComputed(XChFieldDef *field)
{
    auto *typed = dynamic_cast<CFieldDef *>(field);
    return typed ? typed->IsFormulaField() : (field && field->GetKind() == 3);
}

QString nameOf(XChFieldDef *field)
{
    auto *typed = dynamic_cast<CFieldDef *>(field);
    return typed ? typed->NameText() : QString();
}

QString unified(QString name)
{
    UnifyString(name);
    return name;
}

} // namespace

CFieldAssigner::CFieldAssigner(XProject *dst, XProject *src, long mode)
{
    Construct(dst, src, mode);
}

CFieldAssigner::CFieldAssigner(const CFieldAssigner &other) = default;
CFieldAssigner &CFieldAssigner::operator=(const CFieldAssigner &other) = default;
CFieldAssigner::~CFieldAssigner() = default;

CFieldAssigner::CFields CFieldAssigner::fieldsOf(XProject *project, bool plainOnly, bool *given)
{
    CFields out;
    *given = false;
    auto *typed = dynamic_cast<XChProject *>(project);
    if (!typed)
        return out;
    XPtr<XIterator> fields;
    typed->GetFieldDefs(&fields);
    if (!fields)
        return out;
    *given = true;
    fields->Reset();
    XPtr<XObj> each;
    while (fields->Next(each)) {
        XChFieldDef *field = each ? each->AsFieldDef() : nullptr;
        if (!field)
            continue;
        if (plainOnly) {
            auto *definition = dynamic_cast<CFieldDef *>(field);
            if (!definition || definition->Owner() != 1)
                continue;
        }
        out.emplace_back(field);
    }
    return out;
}

bool CFieldAssigner::Construct(XProject *dst, XProject *src, long mode)
{
    Clear();
    m_mode = mode;
    m_dst = XPtr<XProject>(dst);
    m_src = XPtr<XProject>(src);
    m_dstFields = fieldsOf(dst, false, &m_dstGiven);
    m_srcFields = fieldsOf(src, mode == amPersons, &m_srcGiven);
    return m_dstGiven && m_srcGiven;
}

void CFieldAssigner::Clear()
{
    m_dst = nullptr;
    m_src = nullptr;
    m_dstFields.clear();
    m_srcFields.clear();
    m_dstGiven = m_srcGiven = false;
    m_map.clear();
    m_mode = 0;
}

int CFieldAssigner::ClearMap()
{
    m_map.clear();
    return 0;
}

long CFieldAssigner::SrcToDst(long srcId) const
{
    const auto found = m_map.find(srcId);
    return found != m_map.end() ? found->second : -1;
}

long CFieldAssigner::DstToSrc(long dstId) const
{
    for (const auto &[src, dst] : m_map)
        if (dst == dstId)
            return src;
    return -1;
}

XChFieldDef *CFieldAssigner::findIn(const CFields &fields, long id)
{
    if (id < 0)
        return nullptr;
    for (const XPtr<XChFieldDef> &field : fields)
        if (field->GetId() == id)
            return field.Get();
    return nullptr;
}

XChFieldDef *CFieldAssigner::GetSrcFld(long id) const
{
    return findIn(m_srcFields, id);
}

XChFieldDef *CFieldAssigner::GetDstFld(long id) const
{
    return findIn(m_dstFields, id);
}

XChFieldDef *CFieldAssigner::ToDst(XChFieldDef *src) const
{
    return src ? GetDstFld(SrcToDst(src->GetId())) : nullptr;
}

XChFieldDef *CFieldAssigner::ToSrc(XChFieldDef *dst) const
{
    return dst ? GetSrcFld(DstToSrc(dst->GetId())) : nullptr;
}

bool CFieldAssigner::IsSrcAssigned(XChFieldDef *src) const
{
    return src && m_map.contains(src->GetId());
}

bool CFieldAssigner::IsDstAssigned(XChFieldDef *dst) const
{
    return dst && DstToSrc(dst->GetId()) != -1;
}

bool CFieldAssigner::IsDstExcluded(XChFieldDef *dst) const
{
    return m_mode == amContents && isComputed(dst);
}

bool CFieldAssigner::FieldTypesAreEqual(XChFieldDef *a, XChFieldDef *b)
{
    const int ta = typeOf(a), tb = typeOf(b);
    return ta == tb || (isTextual(ta) && isTextual(tb)) || (isNumeric(ta) && isNumeric(tb));
}

bool CFieldAssigner::formulasMatch(XChFieldDef *dst, XChFieldDef *src) const
{
    auto *dstDef = dynamic_cast<CFieldDef *>(dst);
    auto *srcDef = dynamic_cast<CFieldDef *>(src);
    if (!dstDef || !srcDef)
        return false;
    CFormula6 dstFormula(CFormula6::AllMembers), srcFormula(CFormula6::AllMembers);
    const bool dstHas = dstDef->GetFormula(dstFormula);
    const bool srcHas = srcDef->GetFormula(srcFormula);
    if (dstHas != srcHas)
        return false;
    if (!dstHas)
        return true;
    // The function with its scope, the qualifier and the range.
    if (dstFormula.m_function != srcFormula.m_function || dstFormula.m_scope != srcFormula.m_scope)
        return false;
    if ((dstFormula.m_extraSelector != 0) != (srcFormula.m_extraSelector != 0) ||
        (dstFormula.m_extraSelector != 0 &&
         (dstFormula.m_extraSelector != srcFormula.m_extraSelector ||
          dstFormula.m_extraValue != srcFormula.m_extraValue)))
        return false;
    if (std::fabs(dstFormula.m_lower - srcFormula.m_lower) > kFormulaEpsilon ||
        std::fabs(dstFormula.m_upper - srcFormula.m_upper) > kFormulaEpsilon)
        return false;
    // The fields both formulas read are the same, through the pairs made so far (each field
    // answers them as its project resolves its formula's arguments and expression).
    std::vector<XChFieldDef *> dstRead, srcRead;
    dst->GetBasicFieldDefs(dstRead, true, true, false);
    src->GetBasicFieldDefs(srcRead, true, true, false);
    const std::set<XChFieldDef *> dstBasic(dstRead.begin(), dstRead.end());
    const std::set<XChFieldDef *> srcBasic(srcRead.begin(), srcRead.end());
    if (dstBasic.size() != srcBasic.size())
        return false;
    for (XChFieldDef *basic : srcBasic) {
        XChFieldDef *partner = ToDst(basic);
        if (!partner || !dstBasic.contains(partner))
            return false;
    }
    return true;
}

bool CFieldAssigner::CanAssign(XChFieldDef *dst, XChFieldDef *src, bool compareNames,
                               eCanAssignComparision cmp) const
{
    if (!dst || !src)
        return false;
    const int dstType = typeOf(dst), srcType = typeOf(src);
    if (!compareNames) {
        switch (m_mode) {
        case amContents:
        case amChartData:
        case amTemplate:
            if (dstType == kDate)
                return srcType == kDate;
            if (dstType == kPicture)
                return srcType == kPicture;
            if (isNumeric(dstType))
                return isNumeric(srcType);
            return srcType != kPicture;
        case amFormats:
            return (dstType == kPicture) == (srcType == kPicture);
        default:
            return false;
        }
    }
    if (!FieldTypesAreEqual(dst, src)) {
        if (cmp == cacExact || !isTextual(srcType))
            return false;
    }
    if (cmp == cacExact && nameOf(dst) != nameOf(src))
        return false;
    if (cmp == cacUnified && unified(nameOf(dst)) != unified(nameOf(src)))
        return false;
    if (isComputed(dst) && !formulasMatch(dst, src))
        return false;
    return true;
}

std::vector<XChFieldDef *> CFieldAssigner::DstFields() const
{
    std::vector<XChFieldDef *> out;
    for (const XPtr<XChFieldDef> &field : m_dstFields)
        out.push_back(field.Get());
    return out;
}

std::vector<XChFieldDef *> CFieldAssigner::SrcFields() const
{
    std::vector<XChFieldDef *> out;
    for (const XPtr<XChFieldDef> &field : m_srcFields)
        out.push_back(field.Get());
    return out;
}

void CFieldAssigner::NoteDstField(XChFieldDef *field)
{
    if (field && !findIn(m_dstFields, field->GetId()))
        m_dstFields.emplace_back(field);
}

void CFieldAssigner::SetAssign(XChFieldDef *dst, XChFieldDef *src)
{
    if (src) {
        m_map[src->GetId()] = dst ? dst->GetId() : -1;
        return;
    }
    if (!dst)
        return;
    for (auto entry = m_map.begin(); entry != m_map.end(); ++entry) {
        if (entry->second == dst->GetId()) {
            m_map.erase(entry);
            return;
        }
    }
}

int CFieldAssigner::rolePass(int pass, std::set<QString> &excluded, bool &attempted)
{
    nmIdentifyFields::CRoleMap roles;
    GetIdentifyFieldMap(m_dst.Get(), roles, nullptr, -1);
    int made = 0;
    for (const XPtr<XChFieldDef> &src : m_srcFields) {
        if (IsSrcAssigned(src.Get()))
            continue;
        const QString name = nameOf(src.Get());
        const IdentifyField role = GetIdentifyFieldID(name, pass);
        const auto found = role ? roles.find(role) : roles.end();
        if (found == roles.end())
            continue;
        if (found->second == nmIdentifyFields::kUnmapped) {
            excluded.insert(name);
            continue;
        }
        XChFieldDef *dst = GetDstFld(found->second);
        if (!dst || IsDstAssigned(dst) || IsDstExcluded(dst))
            continue;
        attempted = true;
        if (CanAssign(dst, src.Get(), true, cacNone)) {
            SetAssign(dst, src.Get());
            ++made;
        }
    }
    return made;
}

int CFieldAssigner::namePass(eCanAssignComparision cmp, const std::set<QString> &excluded)
{
    // Only fields of the same (unified) name can pair: the unassigned sources by name, each
    // name's in the source project's order.
    auto keyOf = [cmp](XChFieldDef *field) {
        return cmp == cacUnified ? unified(nameOf(field)) : nameOf(field);
    };
    std::multimap<QString, XChFieldDef *> sources;
    for (const XPtr<XChFieldDef> &src : m_srcFields) {
        if (IsSrcAssigned(src.Get()))
            continue;
        const QString name = nameOf(src.Get());
        if (!excluded.contains(name))
            sources.emplace(cmp == cacUnified ? unified(name) : name, src.Get());
    }
    std::set<long> taken;
    for (const auto &[src, dst] : m_map)
        taken.insert(dst);
    int made = 0;
    for (const bool computed : {false, true}) {
        for (const XPtr<XChFieldDef> &dst : m_dstFields) {
            if (isComputed(dst.Get()) != computed || taken.contains(dst->GetId()) ||
                IsDstExcluded(dst.Get()))
                continue;
            const auto [from, to] = sources.equal_range(keyOf(dst.Get()));
            for (auto candidate = from; candidate != to; ++candidate) {
                if (!CanAssign(dst.Get(), candidate->second, true, cmp))
                    continue;
                SetAssign(dst.Get(), candidate->second);
                taken.insert(dst->GetId());
                sources.erase(candidate);
                ++made;
                break;
            }
        }
    }
    return made;
}

int CFieldAssigner::Assign(QWidget *parent, XChart *chart, int elementFlags, bool byName,
                           long flags)
{
    if (!m_dstGiven || !m_srcGiven)
        return ClearMap();
    int count = GetAssignedCount();
    std::set<QString> excluded;
    bool roleAttempted = false;
    if (flags & afMatch)
        for (const int pass : {0, 1})
            count += rolePass(pass, excluded, roleAttempted);
    count += namePass(cacExact, excluded);
    if (flags & afMatch)
        count += namePass(cacUnified, excluded);
    if (!parent)
        return count;
    count = GetAssignedCount();
    const bool unpaired = std::any_of(m_srcFields.begin(), m_srcFields.end(),
                                      [this](const XPtr<XChFieldDef> &src) {
                                          return !IsSrcAssigned(src.Get());
                                      });
    if ((flags & afShowDialog) && unpaired) {
        CMapFieldDlg dialog(this, parent, chart, unsigned(elementFlags), byName);
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return -1;
        return GetAssignedCount();
    }
    if (count == 0) {
        namespace text = nmFieldMappingText;
        const std::uint32_t number =
            roleAttempted ? text::kIncompatibleTypes : text::kMapOneField;
        zt::platform::numberedMessage(number, parent, text::fieldAssignString(number),
                                      text::fieldAssignString(text::kCaption),
                                      zt::platform::MB_OK, zt::platform::MB_ICONERROR);
    }
    return count;
}

} // namespace kvx
