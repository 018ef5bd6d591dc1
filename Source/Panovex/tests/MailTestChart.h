#pragma once
// The mail of the mail dialogs' tests over a generated organisation: a project of the
// application (whose mail settings a test chooses) with a generated chart, and the mail object
// over its people, as the chart mail of the mail library offers them: the people of the
// current source (every record, the chart, a sub-chart) as rows, columns of their first name,
// surname, e-mail address and title, and person bits made from a row's data. The e-mail field
// is the organisation's "E-mail" unless a test takes it away.

#include "MailTestBits.h"

#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/IDataReciver.h"
#include "Smorvale/Model/IMailAddress.h"
#include "Smorvale/Model/IMailSelector.h"
#include "Smorvale/Model/ISmtpDataProvider.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace kvx::test::mail {

/// The application's mail settings as a test sets them.
class CTestSmtpSettings final : public ISmtpDataProvider
{
public:
    int GetMaxRecipients() const override { return maxRecipients; }
    int GetServerSetting() const override { return serverSetting; }
    bool GetSmtpServer(QString &out) const override
    {
        out = server;
        return !server.isEmpty();
    }
    int maxRecipients = 0;
    int serverSetting = 25;
    QString server = QStringLiteral("mail.example.org");
};

class CMailTestApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    ISmtpDataProvider *GetSmtpDataProvider() override { return smtp; }
    ISmtpDataProvider *smtp = nullptr;
};

class CTestSelector final : public MailAddress::IMailSelector
{
public:
    CTestSelector(ESelectorKind kind, int people) : m_kind(kind), m_people(people) {}
    ~CTestSelector() override = default;
    ESelectorKind GetSelectorKind() const override { return m_kind; }
    void AddRef() override { ++references; }
    void Release() override { --references; }
    /// How many of the chart's people the source offers (the first ones).
    int People() const { return m_people; }
    int references = 0;

private:
    ESelectorKind m_kind;
    int m_people;
};

struct CTestColumn
{
    long id;
    QString name;
    int field; ///< the organisation's field index
    int place;
    bool visible;
};

class CTestChartMail final : public MailAddress::IMailAddress
{
public:
    /// The organisation's field indices the columns and the bits read.
    static constexpr int kFirstName = 0;
    static constexpr int kSurname = 1;
    static constexpr int kTitle = 2;
    static constexpr int kMail = 5;

    CTestChartMail(CProject &project, const COrgGenerator &generator)
        : m_project(project), m_generator(generator)
    {
        const int people = int(generator.Boxes().size());
        m_selectors.push_back(
            std::make_unique<CTestSelector>(MailAddress::IMailSelector::skAllRecords, people));
        m_selectors.push_back(
            std::make_unique<CTestSelector>(MailAddress::IMailSelector::skChart, people / 2));
        m_selectors.push_back(
            std::make_unique<CTestSelector>(MailAddress::IMailSelector::skSubChart, 3));
        m_current = m_selectors.front().get();
        m_columns = {{11, QStringLiteral("First name"), kFirstName, 0, true},
                     {12, QStringLiteral("Surname"), kSurname, 1, true},
                     {13, QStringLiteral("E-mail"), kMail, 2, true},
                     {14, QStringLiteral("Title"), kTitle, -1, false}};
        m_primaryEmailId = fieldId(kMail);
    }
    ~CTestChartMail() override
    {
        for (MailAddress::AddrBitList &list : m_lists)
            MailAddress::DeleteAddrBits(list);
    }

    // What a test arranges.
    void TakeMailFieldAway() { m_primaryEmailId = -1; }
    std::vector<CTestColumn> &Columns() { return m_columns; }
    CTestSelector *Selector(int index) const { return m_selectors.at(std::size_t(index)).get(); }
    /// A person's text of one of the organisation's fields.
    QString TextOf(int person, int field) const
    {
        CPosition *box = m_generator.Boxes().at(std::size_t(person));
        XPtr<XChPerson> held;
        if (!box->Record()->GetPerson(&held) || !held)
            return {};
        auto *own = dynamic_cast<CPerson *>(held.Get());
        XVariant scratch;
        const XVariant *value = own ? own->StoredValueForReading(fieldId(field), scratch) : nullptr;
        return value ? value->GetText() : QString();
    }
    CTestAddrBit *PersonBit(int person) const
    {
        return new CTestAddrBit(MailAddress::abtPerson, person, TextOf(person, kMail),
                                TextOf(person, kFirstName) + u' ' + TextOf(person, kSurname));
    }
    CTestAddrBit *PositionBit(int person) const
    {
        return new CTestAddrBit(MailAddress::abtPosition, 1000 + person, TextOf(person, kMail),
                                TextOf(person, kTitle));
    }
    const MailAddress::AddrBitList &Held(int kind) const { return m_lists.at(std::size_t(kind)); }
    int SetAddrCalls() const { return m_setAddrCalls; }

