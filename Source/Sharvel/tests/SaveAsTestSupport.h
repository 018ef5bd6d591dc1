#pragma once
// What the Save As tests share: a document with a generated organisation (and, on request, a
// view showing its first chart), and a fixture that runs the document's Save As with the
// program's file dialog, a test's function acting in it while the prompter runs it.

#include "DocTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Registry/AppProfile.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kvx::test {

/// A document with a generated organisation and, on request, a view showing its first chart
/// as the document's current view.
struct CShownDocument
{
    CShownDocument(CDocTestApp &owner, bool withView)
        : app(owner)
        , document(owner)
    {
        if (document.Generate(8) && withView)
            Show();
    }
    /// A view showing the first chart becomes the document's current view.
    void Show()
    {
        subChart = document.FirstSubChart();
        view = std::make_unique<CZTView>();
        view->resize(400, 300);
        view->OnInitialUpdate();
        if (subChart)
            view->Init(subChart.Get());
        document.SetCurrentView(view.get());
        app.activeView = view.get();
    }
    ~CShownDocument()
    {
        document.SetCurrentView(nullptr);
        view.reset();
        subChart.Release();
    }
    CDocTestApp &app;
    CTestChartDocument document;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
};

inline bool hasDataSource(CTestChartDocument &document)
{
    CProject *project = document.Project();
    if (!project)
        return false;
    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frSavedValue);
    return info.savedValue != -1;
}

class CSaveAsFixture : public ::testing::Test
{
protected:
    CSaveAsFixture()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&factory);
    }
    ~CSaveAsFixture() override
    {
        app.activeView = nullptr;
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    /// Runs the document's Save As with `drive` acting in the dialog.
    bool run(CTestChartDocument &document, bool replace, bool selection, int type,
             const std::function<void(CSaveTypeDialog &)> &drive)
    {
        prompter.OnModal(
            [drive](QDialog &dialog) { drive(dynamic_cast<CSaveTypeDialog &>(dialog)); });
        record = nullptr;
        return document.ShowSaveChartDialog(replace, selection, fileName, record, EFileType(type));
    }
    static void choose(CSaveTypeDialog &dialog, int entry)
    {
        dialog.FileTypeBox()->setCurrentIndex(entry);
        emit dialog.FileTypeBox()->activated(entry);
        QApplication::processEvents();
    }
    void submit(CSaveTypeDialog &dialog, const QString &name)
    {
        dialog.NavigatePath(folder);
        QLineEdit *edit = dialog.FileNameBox()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
        QTest::mouseClick(dialog.SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    CDocTestApp app;
    zt::test::RecordingPrompter prompter;
    CZTFileDialogFactory factory;
    QString folder = zt::test::makeTempFolder(QStringLiteral("saveas"));
    QString fileName;
    tagXOFN *record = nullptr;

private:
    IFileDialogFactory *m_former = nullptr;
};

} // namespace kvx::test
