#include "ZentrelClient/View/GlobalPropPage.h"

#include "Corvalin/Styles/ProjectStyle.h"
#include "Panovex/DialogParts/SilentEdit.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

using namespace nmProjectPropsText;

/// The text of a file time; "(unknown)" for a time the file system does not keep.
QString timeText(const QDateTime &time)
{
    if (!time.isValid())
        return projectPropsString(kUnknownTime);
    return QLocale().toString(time.toLocalTime(), QLocale::LongFormat);
}

} // namespace

CGlobalPropPage::CGlobalPropPage(CZTModel *model)
    : CExtPropertyPage(0, projectPropsString(kGeneralTab))
    , m_model(model)
{
    CZentrelDocBase *document = model ? model->GetDocument() : nullptr;
    if (!document)
        return;
    const QString path = document->GetPathName();
    SplitPath(path, m_values[Name], m_values[Location]);
    XProject *project = model->GetProject();
    auto *own = dynamic_cast<XChProject *>(project);
    if (XVersion *version = own ? own->GetVersion() : nullptr)
        m_values[Type] = FileTypeName(version->GetFileType());
    readFile(path);
}

void CGlobalPropPage::SplitPath(const QString &path, QString &name, QString &folder)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        name.clear();
        folder.clear();
        return;
    }
    name = path.mid(slash + 1);
    folder = path.left(slash);
}

QString CGlobalPropPage::FileTypeName(int code)
{
    if (code < 1 || code > kFileTypeCount)
        return projectPropsString(kUnknownType);
    return projectPropsString(kFileTypeIds[code - 1]);
}

QString CGlobalPropPage::SizeText(std::int64_t bytes)
{
    return projectPropsString(kSizeFormat)
        .arg(QString::number(double(bytes) / 1024.0, 'f', 1), QString::number(bytes));
}

void CGlobalPropPage::readFile(const QString &path)
{
    for (const EValue time : {Created, Modified, Accessed})
        m_values[std::size_t(time)] = projectPropsString(kUnknownTime);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists())
        return;
    // The attributes as this system has them: read-only is a file the user may not write,
    // hidden a name that starts with a dot; archive and system do not exist here.
    m_attributes[ReadOnly] = !file.isWritable();
    m_attributes[Hidden] = file.isHidden();
    m_values[Created] = timeText(file.birthTime());
    m_values[Modified] = timeText(file.lastModified());
    m_values[Accessed] = timeText(file.lastRead());
    m_values[Size] = SizeText(file.size());
}

bool CGlobalPropPage::FieldDefsLocked(CZTModel *model)
{
    XProject *project = model ? model->GetProject() : nullptr;
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked);
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mFieldDefsLocked) && style.m_fieldDefsLocked != 0;
}

void CGlobalPropPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const std::uint32_t labels[] = {0, kTypeLabel, kLocationLabel, kSizeLabel,
                                    kCreatedLabel, kModifiedLabel, kAccessedLabel};
    for (int which = 0; which < ValueCount; ++which) {
        auto *value = new nmZTUI::Edit::CSilentEdit(this);
        value->setReadOnly(true);
        value->setFrame(false);
        value->setText(m_values[std::size_t(which)]);
        value->setObjectName(QStringLiteral("general%1").arg(which));
        if (which == Name)
            form->addRow(value);
        else
            form->addRow(projectPropsString(labels[which]), value);
    }
    column->addLayout(form);

    auto *attributes = new QGroupBox(projectPropsString(kAttributesLabel), this);
    auto *boxes = new QVBoxLayout(attributes);
    const std::uint32_t names[] = {kReadOnlyLabel, kHiddenLabel, kArchiveLabel, kSystemLabel};
    for (int which = 0; which < AttributeCount; ++which) {
        auto *box = new QCheckBox(projectPropsString(names[which]), attributes);
        box->setChecked(m_attributes[std::size_t(which)]);
        box->setEnabled(false);
        boxes->addWidget(box);
    }
    column->addWidget(attributes);

    auto *custom = new QGroupBox(projectPropsString(kCustomLabel), this);
    auto *customColumn = new QVBoxLayout(custom);
    m_lock = new QCheckBox(projectPropsString(kLockFieldDefs), custom);
    m_lock->setObjectName(QStringLiteral("lockFieldDefinitions"));
    customColumn->addWidget(m_lock);
    column->addWidget(custom);
    column->addStretch(1);

    // A chart linked to a data source takes its field definitions from there: the lock is
    // not the user's to set.
    const bool linked = m_model && m_model->RefreshState().hasSourceValue;
    m_lock->setEnabled(m_model && m_model->GetProject() && !linked);
    m_lock->setChecked(m_lock->isEnabled() && FieldDefsLocked(m_model));
}

int CGlobalPropPage::OnApply()
{
    // A lock that is disabled (a linked chart) or was never shown is not the user's choice.
    if (m_lock && m_lock->isEnabled())
        m_chosenLock = m_lock->isChecked() ? 1 : 0;
    return 0;
}

bool CGlobalPropPage::HasChanges() const
{
    return m_chosenLock != -1 && (m_chosenLock == 1) != FieldDefsLocked(m_model);
}

bool CGlobalPropPage::ApplyChanges(CZTModel &model) const
{
    XProject *project = model.GetProject();
    if (&model != m_model || !project || !HasChanges())
        return false;
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked);
    style.m_fieldDefsLocked = std::uint8_t(m_chosenLock);
    CZTTransaction step(&model, projectPropsString(kGeneralStepName));
    if (IsFailureCode(model.ExecuteCommand(CZTCommand(static_cast<XObj *>(&style),
                                                      static_cast<XObj *>(project), nullptr, 0)))) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
