#pragma once
// Shared by the thumbnail and preview tests: organisations whose boxes have a look, a host
// whose backing hands out the chart library's previews, a box design that presents a sample
// box, and little-endian readers of the bitmap file.

#include "ChartTestSupport.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/WmfReader.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/TemplatePreview.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "HolderDoubles.h"
#include "ImageHelper/ImgTypes.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxPreview.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "Tessarin/Outputs/ChartPreviews.h"
#include "Tessarin/Outputs/PreviewBitmapFile.h"
#include "Tessarin/Outputs/PreviewMetafile.h"
#include "Tessarin/Outputs/ThumbnailFit.h"
#include "Tessarin/Outputs/ZTBitmap.h"
#include "Tessarin/Outputs/ZTPicture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace kvx::test::thumbnail_preview {

inline std::uint32_t le32(const QByteArray &bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

inline std::uint16_t le16(const QByteArray &bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

/// Gives every box of the organisation a size and a look through the model's own commands
/// (one undo step): 1.5 by 0.75 inches, a green fill in a dark frame.
inline void giveLooks(CProject &project, COrgGenerator &generator)
{
    CDoingScope step(&project);
    for (CPosition *position : generator.Boxes()) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(1.5, 0.75);
        position->SetProp(&layout);
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRectangle;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0x40A040;
        look.m_borderStyle = brSingle;
        look.m_borderColor = 0x404040;
        position->SetProp(&look);
    }
}

/// A generated organisation in the new chart's design (its boxes show their persons' names,
/// titles and departments) whose boxes have a look.
struct CLookedChart : CGeneratedChart
{
    explicit CLookedChart(int boxes)
        : CGeneratedChart(boxes, COrgGenerator::EShape::Organisation, true,
                          COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default)
    {
        if (built)
            giveLooks(*project, *generator);
    }
};

/// The host's backing as the chart library's host services give it: previews come from
/// createPreview, or none at all.
class PreviewBacking final : public XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return false; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override
    {
        ++calls;
        return drawPreviews ? CChartPreviews::createPreview(buffer, length, width, height, subject)
                            : 0;
    }
    std::uint32_t GetTemplatesBkColor() const override { return background; }
    bool GetTemplatesPath(int templateType, QString &out) const override
    {
        if (templateType < 0 || templateType > 3 || templatesPaths[templateType].isEmpty())
            return false;
        out = templatesPaths[templateType];
        return true;
    }

    QString templatesPaths[4];

    bool drawPreviews = true;
    std::uint32_t background = 0xFFFFFF;
    mutable int calls = 0;
};

struct PreviewHost
{
    PreviewHost()
    {
        app.richText = &richText;
        app.userInfo = &user;
        app.reports = &reports;
        app.backing = &backing;
    }
    ChartAppDouble app;
    RichTextDouble richText;
    UserInfoDouble user;
    ReportsManagerDouble reports;
    PreviewBacking backing;
};

/// A generated organisation in a project made for `host`, saved as a chart file at `path`.
inline bool saveOrganisation(PreviewHost &host, int boxes, const QString &path)
{
    XProject *made = nullptr;
    if (XCreateProject(&made, &host.app, true, nullptr) != 0 || !made)
        return false;
    XPtr<CProject> project;
    project.Attach(dynamic_cast<CProject *>(made->AsDataUnknown()));
    if (!project)
        return false;
    COrgGenerator generator(*project, boxes);
    generator.SetWithPersons(true);
    const bool built = generator.Build() == COrgGenerator::EBuild::Built;
    if (built)
        giveLooks(*project, generator);
    const int saved = built ? XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                               path.toStdWString().c_str(), 29, false)
                            : -1;
    project->ClearHistory(true, true);
    return saved == 0;
}

/// The preview an opened branch template draws: a red 40 x 30 bitmap file.
inline int redTemplatePreview(XProject *, void *buffer, long &length, int &width, int &height,
                              bool)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const QByteArray file = CPreviewBitmapFile::Encode(red);
    if (length < long(file.size()))
        return 0;
    std::memcpy(buffer, file.constData(), std::size_t(file.size()));
    length = long(file.size());
    width = 40;
    height = 30;
    return zt::eImgBmp;
}

/// A box design that presents one position of a chart as its sample box.
class SampleDesign final : public CObj, public XChBoxDesign
{
public:
    explicit SampleDesign(XChPosition *sample)
        : m_sample(sample)
    {}
    bool AsPosition(XPtr<XChPosition> *out) override
    {
        *out = m_sample;
        return bool(m_sample);
    }

private:
    XPtr<XChPosition> m_sample;
};

/// The first box of a laid-out chart of the generated organisation.
inline XPtr<XChPosition> firstPosition(CGeneratedChart &org)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    if (boxes.IsEmpty())
        return {};
    return XPtr<XChPosition>(boxes.GetHead()->GetXPosition());
}

} // namespace kvx::test::thumbnail_preview
