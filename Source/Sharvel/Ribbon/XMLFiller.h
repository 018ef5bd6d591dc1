#pragma once
// XMLFiller: what the ribbon and file-menu fillers share. A filler names its document by a
// number; the document is the file <number>.xml of share/zentrel/<language>/, the user
// interface's language first (a translated copy takes the place of the built-in one), then
// "en". A document is UTF-16 text with a byte-order mark, read through the platform's XML
// layer (no network, no outside DTD, no entity substitution) and never validated. The tree is
// walked depth first in document order: each recognised element either makes a node,
// appended to its parent node, or works on its parent node; an element of any other name is
// skipped with everything inside it.
//
// Images are the program's bitmaps, the Qt resources ":/zentrel/bitmaps/<id>.bmp".

#include "Sharvel/Ribbon/Filler.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

struct _xmlDoc;
struct _xmlNode;

namespace kvx::nmZTUI::Ribbons {

class XMLFiller : public IFiller
{
public:
    explicit XMLFiller(unsigned resourceId)
        : m_resourceId(resourceId)
    {}
    XMLFiller(const XMLFiller &) = default;
    XMLFiller &operator=(const XMLFiller &) = default;
    ~XMLFiller() override;

    /// Reads the filler's document; none when it is missing or does not parse.
    std::unique_ptr<CRibbonNode> GenerateNode(CZTCustomizeSite *site) override;
    /// Reads `bytes` as the filler's document; none, with the reason in `error`, when they are
    /// not UTF-16 text with a byte-order mark or do not parse.
    std::unique_ptr<CRibbonNode> GenerateNodeFrom(CZTCustomizeSite *site, const QByteArray &bytes,
                                                  QString *error = nullptr);

    unsigned ResourceId() const { return m_resourceId; }
    /// The file of the document `resourceId` below `dataFolder`: the copy in `language`'s
    /// folder, else the built-in one in "en"; empty when neither is there.
    static QString DocumentPath(unsigned resourceId, const QString &language,
                                const QString &dataFolder);

    /// Every pixel of colour red 255, green 0, blue 255 made fully transparent, in 32 bits.
    static QImage MakeMagentaTransparent(const QImage &image);

protected:
    virtual std::unique_ptr<CRibbonNode> parseXML(_xmlDoc *document);
    /// The node under which the children of `element` are read, or none to skip them.
    virtual CRibbonNode *parseNode(_xmlNode *element, CRibbonNode *parent);

    /// Reads every child of `element` (of the document) under `parent`, in document order.
    void recParse(_xmlNode *element, CRibbonNode *parent);
    void recParseDocument(_xmlDoc *document, CRibbonNode *parent);
    void parseHotKey(_xmlNode *element, CRibbonNode *parent);
    static bool readNodeID(_xmlNode *element, QString &id);
    static bool readStringNode(_xmlNode *element, const char *childName, QString &text);
    static bool readCaption(_xmlNode *element, QString &text);
    static bool readMainText(_xmlNode *element, QString &text);
    static bool readSecText(_xmlNode *element, QString &text);
    /// The element's own text.
    static QString textOf(_xmlNode *element);
    /// The local name of the element's parent element; empty for none.
    static QByteArray parentName(_xmlNode *element);
    /// Loads the bitmap `id` into `image` in 32 bits with magenta transparent; an id without a
    /// bitmap leaves the image empty.
    static void LoadBMP32(QImage &image, int id);
    /// The bitmap `id` as it is stored; empty for none.
    static QImage LoadBitmap(int id);

    CZTCustomizeSite *Site() const { return m_site; }

private:
    unsigned m_resourceId;
    CZTCustomizeSite *m_site = nullptr;
};

} // namespace kvx::nmZTUI::Ribbons
