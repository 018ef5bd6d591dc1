#include "Tessarin/Outputs/ZTIFHolderFake.h"

#include "Corvalin/Boundary/NameFormat.h"
#include "Corvalin/BoxLayouts/BoxLayoutConversion.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Collation.h"
#include "Platform/Locale/Locale.h"
#include "Tessarin/Outputs/ChartPreviews.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Services/HostDates.h"
#include "Tessarin/Services/HostNumbers.h"
#include "Tessarin/Services/HostStartup.h"
#include "Tessarin/Services/HostTexts.h"
#include "Tessarin/Services/OldReportBlock.h"

#include <QtGui/QGuiApplication>

#include <array>

namespace kvx {

namespace ztif_holder_fake {

/// The drawing service needs the program's GUI application object (fonts, pictures).
bool StartDrawing()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void StopDrawing() {}

/// The parameters a project keeps about the file it was saved to: (id, index), -1 the
/// parameter itself.
constexpr std::array<int, 28> savedFileParameters = {
    1156, 1175, 1217, 1017, 1016, 1135, 1230, 1242, 1222, 1215, 1146, 1211, 1153, 1218,
    1162, 1158, 1167, 1225, 1226, 1227, 1228, 1159, 1231, 1154, 1171, 1213, 1262, 1274,
};
constexpr int savedFileListedParameter = 1204; // with each of its twelve indices first

/// White space becomes blanks, blanks at both ends go.
QString NameForFormatting(const QString &name)
{
    QString copy = name;
    for (QChar &c : copy)
        if (c.isSpace())
            c = u' ';
    return copy.trimmed();
}

} // namespace ztif_holder_fake

CZTIFHolderFake::CZTIFHolderFake(XIFHolder *holder)
    : m_holder(holder)
{}

CZTIFHolderFake::CZTIFHolderFake(const CZTIFHolderFake &other)
    : XLocaleInfo(other)
    , XUserInfo(other)
    , XBacking(other)
    , XNotify(other)
    , m_richText(other.m_richText)
    , m_holder(other.m_holder)
{}

CZTIFHolderFake &CZTIFHolderFake::operator=(const CZTIFHolderFake &other)
{
    m_richText = other.m_richText;
    m_holder = other.m_holder;
    return *this;
}

CZTIFHolderFake::~CZTIFHolderFake() = default;

CHostStartup &CZTIFHolderFake::ProcessStartup()
{
    static CHostStartup state(CHostStartup::Services{
        &ztif_holder_fake::StartDrawing,
        &ztif_holder_fake::StopDrawing,
        &CRichTextImpl::Startup,
        &CRichTextImpl::Shutdown,
        &CRichHelper::ReleaseRichEdit,
    });
    return state;
}

bool CZTIFHolderFake::Startup(void *module, bool newerRichEdit)
{
    return ProcessStartup().Startup(module, newerRichEdit);
}

void CZTIFHolderFake::Shutdown()
{
    ProcessStartup().Shutdown();
}

bool CZTIFHolderFake::initInstance(void *module, bool newerRichEdit)
{
    return Startup(module, newerRichEdit);
}

void CZTIFHolderFake::exitInstance()
{
    Shutdown();
}

std::uint32_t CZTIFHolderFake::GetURLLinkColor() const
{
    return ProcessStartup().LinkColor();
}

std::uint32_t CZTIFHolderFake::GetURLLinkVisitedColor() const
{
    return ProcessStartup().VisitedLinkColor();
}

bool CZTIFHolderFake::LocaleInfo(QString &out, std::uint32_t item) const
{
    out.clear();
    zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, item, out);
    return !out.isEmpty();
}

void CZTIFHolderFake::FormatDate(QString &out, double date, const QString &format, bool) const
{
    out = CHostDates::FormatDate(date, format);
}

void CZTIFHolderFake::FormatText(QString &out, const QString &text, int kind) const
{
    out = CHostTexts::FormatText(text, kind);
}

