#pragma once
// CChartMailAddress: the recipients of a mail about a chart (the send-to dialog's mail
// object): the To, Cc and Bcc lists, the project and the chart's primary e-mail field (the
// e-mail field marked as the primary address; -1 when the project marks none). People of the
// chart are added by their primary address and shown by their name; a person without an
// address there is left out, and an address already listed is not listed again. It offers no
// address sources of its own.

#include "Smorvale/Model/IMailAddress.h"

#include <array>

namespace kvx {

class CChart;
class CPosition;
class XChPerson;
class XChPosition;

class CChartMailAddress final : public MailAddress::IMailAddress
{
public:
    explicit CChartMailAddress(XProject *project);
    ~CChartMailAddress() override;
    CChartMailAddress(const CChartMailAddress &) = delete;
    CChartMailAddress &operator=(const CChartMailAddress &) = delete;

    /// The id of the primary e-mail field of `project`; -1 for none.
    static long PrimaryEmailIdOf(XProject *project);
    /// The person of `position` as a To recipient; false when the position has no person or
    /// the person no primary address.
    bool AddPosition(XChPosition *position);
    bool AddBox(CPosition *box);
    /// The people of the boxes of the group `chart` shows (in the order of its tree); false,
    /// nothing added, when the chart shows no group.
    bool AddShownGroup(CChart *chart);
    bool AddPerson(XChPerson *person);
    /// The address texts of the list of `kind`, each address text split at the separators.
    QStringList AddressTexts(int kind) const;

    bool getAddrs(MailAddress::AddrBitList *bits, int kind) const override;
    bool getTitle(MailAddress::AddrBitList *bits, int kind) const override;
    bool setAddr(const MailAddress::AddrBitList &bits, int kind) override;
    int getAddrsCount(int kind) const override;
    long GetPrimaryEmailId() const override { return m_primaryEmailId; }
    XProject *GetProject() const override { return m_project; }
    MailAddress::IMailSelector *GetCurSelected() const override { return nullptr; }
    void SetSelector(MailAddress::IMailSelector *) override {}
    void RefillSelector(MailAddress::IDataReciver *) override {}
    void RefillData(MailAddress::IDataReciver *) override {}
    bool GetMailByData(long, MailAddress::IAddrBit **) override { return false; }
    void getColumnIds(std::vector<long> &) const override {}
    int getColumnPlace(long) const override { return -1; }
    bool getColumnNameById(long, QString &) const override { return false; }
    bool isColumnVisible(long) const override { return false; }
    void SetColumnVisible(long, bool) override {}
    void setColumnPlace(long, int) override {}

private:
    XProject *m_project;
    long m_primaryEmailId;
    std::array<MailAddress::AddrBitList, 3> m_lists;
};

} // namespace kvx
