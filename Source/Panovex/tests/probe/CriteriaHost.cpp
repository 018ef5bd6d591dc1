// The probe's criteria host (see CriteriaHost.h).

#include "CriteriaHost.h"
#include "ProbeLoop.h"

#include "Corvalin/fuzz/FuzzProject.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/SearchPanelHost.h"
#include "Smorvale/Expression/Expression.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace kvx::probe {
namespace {

/// The application object the designed organisation is made under (its new charts' design).
class CHostApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

void say(const QString &line)
{
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

/// The panel around the editor: a search button before it, a "Search What:" box after it.
class CProbeSearchPanel final : public QWidget, public ISearchPanelHost
{
public:
    explicit CProbeSearchPanel(XProject *project)
    {
        auto *layout = new QVBoxLayout(this);
        m_button = new QPushButton(QStringLiteral("Search"), this);
        m_editor = new CExpressionCtrl(project, emList, nullptr, 0, nullptr, this);
        m_what = new QLineEdit(this);
        layout->addWidget(m_button);
        layout->addWidget(m_editor);
        layout->addWidget(m_what);
        m_editor->setSearchPanel(this);
        QObject::connect(m_editor->fieldBox(0), &QComboBox::activated, this, [this] {
            QStringList shown;
            for (int i = 0; i < m_editor->contentsBox(0)->count(); ++i)
                shown << m_editor->contentsBox(0)->itemText(i);
            say(QStringLiteral("suggested ") + shown.join(QLatin1Char('|')));
        });
    }

    void Search() override
    {
        XPtr<CExpression> criterion;
        if (!m_editor->getExpression(criterion, false) || !criterion) {
            say(QStringLiteral("criterion-refused"));
            return;
        }
        const auto &options = criterion->GetCountOptions();
        say(QStringLiteral("criterion case=%1 word=%2 %3")
                .arg(int(options.caseSensitive))
                .arg(int(options.wholeWord))
                .arg(criterion->Stringize()));
    }
    bool ShowResultMenu(const QPoint &) override { return false; }
    QWidget *SearchButton() const override { return m_button; }
    QWidget *SearchWhatBox() const override { return m_what; }

    /// The screen points of the boxes a user reaches: the centres of the first two rows'
    /// field, comparison and contents boxes (the contents box by its arrow), the second row's
    /// and/or box and the Match Case box.
    QString Points() const
    {
        QStringList out;
        auto centre = [&out](QWidget *widget) {
            const QPoint at = widget->mapToGlobal(widget->rect().center());
            out << QString::number(at.x()) << QString::number(at.y());
        };
        auto arrow = [&out](QWidget *widget) {
            const QPoint at = widget->mapToGlobal(
                QPoint(widget->width() - 8, widget->height() / 2));
            out << QString::number(at.x()) << QString::number(at.y());
        };
        for (int row = 0; row < 2; ++row) {
            if (row == 1)
                centre(m_editor->andOrBox(1));
            centre(m_editor->fieldBox(row));
            centre(m_editor->comparisonBox(row));
            arrow(m_editor->contentsBox(row));
        }
        centre(m_editor->matchCase());
        return out.join(QLatin1Char(' '));
    }

private:
    CExpressionCtrl *m_editor = nullptr;
    QPushButton *m_button = nullptr;
    QLineEdit *m_what = nullptr;
};

} // namespace

int criteriaHost(int argc, char **argv)
{
    QApplication application(argc, argv);
    CHostApp app;
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    int result = 0;
    {
        test::COrgGenerator generator(*project, 60);
        generator.SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator.Build() != test::COrgGenerator::EBuild::Built) {
            say(QStringLiteral("no-chart"));
            project->Detach();
            return 3;
        }
        CProbeSearchPanel panel(project.Get());
        panel.setWindowTitle(QStringLiteral("PanovexProbe criteria"));
        panel.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), 760, 300);
        panel.show();
        QTimer::singleShot(800, &panel, [&panel] {
            panel.activateWindow();
            say(QStringLiteral("ready ") + panel.Points());
        });
        result = runUntilInputCloses(application);
    }
    project->ClearHistory(true, true);
    project->Detach();
    return result;
}

} // namespace kvx::probe
