#include "Sharvel/Ribbon/XMLFiller.h"

#include "Platform/Paths/AppPaths.h"
#include "Platform/StringTable/StringTable.h"
#include "Platform/Xml/XmlDocument.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <libxml/tree.h>

#include <cstring>

namespace kvx::nmZTUI::Ribbons {

namespace {

// The largest document the fillers read: the shipped ones are far smaller.
constexpr qint64 kMaxRibbonDocumentBytes = 16 * 1024 * 1024;

QString ribbonDocumentIn(const QString &folder, const QString &language, unsigned resourceId)
{
    if (language.isEmpty() || !zt::platform::isSafeTranslationName(language))
        return {};
    const QString path = folder + language + QLatin1Char('/') +
                         QString::number(resourceId & 0xFFFFu) + QStringLiteral(".xml");
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

XMLFiller::~XMLFiller() = default;

QString XMLFiller::DocumentPath(unsigned resourceId, const QString &language,
                                const QString &dataFolder)
{
    const QString translated = ribbonDocumentIn(dataFolder, language, resourceId);
    if (!translated.isEmpty())
        return translated;
    return ribbonDocumentIn(dataFolder, QStringLiteral("en"), resourceId);
}

std::unique_ptr<CRibbonNode> XMLFiller::GenerateNode(CZTCustomizeSite *site)
{
    const QString path =
        DocumentPath(m_resourceId, zt::platform::translationLanguage(QStringLiteral("Sharvel")),
                     zt::platform::dataFolder());
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRibbonDocumentBytes)
        return nullptr;
    return GenerateNodeFrom(site, file.readAll());
}

std::unique_ptr<CRibbonNode> XMLFiller::GenerateNodeFrom(CZTCustomizeSite *site,
                                                         const QByteArray &bytes, QString *error)
{
    if (bytes.size() < 2 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xFE) {
        if (error)
            *error = QStringLiteral("The document does not begin with a UTF-16 byte-order mark.");
        return nullptr;
    }
    if (bytes.size() > kMaxRibbonDocumentBytes) {
        if (error)
            *error = QStringLiteral("The document is too large.");
        return nullptr;
    }
    // The parser reads the mark itself and takes the rest as UTF-16 little-endian text. A
    // ribbon has no document type: one could declare entities that multiply when a text is
    // read, as the chart documents cannot.
    const std::unique_ptr<zt::platform::XmlDocument> document = zt::platform::XmlDocument::parse(
        bytes, error, zt::platform::XmlDocument::ParseMode::WithoutDocumentType);
    if (!document)
        return nullptr;
    m_site = site;
    std::unique_ptr<CRibbonNode> tree = parseXML(document->doc());
    m_site = nullptr;
    return tree;
}

std::unique_ptr<CRibbonNode> XMLFiller::parseXML(_xmlDoc *)
{
    return nullptr;
}

CRibbonNode *XMLFiller::parseNode(_xmlNode *, CRibbonNode *)
{
    return nullptr;
}

void XMLFiller::recParse(_xmlNode *element, CRibbonNode *parent)
{
    for (xmlNode *child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (CRibbonNode *node = parseNode(child, parent))
            recParse(child, node);
    }
}

void XMLFiller::recParseDocument(_xmlDoc *document, CRibbonNode *parent)
{
    for (xmlNode *child = document->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (CRibbonNode *node = parseNode(child, parent))
            recParse(child, node);
    }
}

void XMLFiller::parseHotKey(_xmlNode *element, CRibbonNode *parent)
{
    parent->CmdKeyTipSet(textOf(element));
}

QString XMLFiller::textOf(_xmlNode *element)
{
    QString text;
    zt::platform::XmlDocument::textOf(element, text);
    return text;
}

bool XMLFiller::readNodeID(_xmlNode *element, QString &id)
{
    id.clear();
    xmlAttr *attribute = xmlHasProp(element, reinterpret_cast<const xmlChar *>("id"));
    if (!attribute)
        return false;
    zt::platform::XmlDocument::textOf(reinterpret_cast<xmlNode *>(attribute), id);
    return true;
}

bool XMLFiller::readStringNode(_xmlNode *element, const char *childName, QString &text)
{
    text.clear();
    for (xmlNode *child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE &&
            std::strcmp(reinterpret_cast<const char *>(child->name), childName) == 0) {
            text = textOf(child);
            return true;
        }
    }
    return false;
}

bool XMLFiller::readCaption(_xmlNode *element, QString &text)
{
    return readStringNode(element, "caption", text);
}

bool XMLFiller::readMainText(_xmlNode *element, QString &text)
{
    return readStringNode(element, "maintext", text);
}

bool XMLFiller::readSecText(_xmlNode *element, QString &text)
{
    return readStringNode(element, "sectext", text);
}

QByteArray XMLFiller::parentName(_xmlNode *element)
{
    xmlNode *parent = element->parent;
    if (!parent || parent->type != XML_ELEMENT_NODE)
        return {};
    return QByteArray(reinterpret_cast<const char *>(parent->name));
}

QImage XMLFiller::LoadBitmap(int id)
{
    if (id < 0)
        return {};
    return QImage(QStringLiteral(":/zentrel/bitmaps/%1.bmp").arg(id));
}

QImage XMLFiller::MakeMagentaTransparent(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage converted = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < converted.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(converted.scanLine(y));
        for (int x = 0; x < converted.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0x00FF00FFu)
                line[x] = 0;
        }
    }
    return converted;
}

void XMLFiller::LoadBMP32(QImage &image, int id)
{
    image = MakeMagentaTransparent(LoadBitmap(id));
}

} // namespace kvx::nmZTUI::Ribbons
