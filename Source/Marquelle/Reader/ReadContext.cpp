#include "Marquelle/Reader/ReadContext.h"

#include "Corvalin/ChartLegacy/UocfFormula.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Xml/XmlDocument.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace ZT4 {

namespace {

/// The bytes up to the first zero byte.
QByteArray readContextUpToZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QString readContextDecode(const QByteArray &bytes, unsigned codePage)
{
    QString text;
    if (codePage != 0)
        text = zt::platform::codePageToUnicode(bytes, codePage);
    if (text.isNull())
        text = zt::platform::ansiToUnicode(bytes);
    return text;
}

/// An attribute's text read directly, without filters or the stop test; false when absent.
bool readContextAttribute(xmlNodePtr element, const char *name, QByteArray &value)
{
    xmlChar *text = xmlGetProp(element, BAD_CAST name);
    if (!text)
        return false;
    value = QByteArray(reinterpret_cast<const char *>(text));
    xmlFree(text);
    return true;
}

} // namespace

CReadContext::CReadContext(const zt::platform::XmlDocument &document,
                           std::function<bool()> stopRequested)
    : m_document(document)
    , m_stopRequested(std::move(stopRequested))
{}

CReadContext::~CReadContext() = default;

void CReadContext::CheckStop() const
{
    if (m_stopRequested && m_stopRequested())
        throw CReadStopped();
}

void CReadContext::ReadText(xmlNodePtr node, QString &text, unsigned codePage) const
{
    CheckStop();
    QString raw;
    if (!zt::platform::XmlDocument::textOf(node, raw))
        return;
    QString filter;
    if (node->type == XML_ELEMENT_NODE) {
        QByteArray value;
        if (readContextAttribute(node, "filter", value))
            filter = QString::fromUtf8(value);
    }
    if (filter == QLatin1String("A85")) {
        QByteArray cleaned = raw.toLatin1();
        cleaned.replace("] ] ", "]]");
        cleaned = cleaned.simplified().replace(' ', QByteArray());
        text = cleaned.isEmpty() ? raw
                                 : readContextDecode(readContextUpToZero(
                                                         ZTML::CValueForms::DecodeA85(cleaned)),
                                                     codePage);
        return;
    }
    if (filter == QLatin1String("tab")) {
        text = ZTML::CValueForms::UnescapeTab(raw);
        return;
    }
    text = raw;
}

void CReadContext::ReadAttrText(xmlNodePtr node, const char *path, QString &text,
                                unsigned codePage) const
{
    if (!path || !*path)
        return;
    xmlNodePtr selected = m_document.selectFirst(path, node);
    if (selected)
        ReadText(selected, text, codePage);
    else
        CheckStop();
}

QString CReadContext::AttrText(xmlNodePtr node, const char *path) const
{
    QString text;
    ReadAttrText(node, path, text);
    return text;
}

void CReadContext::ReadInt(xmlNodePtr node, const char *path, std::int32_t &value) const
{
    const QString text = AttrText(node, path);
    if (!text.isEmpty())
        ZTML::CValueForms::ParseInteger(text, value);
}

void CReadContext::ReadReal(xmlNodePtr node, const char *path, double &value) const
{
    const QString text = AttrText(node, path);
    float parsed = 0.0f;
    if (!text.isEmpty() && ZTML::CValueForms::ParseReal(text, parsed))
        value = double(parsed);
}

void CReadContext::ReadColor(xmlNodePtr node, const char *path, std::uint32_t &colour) const
{
    xmlNodePtr child = m_document.selectFirst(path, node);
    if (!child || child->type != XML_ELEMENT_NODE)
        return;
    QByteArray text;
    if (readContextAttribute(child, "colorref", text)) {
        colour = ZTML::CValueForms::ParseColorRef(QString::fromLatin1(text));
        return;
    }
    std::uint32_t result = 0;
    const char *const components[3] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        float value = 0.0f;
        if (!readContextAttribute(child, components[i], text) || text.isEmpty() ||
            std::sscanf(text.constData(), "%f", &value) != 1)
            continue;
        const double scaled = std::floor(double(value) * 255.0 + 0.5);
        const std::uint32_t component =
            scaled >= 255.0 ? 255u : (scaled > 0.0 ? std::uint32_t(scaled) : 0u);
        result |= component << (8 * i);
    }
    colour = result;
}

