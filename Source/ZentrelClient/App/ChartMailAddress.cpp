#include "ZentrelClient/App/ChartMailAddress.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/GroupView.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Mail/AddressEditCtrl.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/App/MailAddrBit.h"

namespace kvx {
namespace {

/// The kind of field whose values are e-mail addresses.
constexpr int kMailFieldKind = 13;

bool validKind(int kind)
{
    return kind >= 0 && kind <= 2;
}

} // namespace

CChartMailAddress::CChartMailAddress(XProject *project)
    : m_project(project)
    , m_primaryEmailId(PrimaryEmailIdOf(project))
{}

CChartMailAddress::~CChartMailAddress()
{
    for (MailAddress::AddrBitList &list : m_lists)
        MailAddress::DeleteAddrBits(list);
}

long CChartMailAddress::PrimaryEmailIdOf(XProject *project)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> fieldDefs;
    if (chProject)
        chProject->GetFieldDefs(&fieldDefs);
    if (!fieldDefs)
        return -1;
    constexpr std::int32_t primary = CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption);
    fieldDefs->Reset();
    for (XPtr<XObj> object; fieldDefs->Next(object);) {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::AllMembers);
        if (!data || !data->GetProp(&style, false))
            continue;
        if (((style.m_schema >> 8) & 0xff) == kMailFieldKind && (style.m_flags & primary))
            return data->GetId();
    }
    return -1;
}

bool CChartMailAddress::AddPosition(XChPosition *position)
{
    return AddBox(position ? CPosition::Of(position) : nullptr);
}

bool CChartMailAddress::AddShownGroup(CChart *chart)
{
    XPtr<XObj> shown;
    if (!chart || !chart->GetOwnGroupExpr(&shown) || !shown)
        return false;
    for (CPosition *box : kvxutils::GroupedBoxes(*chart))
        AddBox(box);
    return true;
}

bool CChartMailAddress::AddBox(CPosition *box)
{
    XPtr<XChPerson> person;
    if (!box || !box->Record() || !box->Record()->GetPerson(&person) || !person)
        return false;
    return AddPerson(person.Get());
}

bool CChartMailAddress::AddPerson(XChPerson *person)
{
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XPtr<XObj> held;
    if (!own || m_primaryEmailId < 0 || !own->GetFieldValue(int(m_primaryEmailId), &held) ||
        !held)
        return false;
    auto *value = dynamic_cast<XChFieldVal *>(held.Get());
    CDataUnknown *stored = value ? value->AsDataUnknown() : nullptr;
    XVariant text;
    if (!stored || !stored->GetValue(text) || text.GetKind() != xvText ||
        text.GetText().trimmed().isEmpty())
        return false;
    const QString address = text.GetText().trimmed();
    for (const MailAddress::IAddrBit *bit : m_lists[aaTo]) {
        QString listed;
        if (bit->GetAddressString(listed) && listed.compare(address, Qt::CaseInsensitive) == 0)
            return false;
    }
    XVariant name;
    own->GetDisplayName(name);
    m_lists[aaTo].push_back(new CMailAddrBit(MailAddress::abtPerson, address,
                                             name.GetKind() == xvText ? name.GetText()
                                                                      : QString()));
    return true;
}

QStringList CChartMailAddress::AddressTexts(int kind) const
{
    QStringList addresses;
    if (!validKind(kind))
        return addresses;
    for (const MailAddress::IAddrBit *bit : m_lists[std::size_t(kind)]) {
        QString text;
        QStringList split;
        if (bit->GetAddressString(text) && MailAddress::SplitAddressText(&text, &split))
            addresses += split;
    }
    return addresses;
}

bool CChartMailAddress::getAddrs(MailAddress::AddrBitList *bits, int kind) const
{
    if (!bits || !validKind(kind))
        return false;
    for (const MailAddress::IAddrBit *bit : m_lists[std::size_t(kind)])
        bits->push_back(bit->Clone());
    return true;
}

bool CChartMailAddress::getTitle(MailAddress::AddrBitList *bits, int kind) const
{
    return getAddrs(bits, kind);
}

bool CChartMailAddress::setAddr(const MailAddress::AddrBitList &bits, int kind)
{
    if (!validKind(kind))
        return false;
    MailAddress::AddrBitList &held = m_lists[std::size_t(kind)];
    MailAddress::DeleteAddrBits(held);
    for (const MailAddress::IAddrBit *bit : bits)
        held.push_back(bit->Clone());
    return true;
}

int CChartMailAddress::getAddrsCount(int kind) const
{
    return validKind(kind) ? int(m_lists[std::size_t(kind)].size()) : -1;
}

} // namespace kvx
