// The value map of a field-definition edit copy: its rows, the conversions between a chart's
// value map and the rows, the display text of a value, and the picture of a row typed as a path
// or an address.

#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapPair.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/Validators/ZTAmountValidator.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"

#include <QtCore/QFileInfo>

#include <algorithm>

namespace kvx {
namespace {

/// How long a row's picture at a web address may take to arrive.
constexpr int kPictureDownloadLimitMs = 15000;

int mapCategoryOf(std::int32_t schema)
{
    return (schema >> 8) & 0xff;
}

int mapTypeOf(std::int32_t schema)
{
    return schema & 0xff;
}

/// Zip codes, phone and social security numbers are formatted from their digits and blanks.
QString withoutPunctuation(QString text, std::int32_t schema)
{
    const int category = mapCategoryOf(schema);
    if (category >= 2 && category <= 5)
        for (const QChar dropped : {u'(', u')', u'-', u'#'})
            text.remove(dropped);
    return text;
}

template <std::size_t N> QString textOf(const std::array<char16_t, N> &chars)
{
    std::size_t length = 0;
    while (length < N && chars[length] != 0)
        ++length;
    return QString::fromUtf16(chars.data(), qsizetype(length));
}

/// The separators and the currency symbol of a number or money format; empty where the format
/// sets none.
struct SFormatTexts
{
    QString decimal;
    QString thousands;
    QString currency;
};

SFormatTexts textsOf(const XProperty *format)
{
    SFormatTexts texts;
    if (const auto *money = dynamic_cast<const CMoneyStyle *>(format)) {
        if (money->m_members & CMoneyStyle::mDecimalSeparator)
            texts.decimal = textOf(money->m_decimalSeparator);
        if (money->m_members & CMoneyStyle::mThousandsSeparator)
            texts.thousands = textOf(money->m_thousandsSeparator);
        if (money->m_members & CMoneyStyle::mCurrencySymbol)
            texts.currency = textOf(money->m_currencySymbol);
    } else if (const auto *amount = dynamic_cast<const CAmountStyle *>(format)) {
        if (amount->m_members & CAmountStyle::mDecimalSeparator)
            texts.decimal = textOf(amount->m_decimalSeparator);
        if (amount->m_members & CAmountStyle::mThousandsSeparator)
            texts.thousands = textOf(amount->m_thousandsSeparator);
    }
    return texts;
}

/// `text` typed in the old format's separators rewritten to the new format's: the first
/// decimal and the first thousands separator found in the text as it was are replaced (a
/// separator either format leaves unset is left alone).
QString withNewSeparators(const QString &text, const SFormatTexts &old, const SFormatTexts &now)
{
    struct SReplace
    {
        qsizetype at;
        qsizetype length;
        QString by;
    };
    std::vector<SReplace> replaces;
    auto locate = [&](const QString &from, const QString &to) {
        if (from.isEmpty() || to.isEmpty() || from == to)
            return;
        if (const qsizetype at = text.indexOf(from); at >= 0)
            replaces.push_back({at, from.size(), to});
    };
    locate(old.decimal, now.decimal);
    locate(old.thousands, now.thousands);
    std::sort(replaces.begin(), replaces.end(),
              [](const SReplace &a, const SReplace &b) { return a.at > b.at; });
    QString result = text;
    qsizetype limit = result.size();
    for (const SReplace &replace : replaces) {
        if (replace.at + replace.length > limit)
            continue; // the two separators overlap: the later one found stays
        result.replace(replace.at, replace.length, replace.by);
        limit = replace.at;
    }
    return result;
}

} // namespace

void CCmnFieldDef::ReplaceMappedList(const MapRows *rows)
{
    if (rows)
        m_rows = *rows;
}

void CCmnFieldDef::doSetDefault(CMapRow *row)
{
    if (row == m_pDefaultRow)
        return;
    if (m_pDefaultRow)
        m_pDefaultRow->setDefault(false);
    if (row)
        row->setDefault(true);
    m_pDefaultRow = row;
}

void CCmnFieldDef::doSetMapsTo(CMapsTo6 *map)
{
    m_mapsTo = XPtr<CMapsTo6>(map);
}

void CCmnFieldDef::resolveMappedFD(CCmnFieldDef *field)
{
    m_pMappedFD = field;
    m_nMappedId = -1;
}

void CCmnFieldDef::undoChanges()
{
    for (const auto &row : m_rows)
        row->undoEdits();
}

void CCmnFieldDef::doClearMap()
{
    m_pDefaultRow = nullptr;
    m_rows.clear();
}

void CCmnFieldDef::doClearMapInfo()
{
    m_bMatchCase = false;
    m_pDefaultRow = nullptr;
    m_pMappedFD = nullptr;
    doClearMap();
}

QString CCmnFieldDef::getVarText(const XVariant &value, XLocaleInfo *locale, XProperty *format,
                                 std::int32_t schema)
{
    QString out;
    switch (value.GetKind()) {
    case xvObject: {
        XObj *object = value.GetObject();
        if (auto *picture = dynamic_cast<kvxpu::IPUPicture *>(object); picture &&
                                                                      picture->GetPath(out))
            return out;
        auto *named = dynamic_cast<XObject *>(object);
        if (named && named->HasName()) {
            XVariant name;
            named->GetDisplayName(name);
            return name.GetText();
        }
        return QStringLiteral("--invalid name--");
    }
    case xvText: {
        const QString text = withoutPunctuation(value.GetText(), schema);
        if (!locale)
            return text;
        locale->FormatText(out, text, mapCategoryOf(schema));
        return out;
    }
    case xvMoney:
        if (!locale)
            return QString::number(double(value.GetMoney()) / 10000.0);
        locale->FormatMoney(out, value.GetMoney(), dynamic_cast<CMoneyStyle *>(format));
        return out;
    case xvAmount:
        if (!locale)
            return QString::number(value.GetDouble());
        locale->FormatAmount(out, value.GetDouble(), dynamic_cast<CAmountStyle *>(format));
        return out;
    default:
        return {};
    }
}

bool CCmnFieldDef::ConvertCMapsTo6ToRow(CMapsTo6 *table, MapRows &rows)
{
    if (!table)
        return false;
    doClearMap();
    if (&rows != &m_rows)
        rows.clear();
    m_bMatchCase = table->IsMatchCase();
    XLocaleInfo *host = locale();
    for (CMapsTo6Pair pair(table); pair; ++pair) {
        auto row = std::make_shared<CMapRow>();
        row->setKey(pair.KeyStr(), false);
        row->setDefault(table->IsDefaultKey(pair.Key()));
        const XVariant &value = pair.Val();
        XProperty *format = value.GetKind() == xvMoney    ? prop(xpMoneyStyle)
                            : value.GetKind() == xvAmount ? prop(xpAmountStyle)
                                                          : nullptr;
        row->setValue(getVarText(value, host, format, table->GetValSchema()), false);
        if (value.GetKind() == xvObject)
            row->setStoredValue(value);
        if (row->isDefault())
            m_pDefaultRow = row.get();
        rows.push_back(std::move(row));
    }
    return true;
}

bool CCmnFieldDef::rowValue(CMapRow &row, std::int32_t schema, XVariant &value)
{
    const QString text = row.getValue(false);
    value.Clear();
    switch (mapTypeOf(schema)) {
    case 1: {
        const QString plain = withoutPunctuation(text, schema);
        QString formatted = plain;
        if (XLocaleInfo *host = locale())
            host->FormatText(formatted, plain, mapCategoryOf(schema));
        value.SetText(formatted);
        return true;
    }
    case 3: {
        auto *money = dynamic_cast<CMoneyStyle *>(prop(xpMoneyStyle));
        QString typed = text.isEmpty() ? QStringLiteral("0") : text;
        if ((getSchema() & ~kFormulaBit) == 0xA03) {
            // Typed in the format the field had before: its separators and currency symbol.
            SFormatTexts old = textsOf(m_oldProp.Get());
            if (!dynamic_cast<CMoneyStyle *>(m_oldProp.Get()))
                old.currency = QStringLiteral("%");
            const SFormatTexts now = textsOf(prop(xpMoneyStyle));
            typed = withNewSeparators(typed, old, now);
            if (!old.currency.isEmpty() && !now.currency.isEmpty())
                typed.replace(old.currency, now.currency);
        }
        std::int64_t parsed = 0;
        if (!money || !CZTMoneyValidator::ParseMoney(typed, *money, parsed))
            return false;
        value.SetMoney(parsed);
        return true;
    }
    case 4: {
        auto *amount = dynamic_cast<CAmountStyle *>(prop(xpAmountStyle));
        QString typed = text;
        if (dynamic_cast<CMoneyStyle *>(m_oldProp.Get())) {
            const QString symbol = textsOf(m_oldProp.Get()).currency;
            if (!symbol.isEmpty())
                typed.remove(symbol);
        }
        if (dynamic_cast<CMoneyStyle *>(m_oldProp.Get()) ||
            dynamic_cast<CAmountStyle *>(m_oldProp.Get()))
            typed = withNewSeparators(typed, textsOf(m_oldProp.Get()), textsOf(prop(xpAmountStyle)));
        double parsed = 0;
        if (typed.trimmed().isEmpty()) {
            value.SetAmount(0);
            return true;
        }
        if (!amount || !CZTAmountValidator::ParseAmount(typed, *amount, parsed))
            return false;
        value.SetAmount(parsed);
        return true;
    }
    case 5: {
        if (!row.isPicturePath()) {
            value = row.getStoredValue();
            return true;
        }
        if (text.isEmpty()) {
            CProjectServices *services =
                m_pList ? ProjectOf(static_cast<XObj *>(m_pList->GetXProject())) : nullptr;
            XPtr<kvxpu::IPUPicture> empty;
            if (services)
                services->Pictures().GetPicture0(&empty);
            value.SetObject(static_cast<XObj *>(empty.Get()));
            return true;
        }
        if (!row.hasPathOptions())
            row.setPathOptions(true, true);
        XPtr<kvxpu::IPUPicture> picture;
        if (!getXPicture(&row, &picture) || !picture)
            return false;
        value.SetObject(static_cast<XObj *>(picture.Get()));
        return true;
    }
    default:
        return true; // dates: the value stays empty
    }
}

bool CCmnFieldDef::ConvertToCMapsTo6(CMapsTo6 *table, MapRows &rows, IErrorTypeInfo *errors)
{
    if (!table || !m_pMappedFD)
        return false;
    const std::int32_t keySchema = m_pMappedFD->getSchema();
    std::int32_t valueSchema = getSchema();
    const int keyType = mapTypeOf(keySchema);
    XProperty *keyFormat = keyType == 3   ? m_pMappedFD->prop(xpMoneyStyle)
                           : keyType == 4 ? m_pMappedFD->prop(xpAmountStyle)
                                          : nullptr;
    table->SetKeyType(keySchema, keyFormat);
    table->SetValType(valueSchema, nullptr, nullptr);
    table->SetMatchCase(m_bMatchCase);
    bool reporting = true;
    XLocaleInfo *host = locale();
    for (const auto &held : rows) {
        CMapRow &row = *held;
        // An empty key is no key: the map keeps none, so it is told like any other.
        XVariant key;
        if (row.getKey(false).isEmpty() || !table->Key(row.getKey(false), key)) {
            if (reporting && errors)
                reporting = errors->keyError(&row);
            continue;
        }
        if (mapTypeOf(valueSchema) == 2)
            valueSchema = 0x101 | (valueSchema & kFormulaBit);
        XVariant value;
        if (!rowValue(row, valueSchema, value)) {
            if (reporting && errors)
                reporting = errors->valueError(&row);
            continue;
        }
        const int valueType = mapTypeOf(valueSchema);
        if (valueType != 5) {
            XProperty *valueFormat = valueType == 3   ? prop(xpMoneyStyle)
                                     : valueType == 4 ? prop(xpAmountStyle)
                                                      : nullptr;
            row.setValue(getVarText(value, host, valueFormat, valueSchema), false);
        }
        row.setKey(getVarText(key, host, keyFormat, keySchema), false);
        table->SetAt(key, value, row.isDefault());
    }
    return true;
}

bool CCmnFieldDef::getXPicture(CMapRow *row, XPtr<kvxpu::IPUPicture> *out)
{
    XProject *project = m_pList ? m_pList->GetXProject() : nullptr;
    CProjectServices *services = ProjectOf(static_cast<XObj *>(project));
    if (!row || !out || !services)
        return false;
    *out = nullptr;
    const QString path = row->getValue(false);
    if (path.isEmpty())
        return false;
    IPictureSources &pictures = services->Pictures();
    zt::IZtImgMgr *manager = zt::g_fnCreateImgMgr(nullptr, 50, true);
    if (!manager)
        return false;
    zt::IZtImage *image = row->isUrl() ? manager->getUrlImage(path, true)
                                       : manager->getLocalImage(path, true);
    if (image && row->isUrl())
        g_fnWaitForImgDownloadingWithin(image, kPictureDownloadLimitMs);
    bool made = false;
    // The picture exists when the manager can tell its size (a file that is not there, an
    // address that answered no picture cannot).
    zt::ImgInfo info{};
    if (image && image->getState() != zt::eStateFailed && image->getImgInfo(info)) {
        if (row->isLinked()) {
            made = pictures.GetPictureForFile(out, path, row->isUrl() ? 2 : 1) && *out;
        } else {
            zt::EImgType type{};
            std::unique_ptr<zt::platform::MemoryStream> data = image->createStreamFile(type, true);
            if (data && !data->bytes().isEmpty())
                made = pictures.GetPictureForData(out, int(type), std::uint32_t(data->bytes().size()),
                                                  data->bytes().constData(),
                                                  QFileInfo(path).completeBaseName()) &&
                       *out;
        }
    }
    manager->release();
    return made;
}

} // namespace kvx