void CReadContext::ForEachNode(xmlNodePtr node, const char *path,
                               const std::function<void(xmlNodePtr)> &visit) const
{
    if (!node)
        return;
    for (xmlNodePtr selected : m_document.select(path, node))
        visit(selected);
}

template <class Object>
void CReadContext::fillStyleTable(CRefTable<Object> &table, const char *elements,
                                  const char *defaultRef)
{
    const bool withDefault = defaultRef != nullptr;
    ForEachNode(reinterpret_cast<xmlNodePtr>(m_document.doc()), elements,
                [&](xmlNodePtr element) {
                    QString identifier;
                    if (!ReadElementId(element, table, identifier))
                        return;
                    kvx::XPtr<Object> object(new Object(element));
                    table.Insert(identifier, object.Get());
                });
    kvx::XPtr<Object> fallback;
    if (withDefault) {
        fallback = table.Find(AttrText(nullptr, defaultRef), false);
        if (!fallback)
            fallback = new Object(nullptr);
        fallback->Read(*this);
        fallback->ReadAsDefault(*this);
        table.SetDefault(fallback.Get());
    }
    for (const auto &[identifier, object] : table.Entries()) {
        if (object.Get() != fallback.Get())
            object->Read(*this);
    }
}

void CReadContext::ReadTextLooks()
{
    fillStyleTable(m_shadows, "/ztml:chart/ztml:styles/ztml:shadows/ztml:shadowInfo",
                   "/ztml:chart/ztml:styles/ztml:shadows/@defaultInfoRef");
    fillStyleTable(m_fonts, "/ztml:chart/ztml:styles/ztml:fonts/ztml:fontInfo",
                   "/ztml:chart/ztml:styles/ztml:fonts/@defaultInfoRef");
    fillStyleTable(m_texts, "/ztml:chart/ztml:styles/ztml:texts/ztml:textInfo",
                   "/ztml:chart/ztml:styles/ztml:texts/@defaultInfoRef");
}

void CReadContext::ReadLinesAndBoxes()
{
    // Files have no default: every entry is read, and a reference that names none gives none.
    fillStyleTable(m_files, "/ztml:chart/ztml:styles/ztml:files/ztml:fileInfo", nullptr);
    fillStyleTable(m_photos, "/ztml:chart/ztml:styles/ztml:photos/ztml:photoInfo",
                   "/ztml:chart/ztml:styles/ztml:photos/@defaultInfoRef");
    fillStyleTable(m_backgrounds, "/ztml:chart/ztml:styles/ztml:backgrounds/ztml:backgroundInfo",
                   "/ztml:chart/ztml:styles/ztml:backgrounds/@defaultInfoRef");
    fillStyleTable(m_arrows, "/ztml:chart/ztml:styles/ztml:arrows/ztml:arrowInfo",
                   "/ztml:chart/ztml:styles/ztml:arrows/@defaultInfoRef");
    fillStyleTable(m_lines, "/ztml:chart/ztml:styles/ztml:lines/ztml:lineInfo",
                   "/ztml:chart/ztml:styles/ztml:lines/@defaultInfoRef");
    fillStyleTable(m_boxes, "/ztml:chart/ztml:styles/ztml:boxes/ztml:boxInfo",
                   "/ztml:chart/ztml:styles/ztml:boxes/@defaultInfoRef");
}

void CReadContext::ReadBranchesAndCharts()
{
    fillStyleTable(m_amounts, "/ztml:chart/ztml:styles/ztml:amounts/ztml:amountInfo",
                   "/ztml:chart/ztml:styles/ztml:amounts/@defaultInfoRef");
    fillStyleTable(m_branches, "/ztml:chart/ztml:styles/ztml:branches/ztml:branchInfo",
                   "/ztml:chart/ztml:styles/ztml:branches/@defaultInfoRef");
    fillStyleTable(m_spaces, "/ztml:chart/ztml:styles/ztml:spaces/ztml:spaceInfo",
                   "/ztml:chart/ztml:styles/ztml:spaces/@defaultInfoRef");
    fillStyleTable(m_charts, "/ztml:chart/ztml:styles/ztml:charts/ztml:chartInfo",
                   "/ztml:chart/ztml:styles/ztml:charts/@defaultInfoRef");
}

