#include "Panovex/Profile/HtmlProfileText.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Profile/ProfileRow.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QStringConverter>
#include <QtCore/QStringDecoder>

#include <vector>

namespace kvx {
namespace {

constexpr int kPictureFieldType = 5;

QString htmlFieldName(XChFieldDef *field)
{
    CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
    if (!data || !data->HasName())
        return {};
    XVariant text;
    data->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

/// The named field definitions of `project` in its order; false when they cannot be listed.
bool htmlNamedFields(XProject *project, std::vector<std::pair<QString, XChFieldDef *>> &out,
                     std::vector<XPtr<XObj>> &keep)
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return false;
    XPtr<XIterator> list;
    chartProject->GetFieldDefs(&list);
    if (!list)
        return false;
    keep = listedObjects(list.Get());
    for (const XPtr<XObj> &object : keep) {
        XChFieldDef *field = object ? object->AsFieldDef() : nullptr;
        const QString name = htmlFieldName(field);
        if (!name.isEmpty())
            out.emplace_back(name, field);
    }
    return true;
}

} // namespace

QString HtmlReferenceName(const QString &name)
{
    return name.toHtmlEscaped().replace(QLatin1Char('@'), QLatin1String("&#64;"));
}

HtmlNames HtmlFieldNames(XProject *project)
{
    HtmlNames names;
    std::vector<std::pair<QString, XChFieldDef *>> fields;
    std::vector<XPtr<XObj>> keep;
    if (!htmlNamedFields(project, fields, keep))
        return names;
    for (const auto &[name, field] : fields)
        names.emplace(name, int(field->GetId()));
    // The written form of a name counts only where no field is named so itself.
    for (const auto &[name, field] : fields)
        names.emplace(HtmlReferenceName(name), int(field->GetId()));
    return names;
}

bool g_fnGenerateHtmlProfileText(XProject *project, QString &out)
{
    out.clear();
    std::vector<std::pair<QString, XChFieldDef *>> fields;
    std::vector<XPtr<XObj>> keep;
    if (!project || !htmlNamedFields(project, fields, keep))
        return false;
    out += QStringLiteral("<html>\n<head>\n<title>Profile</title>\n</head>\n<body>\n");
    out += QStringLiteral("<TABLE id=\"Tbl1\" cellSpacing=\"1\" cellPadding=\"1\" width=\"400\" "
                          "border=\"0\" height=\"70\">\n");
    for (const auto &[name, field] : fields) {
        const QString shown = name.toHtmlEscaped();
        const QString reference = QStringLiteral("[@") + HtmlReferenceName(name) +
                                  QStringLiteral("@]");
        const bool picture = field->FieldType() == kPictureFieldType;
        const bool link = CProfileRow::IsLinkField(*field);
        out += QStringLiteral("<TR>\n");
        out += QStringLiteral("<TD width=\"100\"><i>") + shown + QStringLiteral(":</i>\n</TD>\n");
        out += QStringLiteral("<TD>");
        // Links open through the program's link opener; the page names no window for them.
        if (picture && link)
            out += QStringLiteral("<a href=\"") + reference + QStringLiteral("\">") +
                   QStringLiteral("<img src=\"") + reference +
                   QStringLiteral("\" align=\"left\" height=\"200\">") + QStringLiteral("</a>");
        else if (link)
            out += QStringLiteral("<STRONG><a href=\"") + reference + QStringLiteral("\">") +
                   reference + QStringLiteral("</a></STRONG>");
        else if (picture)
            out += QStringLiteral("<img src=\"") + reference +
                   QStringLiteral("\" align=\"left\" height=\"200\">");
        else
            out += QStringLiteral("\n<P><B>") + reference + QStringLiteral("</B></P>\n");
        out += QStringLiteral("</TD>\n</TR>\n");
    }
    out += QStringLiteral("</TABLE>\n</body>\n</html>\n");
    return true;
}

QString DecodeHtmlTemplate(const QByteArray &bytes, const QString &declared)
{
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes);
        marked && bytes.size() >= 2) {
        // Only a real mark decides here: data without one answers nothing or its guess.
        const bool hasMark = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
                             bytes.startsWith("\xFE\xFF");
        if (hasMark) {
            QStringDecoder decoder(*marked, QStringConverter::Flag::ConvertInitialBom);
            QString text = decoder.decode(bytes);
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            return text;
        }
    }
    if (!declared.isEmpty()) {
        if (const std::optional<QStringConverter::Encoding> named =
                QStringConverter::encodingForName(declared.trimmed().toLatin1().constData())) {
            QStringDecoder decoder(*named);
            return decoder.decode(bytes);
        }
    }
    // A page that declares no charset is read in the system's encoding (the reader of the
    // page's head would answer UTF-8 for it).
    const bool declares = bytes.left(4096).toLower().contains("charset");
    if (const std::optional<QStringConverter::Encoding> declared =
            declares ? QStringConverter::encodingForHtml(bytes) : std::nullopt) {
        QStringDecoder decoder(*declared);
        return decoder.decode(bytes);
    }
    QStringDecoder local(QStringConverter::System);
    return local.decode(bytes);
}

} // namespace kvx
