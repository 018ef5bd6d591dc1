#pragma once
// The comments panel's test fixture: a designed chart of 30 boxes shown in a chart view with
// the panel over it, the program's comments editor, a recording editor, the machine's default
// printer named for a test, and readers of the panel's rows, cells and workbooks.

#include "RecordingLauncher.h"
#include "DesignedViewFixture.h"
#include "ModelChangeSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Comments/ExtGridCellRichEdit.h"
#include "Panovex/Comments/RichEditForCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/tests/RecordingHelpService.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/RichText/RichHelper.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/CommentsEdit.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "ZentrelClient/Controllers/CommentController.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/XRichEdit.h"
#include "Widgora/PropList/ListFontSheet.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMenu>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>

#include <gtest/gtest.h>

namespace kvx::test::comments_panel {


using modelchanges::NewestUndoName;

class COneModel final : public IChartModelFinder
{
public:
    explicit COneModel(CZTModel &model)
        : m_model(model)
    {}
    CZTModel *ActiveModel() override { return &m_model; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        return project && project == m_model.GetProject() ? &m_model : nullptr;
    }

private:
    CZTModel &m_model;
};

inline QString plainOf(XObj *drawing)
{
    XVariant value;
    CDrawing *comment = CDrawing::Of(drawing);
    return comment && comment->GetPlainText(value, nullptr) ? value.GetText().trimmed()
                                                            : QString();
}

/// An in-place editor of another panel that refuses to close while `stays`.
class CStubbornEditor final : public IZTEditor
{
public:
    bool OnActivateEditor(XChartApp *) override { return true; }
    bool OnDeActivateEditor(XChartApp *) override { return !stays; }
    bool IsActiveEditor() const override { return true; }
    bool CanCloseEditor() override { return !stays; }
    bool ElementChanging(XObj *, EReason) override { return true; }
    bool stays = true;
};

/// The dark pixels `cell` paints into a white picture of `size`.
inline int paintedDarkPixels(const CExtGridCellRichEdit &cell, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        cell.Paint(painter, QRect(QPoint(0, 0), size));
    }
    int dark = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (picture.pixelColor(x, y).lightness() < 160)
                ++dark;
    return dark;
}


/// The sheets and strings of a workbook (its texts), read by Python's zip reader.
inline QString workbookTexts(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                 "print(''.join(z.read(n).decode() for n in z.namelist() "
                                 "if n.startswith('xl/')))"),
                  path});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The application's comment editing, each list it is given to delete recorded before it
/// deletes them.
class CRecordingCommentsEdit final : public ICommentsEdit
{
public:
    explicit CRecordingCommentsEdit(ICommentsEdit &real)
        : m_real(real)
    {}
    bool AddComment(CZTView *view, XPtr<XObj> *out) override
    {
        return m_real.AddComment(view, out);
    }
    bool CanAddComment(CZTView *view) override { return m_real.CanAddComment(view); }
    bool DeleteComments(const nmZTUI::View::CXObjList &comments) override
    {
        deleted.push_back(comments.Objects());
        return m_real.DeleteComments(comments);
    }
    bool ModifyComment(XObj *comment, const QString &rtf, XProperty *style) override
    {
        return m_real.ModifyComment(comment, rtf, style);
    }
    bool RunFontSheet(CStdPropList &list, QWidget *parent) override
    {
        return m_real.RunFontSheet(list, parent);
    }
    std::vector<std::vector<XObj *>> deleted;

private:
    ICommentsEdit &m_real;
};

/// The name a test gives the machine's default printer.
inline constexpr const char *kTestPrinter = "ZentrelTestPrinter";

/// The machine's default printer for the length of a test: the print system's own answer with
/// the user's choice of printer (LPDEST) set to `name`, or taken away for none.
class CDefaultPrinterNamed
{
public:
    explicit CDefaultPrinterNamed(const char *name)
        : m_had(qEnvironmentVariableIsSet("LPDEST"))
        , m_before(qgetenv("LPDEST"))
    {
        if (name)
            qputenv("LPDEST", name);
        else
            qunsetenv("LPDEST");
        sm::TSysData::GetSigletonSysData().updatePrinterExisting();
    }
    ~CDefaultPrinterNamed()
    {
        if (m_had)
            qputenv("LPDEST", m_before);
        else
            qunsetenv("LPDEST");
        sm::TSysData::GetSigletonSysData().updatePrinterExisting();
    }
    CDefaultPrinterNamed(const CDefaultPrinterNamed &) = delete;
    CDefaultPrinterNamed &operator=(const CDefaultPrinterNamed &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

/// The commands of `panel`'s toolbar buttons, in order.
inline std::vector<std::uint32_t> buttonsOf(CCommentPanel &panel)
{
    std::vector<std::uint32_t> buttons;
    for (int i = 0; i < panel.ToolBar()->GetButtonsCount(); ++i)
        buttons.push_back(panel.ToolBar()->GetButtonCommand(i));
    return buttons;
}

/// The application of the chart reader: comments are shown, not changed.
class CReaderHostApp final : public CZentrelBaseApp
{
public:
    std::vector<IShellDocument *> GetDocuments() const override { return {}; }
    int GetHostKind() const override { return 3; }
};

class CommentsPanel : public CDesignedViewTest<30>
{
protected:
    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        app.Services().Register<ICommentsEdit>(&edit);
        // The chart window's commands ask the process's application.
        current = CChartAppImpl::CurrentApp();
        if (current && current != &app)
            current->Services().Register<ICommentsEdit>(&edit);
        factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        panel = std::make_unique<CCommentPanel>(nullptr);
        panel->doCreate(&app, nullptr);
        panel->resize(600, 300);
        panel->show();
        panel->OnSelectionChanged(nullptr, view.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        panel.reset();
        view.reset();
        if (!factoryBefore)
            CZTEditorFactory::Uninstall();
        app.Services().Unregister<ICommentsEdit>(&edit);
        if (current && current != &app)
            current->Services().Unregister<ICommentsEdit>(&edit);
    }
    CCommentControlNew &Grid() { return *panel->Grid(); }
    QString Cell(long column, long row)
    {
        QString text;
        Grid().GetInnerText(column, row, text);
        return text;
    }
    /// A comment with `text` on box `index` of the chart shown, made as the user's steps.
    XObj *Comment(std::size_t index, const QString &text)
    {
        std::vector<CZTGroupBox *> boxes = Boxes();
        if (index >= boxes.size())
            return nullptr;
        XPtr<XObj> made;
        if (!org.Model().InsertComment(boxes[index]->AsBox(), view->GetTessarin(), &made))
            return nullptr;
        XVariant value;
        value.SetText(text);
        if (!org.Model().ChangeContents(value, made.Get(), 0, nullptr))
            return nullptr;
        QApplication::processEvents();
        return made.Get();
    }
    CZTGroupBox *HotBox()
    {
        return dynamic_cast<CZTGroupBox *>(view->GetSelection()->GetActiveElement());
    }
    XChPosition *PositionOf(XObj *drawing)
    {
        const long row = Grid().RowOfDrawing(drawing);
        return row < 0 ? nullptr
                       : dynamic_cast<XChPosition *>(
                             Grid().Comments()[std::size_t(row)].position.Get());
    }

    COneModel models{org.Model()};
    CCommentsEdit edit{models};
    std::unique_ptr<CCommentPanel> panel;
    CChartAppImpl *current = nullptr;
    bool factoryBefore = false;
};

} // namespace kvx::test::comments_panel
