#include "Marquelle/Reader/ReadContext.h"

#include "Corvalin/ChartLegacy/UocfFormula.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace ZT4 {

namespace {

/// The bytes up to the first zero byte.
QByteArray readContextUpToZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

/// Whether the code page maps every ASCII byte to the character of the same number: the
/// single-byte ANSI code pages of the font character sets.
bool readContextKeepsAscii(unsigned codePage)
{
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

QString readContextDecode(const QByteArray &bytes, unsigned codePage)
{
    if (readContextKeepsAscii(codePage) && !bytes.isEmpty()) {
        bool ascii = true;
        for (char c : bytes)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            return QString::fromLatin1(bytes);
    }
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
    QByteArray spare;
    const char *text = CReadContext::AttributeOf(element, name, true, spare);
    if (!text)
        return false;
    value = QByteArray(text);
    return true;
}

bool readContextIsText(xmlNodePtr node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

/// The content of `node` as the tree's content question gives it: an element's text and
/// CDATA children joined, an attribute's value; borrowed from the node when it holds it in
/// one piece. False when the node gives none.
bool readContextContent(xmlNodePtr node, QByteArray &bytes)
{
    if (!node)
        return false;
    xmlNodePtr first = node->children;
    if (node->type == XML_ATTRIBUTE_NODE && first && !first->next && readContextIsText(first) &&
        first->content) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(first->content),
                                        qsizetype(xmlStrlen(first->content)));
        return true;
    }
    if (node->type == XML_ELEMENT_NODE) {
        bool plain = true;
        int pieces = 0;
        for (xmlNodePtr child = first; child && plain; child = child->next) {
            plain = readContextIsText(child);
            pieces += child->content && *child->content ? 1 : 0;
        }
        if (plain) {
            bytes = QByteArray(""); // empty, not null, as the tree's answer is
            for (xmlNodePtr child = first; child; child = child->next) {
                if (!child->content || !*child->content)
                    continue;
                const auto *text = reinterpret_cast<const char *>(child->content);
                if (pieces == 1)
                    bytes = QByteArray::fromRawData(text, qsizetype(xmlStrlen(child->content)));
                else
                    bytes.append(text);
            }
            return true;
        }
    }
    xmlChar *content = xmlNodeGetContent(node);
    if (!content)
        return false;
    bytes = QByteArray(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return true;
}

/// Whether `bytes` are all ASCII; `spaced` tells whether they hold white space ("\t", "\n",
/// "\v", "\f", "\r", " ").
bool readContextIsAscii(QByteArrayView bytes, bool &spaced)
{
    spaced = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
        spaced = spaced || c == ' ' || (c >= '\t' && c <= '\r');
    }
    return true;
}

/// `bytes` without the white space ("\t", "\n", "\v", "\f", "\r", " ") an encoded text may
/// be broken up by.
void readContextWithoutSpace(QByteArrayView bytes, QByteArray &out)
{
    out.resize(bytes.size());
    char *to = out.data();
    for (char c : bytes)
        if (c != ' ' && (c < '\t' || c > '\r'))
            *to++ = c;
    out.truncate(to - out.constData());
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

const char *CReadContext::AttributeOf(xmlNodePtr element, const char *name, bool anyNamespace,
                                      QByteArray &spare)
{
    if (!element || element->type != XML_ELEMENT_NODE)
        return nullptr;
    if (anyNamespace && element->doc && (element->doc->intSubset || element->doc->extSubset)) {
        // A document type may give attributes defaults: the tree's question knows them.
        xmlChar *text = xmlGetProp(element, BAD_CAST name);
        if (!text)
            return nullptr;
        spare = QByteArray(reinterpret_cast<const char *>(text));
        xmlFree(text);
        return spare.constData();
    }
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        if ((!anyNamespace && attribute->ns) || !xmlStrEqual(attribute->name, BAD_CAST name))
            continue;
        // Borrowed or joined, the bytes end with a zero.
        return readContextContent(reinterpret_cast<xmlNodePtr>(attribute), spare)
                   ? spare.constData()
                   : nullptr;
    }
    return nullptr;
}

void CReadContext::ReadText(xmlNodePtr node, QString &text, unsigned codePage) const
{
    CheckStop();
    ReadValueText(node, text, codePage);
}

void CReadContext::ReadValueText(xmlNodePtr node, QString &text, unsigned codePage)
{
    QByteArray content;
    if (!readContextContent(node, content))
        return;
    QByteArray spare;
    const char *given = node->type == XML_ELEMENT_NODE ? AttributeOf(node, "filter", true, spare)
                                                      : nullptr;
    QByteArray decoding;
    ReadValueText(content, given ? QByteArrayView(given) : QByteArrayView(), text, codePage,
                  decoding);
}

void CReadContext::ReadValueText(QByteArrayView content, QByteArrayView filter, QString &text,
                                 unsigned codePage, QByteArray &spare)
{
    bool spaced = false;
    if (filter == "A85" && readContextIsAscii(content, spaced)) {
        // Encoded text is ASCII: its bytes are its characters, copied without the white space
        // that may break them up (a copy ends with a zero).
        if (spaced) {
            readContextWithoutSpace(content, spare);
        } else {
            spare.resize(content.size());
            if (!content.isEmpty())
                std::memcpy(spare.data(), content.data(), std::size_t(content.size()));
        }
        text = spare.isEmpty()
                   ? QString::fromUtf8(content)
                   : readContextDecode(
                         readContextUpToZero(ZTML::CValueForms::DecodeCleanA85(spare.constData())),
                         codePage);
        return;
    }
    const QString raw = QString::fromUtf8(content);
    if (filter == "A85") {
        QByteArray cleaned = raw.toLatin1();
        cleaned.replace("] ] ", "]]");
        cleaned = cleaned.simplified().replace(' ', QByteArray());
        text = cleaned.isEmpty() ? raw
                                 : readContextDecode(readContextUpToZero(
                                                         ZTML::CValueForms::DecodeA85(cleaned)),
                                                     codePage);
        return;
    }
    if (filter == "tab") {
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
    // Every layout is copied into the project within one step: the end of a step sweeps the
    // project's whole format cache, so a step of its own per layout made the read grow with the
    // square of the number of layouts.
    kvx::CDoingScope step(m_project);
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