void CZTIFHolderFake::FormatName(QString &out, const QString &name, int format) const
{
    if (format < 1 || format > CNameStyle::lastNameFormat) {
        out = name;
        return;
    }
    out = ztif_holder_fake::NameForFormatting(name);
    formatname::ZtxFormatName(out, format);
}

void CZTIFHolderFake::FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const
{
    out = CHostNumbers::FormatMoney(amount, style);
}

void CZTIFHolderFake::FormatAmount(QString &out, double value, CAmountStyle *style) const
{
    out = CHostNumbers::FormatAmount(value, style);
}

int CZTIFHolderFake::CompareNames(const QString &first, const QString &second) const
{
    QString a;
    QString b;
    FormatName(a, first, 15);
    FormatName(b, second, 15);
    return zt::platform::compareStrings(zt::platform::LOCALE_USER_DEFAULT, a, b);
}

void CZTIFHolderFake::FormatMoneyForExport(QString &out, std::int64_t amount,
                                           CMoneyStyle *style) const
{
    if (!style) {
        FormatMoney(out, amount, nullptr);
        return;
    }
    QString decimal;
    CMoneyStyle copy(*style);
    if (LocaleInfo(decimal, zt::platform::LOCALE_SDECIMAL) &&
        CHostNumbers::ExportStyle(*style, decimal, copy))
        FormatMoney(out, amount, &copy);
    else
        FormatMoney(out, amount, style);
}

int CZTIFHolderFake::ParsePicture(const QString &text, QString &out) const
{
    return CHostTexts::ParsePicture(text, out);
}

bool CZTIFHolderFake::ParsePercent(const QString &text, std::int64_t &out) const
{
    return CHostNumbers::ParsePercent(text, out);
}

bool CZTIFHolderFake::ParseAmount(const QString &text, double &out, CAmountStyle *style) const
{
    return CHostNumbers::ParseAmount(text, out, style);
}

bool CZTIFHolderFake::ParseMoney(const QString &text, std::int64_t &out, CMoneyStyle *style) const
{
    return CHostNumbers::ParseMoney(text, out, style);
}

bool CZTIFHolderFake::ParseDate(const QString &text, double &out) const
{
    return CHostDates::ParseDate(text, out);
}

double CZTIFHolderFake::CurrentDate() const
{
    return CHostDates::CurrentDate();
}

bool CZTIFHolderFake::GetTemplatesPath(int, QString &out) const
{
    out.clear();
    return false;
}

void CZTIFHolderFake::ConvertBoxLayout(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                                       bool toVersion6)
{
    ConvertLayouts(layout5, layout6, toVersion6);
}

CZTIFHolderFake::EBoxLayoutConversion
CZTIFHolderFake::ConvertLayouts(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                                bool toVersion6)
{
    if (!layout5 || !layout6)
        return blcNotConverted;
    if (toVersion6)
        ConvertLayout5to6(layout5, layout6);
    else
        ConvertLayout6to5(layout6, layout5);
    return blcConverted;
}

int CZTIFHolderFake::GetPreview(void *buffer, long &length, int &width, int &height,
                                XObj *subject) const
{
    return CChartPreviews::createPreview(buffer, length, width, height, subject);
}

void CZTIFHolderFake::GetParamList(int kind, std::vector<std::pair<int, int>> &out) const
{
    if (kind != 1)
        return;
    out.clear();
    for (int index = 0; index < 12; ++index)
        out.emplace_back(ztif_holder_fake::savedFileListedParameter, index);
    for (int id : ztif_holder_fake::savedFileParameters)
        out.emplace_back(id, -1);
}

void CZTIFHolderFake::ConvertReports(XProject *project, XVariant &value)
{
    COldReportBlock::Read(project, value);
}

void CZTIFHolderFake::ConvertReports(XProject *project, XVariant &value,
                                     expression::IFieldMap *fieldMap)
{
    COldReportBlock::Write(project, value, fieldMap, this);
}

bool CZTIFHolderFake::GetRelPathToZTFolder(const QString &relative, QString &out) const
{
    if (relative.isNull())
        return false;
    out = CHostTexts::ProgramRelativePath(relative);
    return true;
}

} // namespace kvx