void CReadContext::ReadLayouts()
{
    fillStyleTable(m_layouts, "/ztml:chart/ztml:layouts/ztml:boxLayout",
                   "/ztml:chart/ztml:layouts/@defaultInfoRef");
}

unsigned CReadContext::DocumentCodePage() const
{
    std::map<std::int32_t, int> counts;
    for (const auto &[identifier, text] : m_texts.Entries())
        if (text && text->m_font.lfCharSet != 0)
            ++counts[std::int32_t(text->m_font.lfCharSet)];
    std::int32_t charSet = 0;
    int most = 0;
    for (const auto &[set, count] : counts)
        if (count > most) {
            most = count;
            charSet = set;
        }
    return charSet == 0 ? 0u : CharsetToCodePage(charSet);
}

void CReadContext::ReadFieldDefs()
{
    std::vector<CFld *> inDocumentOrder;
    ForEachNode(reinterpret_cast<xmlNodePtr>(m_document.doc()),
                "/ztml:chart/ztml:fieldDefs/ztml:fieldDef", [&](xmlNodePtr element) {
                    QString identifier;
                    if (!ReadElementId(element, m_fieldDefs, identifier))
                        return;
                    kvx::XPtr<CFld> object(new CFld(element));
                    m_fieldDefs.Insert(identifier, object.Get());
                    inDocumentOrder.push_back(object.Get());
                });
    m_fieldDefs.SetDefault(nullptr);
    m_firstNameField = nullptr;
    // The formulas waiting for the fields they use, by the model identifier of their field.
    std::map<long, CFld *> pending;
    // The definitions are made in the document's order, which is the project's order of its
    // fields when it was written: in the order of their identifier texts "FldDef_10" would
    // come before "FldDef_2".
    for (CFld *object : inDocumentOrder) {
        object->Read(*this);
        if (object->Definition() && !object->FormulaBytes().isEmpty())
            pending[object->Definition()->GetId()] = object;
    }
    // The name field moved to the front is the first in identifier order, whatever the
    // order the definitions were made in.
    m_firstNameField = nullptr;
    for (const auto &[identifier, object] : m_fieldDefs.Entries())
        if (object->IsNameField()) {
            m_firstNameField = object->Definition();
            break;
        }
    if (!m_project)
        return;
    if (m_firstNameField)
        m_project->ExecuteCommand(kvx::XCommand(
            kvx::ckMoveAfter, nullptr, static_cast<kvx::XDataUnknown *>(m_firstNameField)));
    // A pass applies the first formula (in identifier order) whose field uses no field still
    // waiting for its own formula, and starts over; a pass that applies none ends the step.
    constexpr std::int32_t countFunction = 0x636E74;
    bool applied = true;
    while (applied && !pending.empty()) {
        CheckStop();
        applied = false;
        for (auto entry = pending.begin(); entry != pending.end(); ++entry) {
            CFld *object = entry->second;
            kvx::XPropAuto<kvx::CFormulaStyleProp> formula;
            const QByteArray &bytes = object->FormulaBytes();
            ZTX::CUocfFormula(long(bytes.size()), bytes.constData()).GetFormula(m_project, formula);
            kvx::XObj *target = static_cast<kvx::XDataUnknown *>(object->Definition());
            if (formula.m_function != 0) {
                const kvx::CFieldDef *used = kvx::CFieldDef::Of(formula.m_field.Get());
                if (formula.m_function != countFunction && used &&
                    pending.count(used->GetId()) != 0)
                    continue;
                m_project->ExecuteCommand(kvx::XCommand::ForValue(target, &formula));
            }
            pending.erase(entry);
            applied = true;
            break;
        }
    }
}

} // namespace ZT4
