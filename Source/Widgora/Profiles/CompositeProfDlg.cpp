#include "Widgora/Profiles/CompositeProfDlg.h"

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Widgora/Profiles/ProfileLayout.h"
#include "Widgora/Profiles/ProfileLayoutDlg.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Texts/ProfileDlgTexts.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

namespace kvx {

namespace pt = nmProfileDlgText;

namespace {

constexpr int kIdRole = Qt::UserRole;

/// The layout dialog's view of the edit copy: its primary list is the copy's members.
class CCopyLayout final : public IProfileLayout
{
public:
    explicit CCopyLayout(XProfile &copy)
        : m_copy(copy)
    {}
    int GetCompViewType() const override { return m_copy.GetCompViewType(); }
    void AddCompViewType(int bits) override
    {
        m_copy.AddCompViewType(bits);
        m_copy.SetModified();
    }
    void RemCompViewType(int bits) override
    {
        m_copy.RemCompViewType(bits);
        m_copy.SetModified();
    }
    bool GetCompositeProfiles(std::vector<int> &ids, bool second) const override
    {
        std::vector<std::int32_t> held;
        m_copy.GetCompositeProfiles(held, !second);
        ids.insert(ids.begin(), held.begin(), held.end());
        return true;
    }
    int GetCompViewWidth(int memberId) const override { return m_copy.GetCompViewWidth(memberId); }
    void SetCompViewWidth(int memberId, int width) override
    {
        m_copy.SetCompViewWidth(memberId, width);
        m_copy.SetModified();
    }

private:
    XProfile &m_copy;
};

/// Where the format sheet's changes go: a box look into the copy's composite box look, a text
/// look into the names' text look, a profile style's name option into the view-type bits.
class CCompositeFormatSink final : public IXPropEvent
{
public:
    explicit CCompositeFormatSink(XProfile &copy)
        : m_copy(copy)
    {}
    bool ApplyPropList(CStdPropList *list) override
    {
        if (!list)
            return false;
        bool taken = false;
        if (auto *box = dynamic_cast<CBoxStyle *>(list->Find(xpBoxStyle))) {
            m_copy.m_compBoxStyle.CopyMemberValues(*box, box->m_members);
            m_copy.m_compBoxStyle.m_members |= box->m_members;
            m_copy.m_compBoxStyle.m_members &= ~CBoxStyle::mShape;
            taken = true;
        }
        if (auto *text = dynamic_cast<CTextStyle *>(list->Find(xpTextStyle))) {
            m_copy.m_compTextStyle.CopyMemberValues(*text, text->m_members);
            m_copy.m_compTextStyle.m_members |= text->m_members;
            taken = true;
        }
        if (auto *style = dynamic_cast<CProfileStyle *>(list->Find(xpProfileStyle))) {
            if (style->m_options & poShowName)
                m_copy.AddCompViewType(XProfile::kCompositeOption);
            else
                m_copy.RemCompViewType(XProfile::kCompositeOption);
            taken = true;
        }
        if (taken)
            m_copy.SetModified();
        return taken;
    }

private:
    XProfile &m_copy;
};

/// Tells the page which of its two lists was pressed last.
class CClkListFilter final : public QObject
{
public:
    CClkListFilter(CCompositeProfDlg &page, CCompositeProfDlg::EActive active, QObject *parent)
        : QObject(parent)
        , m_page(page)
        , m_active(active)
    {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
            m_page.SetActive(m_active);
        return QObject::eventFilter(watched, event);
    }

private:
    CCompositeProfDlg &m_page;
    CCompositeProfDlg::EActive m_active;
};

QListWidget *moveItem(QListWidget *from, int row, QListWidget *to)
{
    QListWidgetItem *item = from->takeItem(row);
    if (item)
        to->addItem(item);
    return to;
}

} // namespace

CCompositeProfDlg::CCompositeProfDlg(XProfile *copy, XProject *project, CProfileDlg *owner)
    : m_copy(copy)
    , m_project(project)
    , m_owner(owner)
{}

CCompositeProfDlg::~CCompositeProfDlg() = default;

bool CCompositeProfDlg::CreatePage(QWidget *host)
{
    m_page = MakePageWindow(host, kTemplateId);
    auto *grid = new QGridLayout(m_page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto list = [this, grid](int id, std::uint32_t text, int row, int col, int rows) {
        auto *label = new QLabel(pt::profileDlgString(text), m_page);
        auto *made = new QListWidget(m_page);
        made->setObjectName(QStringLiteral("list%1").arg(id));
        made->setSelectionMode(QAbstractItemView::ExtendedSelection);
        label->setBuddy(made);
        auto *column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(made, 1);
        grid->addLayout(column, row, col, rows, 1);
        return made;
    };
    m_available = list(kAvailableId, pt::kAvailableProfiles, 0, 0, 2);
    m_members = list(kMembersId, pt::kSelectedProfiles, 0, 2, 1);
    m_tabs = list(kTabsId, pt::kSelectedTabs, 1, 2, 1);
    auto button = [this](QBoxLayout *into, int id, std::uint32_t text) {
        auto *made = new QPushButton(pt::profileDlgString(text), m_page);
        made->setObjectName(QStringLiteral("button%1").arg(id));
        made->setAutoDefault(false);
        into->addWidget(made);
        m_buttons[id] = made;
    };
    auto *upper = new QVBoxLayout;
    upper->addStretch(1);
    button(upper, kAddId, pt::kAdd);
    button(upper, kRemoveId, pt::kRemove);
    upper->addStretch(1);
    grid->addLayout(upper, 0, 1);
    auto *lower = new QVBoxLayout;
    lower->addStretch(1);
    button(lower, kAddTabId, pt::kAddTab);
    button(lower, kRemoveTabId, pt::kRemoveTab);
    lower->addStretch(1);
    grid->addLayout(lower, 1, 1);
    auto *below = new QHBoxLayout;
    below->addStretch(1);
    button(below, kMoveUpId, pt::kMoveUp);
    button(below, kMoveDownId, pt::kMoveDown);
    button(below, kFormatId, pt::kCompositeFormat);
    button(below, kLayoutId, pt::kLayout);
    button(below, kConditionsId, pt::kCompositeConditions);
    grid->addLayout(below, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    QObject::connect(m_buttons[kAddId], &QPushButton::clicked, m_page, [this] { OnAdd(false); });
    QObject::connect(m_buttons[kAddTabId], &QPushButton::clicked, m_page, [this] { OnAdd(true); });
    QObject::connect(m_buttons[kRemoveId], &QPushButton::clicked, m_page, [this] { OnRemove(false); });
    QObject::connect(m_buttons[kRemoveTabId], &QPushButton::clicked, m_page,
                     [this] { OnRemove(true); });
    QObject::connect(m_buttons[kMoveUpId], &QPushButton::clicked, m_page, [this] { OnMoveUp(); });
    QObject::connect(m_buttons[kMoveDownId], &QPushButton::clicked, m_page, [this] { OnMoveDown(); });
    QObject::connect(m_buttons[kLayoutId], &QPushButton::clicked, m_page, [this] { OnLayout(); });
    QObject::connect(m_buttons[kFormatId], &QPushButton::clicked, m_page, [this] { OnFormat(); });
    QObject::connect(m_buttons[kConditionsId], &QPushButton::clicked, m_page,
                     [this] { OnConditions(); });
    for (QListWidget *each : {m_available.data(), m_members.data(), m_tabs.data()})
        QObject::connect(each, &QListWidget::itemSelectionChanged, m_page, [this] { UpdateButtons(); });
    m_members->installEventFilter(new CClkListFilter(*this, alMembers, m_members));
    m_members->viewport()->installEventFilter(new CClkListFilter(*this, alMembers, m_members));
    m_tabs->installEventFilter(new CClkListFilter(*this, alTabs, m_tabs));
    m_tabs->viewport()->installEventFilter(new CClkListFilter(*this, alTabs, m_tabs));

    auto *chProject = dynamic_cast<XChProject *>(m_project.Get());
    XPtr<XIterator> profiles;
    if (m_copy && chProject)
        chProject->GetProfiles(&profiles);
    if (profiles) {
        profiles->Reset();
        for (XPtr<XObj> next; profiles->Next(next);) {
            XPtr<XChProfile> profile(next.Get());
            if (!profile || profile.Get() == m_copy->GetOriginalProfile())
                continue;
            if (const int kind = profile->GetProfileKind(); kind == ptComposite || kind == ptHtml)
                continue;
            auto *data = dynamic_cast<XDataUnknown *>(next.Get());
            if (!data)
                continue;
            XVariant name;
            data->GetValue(name);
            auto *item = new QListWidgetItem(name.GetText(), m_available);
            item->setData(kIdRole, int(data->GetId()));
        }
    }
    if (m_copy)
        for (bool members : {true, false}) {
            std::vector<std::int32_t> ids;
            m_copy->GetCompositeProfiles(ids, members);
            for (std::int32_t id : ids)
                for (int row = 0; row < m_available->count(); ++row)
                    if (m_available->item(row)->data(kIdRole).toInt() == id) {
                        moveItem(m_available, row, members ? m_members : m_tabs);
                        break;
                    }
        }
    UpdateButtons();
    return true;
}

bool CCompositeProfDlg::CommitPage()
{
    if (!m_copy)
        return false;
    const bool members = writeList(true);
    const bool tabs = writeList(false);
    return members && tabs;
}

bool CCompositeProfDlg::ActivatePage()
{
    UpdateButtons();
    return true;
}

bool CCompositeProfDlg::GetMinTrackSize(QSize *out) const
{
    return MinTrackSizeOf(m_page, QSize(600, 650), out);
}

QPushButton *CCompositeProfDlg::Button(int id) const
{
    auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second.data();
}

QListWidget *CCompositeProfDlg::activeList() const
{
    return m_active == alTabs ? m_tabs : m_members;
}

void CCompositeProfDlg::SetActive(EActive active)
{
    m_active = active;
    UpdateButtons();
}

void CCompositeProfDlg::UpdateButtons()
{
    if (!m_page)
        return;
    QListWidget *active = activeList();
    const bool order = !active->selectedItems().isEmpty() && active->count() > 1;
    Button(kMoveUpId)->setEnabled(order);
    Button(kMoveDownId)->setEnabled(order);
    Button(kRemoveId)->setEnabled(!m_members->selectedItems().isEmpty());
    Button(kRemoveTabId)->setEnabled(!m_tabs->selectedItems().isEmpty());
    Button(kLayoutId)->setEnabled(m_members->count() > 0);
    Button(kFormatId)->setEnabled(m_copy && CXPropInfo::getGlobalPropSheetCallBack() != nullptr);
    const bool any = m_members->count() + m_tabs->count() > 0;
    Button(kConditionsId)->setEnabled(any && m_copy && m_copy->HasCondFormat());
    const bool available = !m_available->selectedItems().isEmpty();
    Button(kAddId)->setEnabled(available);
    Button(kAddTabId)->setEnabled(available);
    if (m_owner)
        m_owner->EnableOk(any, XProfile::eComposite);
}

bool CCompositeProfDlg::writeList(bool members)
{
    QListWidget *list = members ? m_members : m_tabs;
    if (!m_copy || !list)
        return false;
    std::vector<std::int32_t> held;
    m_copy->GetCompositeProfiles(held, members);
    std::set<std::int32_t> left(held.begin(), held.end());
    std::vector<std::int32_t> shown;
    for (int row = 0; row < list->count(); ++row)
        shown.push_back(list->item(row)->data(kIdRole).toInt());
    for (std::int32_t id : shown)
        if (!left.erase(id))
            m_copy->AddCompositeProfile(id, members);
    for (std::int32_t id : left)
        m_copy->RemoveCompositeProfile(id, members);
    for (int place = 0; place < int(shown.size()); ++place)
        m_copy->SetCompositePlace(shown[std::size_t(place)], place, members);
    m_copy->SetModified();
    return true;
}

void CCompositeProfDlg::OnAdd(bool tabs)
{
    if (!m_available)
        return;
    QListWidget *target = tabs ? m_tabs : m_members;
    std::vector<int> rows;
    for (int row = 0; row < m_available->count(); ++row)
        if (m_available->item(row)->isSelected())
            rows.push_back(row);
    if (rows.empty())
        return;
    int moved = 0;
    for (int row : rows)
        moveItem(m_available, row - moved++, target);
    for (int row = 0; row < target->count(); ++row)
        target->item(row)->setSelected(false);
    if (m_available->count() > 0)
        m_available->setCurrentRow(0);
    UpdateButtons();
    writeList(!tabs);
}

void CCompositeProfDlg::OnRemove(bool tabs)
{
    QListWidget *source = tabs ? m_tabs : m_members;
    if (!source)
        return;
    for (int row = source->count(); row-- > 0;)
        if (source->item(row)->isSelected())
            moveItem(source, row, m_available);
    for (int row = 0; row < m_available->count(); ++row)
        m_available->item(row)->setSelected(false);
    if (source->count() > 0)
        source->setCurrentRow(0);
    UpdateButtons();
    writeList(!tabs);
}

void CCompositeProfDlg::move(bool up)
{
    QListWidget *list = activeList();
    if (!list)
        return;
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    if (!up)
        std::reverse(rows.begin(), rows.end());
    for (int row : rows) {
        const int neighbour = up ? row - 1 : row + 1;
        if (neighbour < 0 || neighbour >= list->count() || list->item(neighbour)->isSelected())
            continue;
        QListWidgetItem *other = list->takeItem(neighbour);
        list->insertItem(row, other);
    }
    writeList(m_active == alMembers);
    UpdateButtons();
}

void CCompositeProfDlg::OnMoveUp()
{
    move(true);
}

void CCompositeProfDlg::OnMoveDown()
{
    move(false);
}

void CCompositeProfDlg::OnLayout()
{
    if (!m_copy)
        return;
    writeList(true);
    CCopyLayout layout(*m_copy);
    CProfileLayoutDlg dialog(&layout, dynamic_cast<XChProject *>(m_project.Get()), m_page);
    zt::platform::prompter().RunModal(&dialog);
}

bool CCompositeProfDlg::OnFormat()
{
    IXPropSheetCallBack *sheet = CXPropInfo::getGlobalPropSheetCallBack();
    if (!m_copy || !sheet)
        return false;
    CCompositeFormatSink sink(*m_copy);
    CStdPropList list(&sink);
    list.StoreDuplicateOf(&m_copy->m_compBoxStyle);
    list.StoreDuplicateOf(&m_copy->m_compTextStyle);
    m_copy->AddProfilePropeties(&list);
    sheet->doListPropSheet(&list, m_page, IXPropSheetCallBack::kCompositeProfileSheet);
    list.Clear();
    UpdateButtons();
    return true;
}

void CCompositeProfDlg::OnConditions()
{
    if (m_copy)
        m_copy->DoCallCondFormat(m_page);
}

} // namespace kvx