    // IMailAddress
    bool getAddrs(MailAddress::AddrBitList *bits, int kind) const override
    {
        if (!bits || kind < 0 || kind > 2)
            return false;
        for (const MailAddress::IAddrBit *bit : m_lists[std::size_t(kind)])
            bits->push_back(bit->Clone());
        return true;
    }
    bool getTitle(MailAddress::AddrBitList *bits, int kind) const override
    {
        return getAddrs(bits, kind);
    }
    bool setAddr(const MailAddress::AddrBitList &bits, int kind) override
    {
        if (kind < 0 || kind > 2)
            return false;
        ++m_setAddrCalls;
        MailAddress::AddrBitList &held = m_lists[std::size_t(kind)];
        MailAddress::DeleteAddrBits(held);
        for (const MailAddress::IAddrBit *bit : bits)
            held.push_back(bit->Clone());
        return true;
    }
    int getAddrsCount(int kind) const override
    {
        return kind < 0 || kind > 2 ? -1 : int(m_lists[std::size_t(kind)].size());
    }
    long GetPrimaryEmailId() const override { return m_primaryEmailId; }
    XProject *GetProject() const override { return &m_project; }
    MailAddress::IMailSelector *GetCurSelected() const override { return m_current; }
    void SetSelector(MailAddress::IMailSelector *selector) override
    {
        for (const auto &own : m_selectors)
            if (own.get() == selector)
                m_current = own.get();
    }
    void RefillSelector(MailAddress::IDataReciver *receiver) override
    {
        const char16_t *names[] = {u"All records", u"Main chart", u"Sales"};
        for (std::size_t i = 0; i < m_selectors.size(); ++i)
            receiver->AddSelector(QString::fromUtf16(names[i]), m_selectors[i].get());
    }
    void RefillData(MailAddress::IDataReciver *receiver) override
    {
        std::map<int, const CTestColumn *> shown;
        for (const CTestColumn &column : m_columns)
            if (column.visible)
                shown[column.place] = &column;
        int place = 0;
        std::vector<const CTestColumn *> order;
        for (const auto &[key, column] : shown) {
            (void)key;
            receiver->AddColumn(place++, column->name);
            order.push_back(column);
        }
        for (int person = 0; person < m_current->People(); ++person)
            for (std::size_t column = 0; column < order.size(); ++column)
                receiver->SetItem(int(column), person, TextOf(person, order[column]->field),
                                  person);
    }
    bool GetMailByData(long data, MailAddress::IAddrBit **bit) override
    {
        if (!bit || data < 0 || data >= long(m_generator.Boxes().size()) || data == refusedRow)
            return false;
        *bit = PersonBit(int(data));
        return true;
    }
    void getColumnIds(std::vector<long> &ids) const override
    {
        for (const CTestColumn &column : m_columns)
            ids.push_back(column.id);
    }
    int getColumnPlace(long id) const override
    {
        const CTestColumn *column = find(id);
        return column ? column->place : -1;
    }
    bool getColumnNameById(long id, QString &name) const override
    {
        const CTestColumn *column = find(id);
        if (column)
            name = column->name;
        return column != nullptr;
    }
    bool isColumnVisible(long id) const override
    {
        const CTestColumn *column = find(id);
        return column && column->visible;
    }
    void SetColumnVisible(long id, bool visible) override
    {
        if (CTestColumn *column = find(id))
            column->visible = visible;
    }
    void setColumnPlace(long id, int place) override
    {
        if (CTestColumn *column = find(id))
            column->place = place;
    }

    /// A row whose data the mail object cannot turn into a bit.
    long refusedRow = -1;

private:
    int fieldId(int field) const
    {
        return m_generator.Fields().Fields().at(std::size_t(field))->CDataTNamed::GetId();
    }
    const CTestColumn *find(long id) const
    {
        for (const CTestColumn &column : m_columns)
            if (column.id == id)
                return &column;
        return nullptr;
    }
    CTestColumn *find(long id)
    {
        for (CTestColumn &column : m_columns)
            if (column.id == id)
                return &column;
        return nullptr;
    }

    CProject &m_project;
    const COrgGenerator &m_generator;
    std::array<MailAddress::AddrBitList, 3> m_lists;
    std::vector<std::unique_ptr<CTestSelector>> m_selectors;
    CTestSelector *m_current = nullptr;
    std::vector<CTestColumn> m_columns;
    long m_primaryEmailId = -1;
    int m_setAddrCalls = 0;
};

/// The application, its project with a generated organisation of `people` boxes and the mail
/// over it.
struct CMailTestChart
{
    CTestSmtpSettings smtp;
    CMailTestApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    std::unique_ptr<CTestChartMail> mail;
    CTestAddrCreator creator;

    explicit CMailTestChart(int people = 40)
    {
        app.smtp = &smtp;
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, people);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        mail = std::make_unique<CTestChartMail>(*project, *generator);
    }
    ~CMailTestChart()
    {
        mail.reset();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    bool Ready() const { return mail != nullptr; }
};

} // namespace kvx::test::mail
