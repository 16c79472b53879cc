#include "reportadmin/GridSettings.h"

#include "platform/core/Installation.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "reportadmin/ReportAdmin.h"

#include <QMenu>
#include <QToolButton>

namespace tessara::reportadmin {

TGridSettings::TGridSettings(TaxReportAdm& section) : m_section(section) {}

QToolButton* TGridSettings::MakeButton() {
    auto* settings = Make<QToolButton>(u"tbGridSettings");
    settings->setIcon(QIcon::fromTheme(u"document-save"_s));
    settings->setToolTip(u"Сохранить настройки текущей страницы"_s);
    settings->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(settings);
    const auto item = [&](QStringView name, const QString& caption, void (TGridSettings::*run)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name.toString());
        QObject::connect(action, &QAction::triggered, menu,
                         [this, run] { Guard([&] { (this->*run)(); }); });
        return action;
    };
    item(u"miLoadDefaults", u"Загрузить настройки по умолчанию"_s, &TGridSettings::LoadDefaults);
    item(u"miSaveDefaults", u"Сохранить настройки по умолчанию"_s, &TGridSettings::SaveDefaults);
    item(u"miDeleteDefaults", u"Удалить настройки по умолчанию"_s, &TGridSettings::DeleteDefaults);
    menu->addSeparator();
    settings->setDefaultAction(item(u"miSaveUser", u"Сохранить настройки текущей страницы"_s,
                                    &TGridSettings::SaveUserSettings));
    item(u"miDeleteUser", u"Удалить настройки текущей страницы"_s,
         &TGridSettings::DeleteUserSettings);
    item(u"miDeleteAllUsers", u"Удалить все пользовательские настройки"_s,
         &TGridSettings::DeleteAllUserSettings);
    settings->setMenu(menu);
    settings->defaultAction()->setIcon(QIcon::fromTheme(u"document-save"_s));
    return settings;
}

std::vector<TCoolGrid*> TGridSettings::Grids() const {
    std::vector<TCoolGrid*> grids;
    for (TCoolGrid* grid : Descendants<TCoolGrid>(&m_section.Form()))
        grids.push_back(grid);
    return grids;
}

QString TGridSettings::DefaultGridPath() const {
    return u"Кестор\\Объекты\\Интерфейсы\\"_s + TaxReportAdm::ClassId.ToString() + u'\\' +
           PluralCaption(m_section.ItemName()) + u"\\Настройки"_s;
}

QString TGridSettings::UserRegistryPath() const {
    return u"Кестор\\Пользователи\\"_s + UserName();
}

QString TGridSettings::UserGridPath() const {
    return UserRegistryPath() + u'\\' + TaxReportAdm::ClassId.ToString() + u'\\' +
           PluralCaption(m_section.ItemName());
}

namespace {

/// The grid's directions 1 and 2 are stored as 2 and 3, anything else as 1.
QString StoredSortList(const QStringList& list) {
    QStringList stored;
    for (const QString& item : list) {
        const qsizetype equals = item.lastIndexOf(u'=');
        const int direction = item.mid(equals + 1).toInt();
        stored << item.left(equals) + u'=' +
                      QString::number(direction == 1   ? 2
                                      : direction == 2 ? 3
                                                       : 1);
    }
    return stored.join(u',');
}

QStringList GridSortList(const QString& stored) {
    QStringList list;
    for (const QString& item : stored.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.lastIndexOf(u'=');
        const int direction = item.mid(equals + 1).toInt();
        list << item.left(equals) + u'=' +
                    QString::number(direction == 2   ? 1
                                    : direction == 3 ? 2
                                                     : 0);
    }
    return list;
}

bool HasEntries(const Ref<IRegistryNode>& node) {
    return node && node->Exists() && !node->EntryNames().isEmpty();
}

} // namespace

void TGridSettings::SaveGridRegNode(IRegistryNode& node, TCoolGrid& grid) {
    const Ref<IRegistryEntry> state = node.Entry(grid.objectName() + u"_State"_s);
    state->SetData({}, RegType::String);
    state->SetAsString(grid.SaveState());
    const Ref<IRegistryEntry> sort = node.Entry(grid.objectName() + u"_Sort"_s);
    sort->SetData({}, RegType::String);
    sort->SetAsString(StoredSortList(grid.Order().SortList()));
}

bool TGridSettings::LoadGridRegNode(IRegistryNode& node, TCoolGrid& grid) {
    const Ref<IRegistryEntry> state = node.Entry(grid.objectName() + u"_State"_s);
    if (!state || !state->Exists())
        return false;
    grid.LoadState(state->AsString());
    const Ref<IRegistryEntry> sort = node.Entry(grid.objectName() + u"_Sort"_s);
    if (sort && sort->Exists())
        grid.Order().SetSortList(GridSortList(sort->AsString()));
    return true;
}

void TGridSettings::SaveGridsRegNode(IRegistryNode& node) {
    for (TCoolGrid* grid : Grids())
        SaveGridRegNode(node, *grid);
}

void TGridSettings::LoadGridsRegNode(IRegistryNode& node) {
    for (TCoolGrid* grid : Grids())
        LoadGridRegNode(node, *grid);
}

void TGridSettings::LoadGridDefaults(TCoolGrid& grid) {
    try {
        for (const QString& path : {UserGridPath(), DefaultGridPath()}) {
            const Ref<IRegistryNode> node = m_section.OpenNode(path);
            if (node && node->Exists() && LoadGridRegNode(*node, grid))
                return;
        }
    } catch (const std::exception&) {
        // Settings that cannot be read leave the grid as it is.
    }
}

void TGridSettings::LoadAllGridDefaults() {
    for (TCoolGrid* grid : Grids())
        LoadGridDefaults(*grid);
}

void TGridSettings::SaveDefaults() {
    const Ref<IRegistryNode> node = m_section.OpenNode(DefaultGridPath());
    if (!node)
        return;
    SaveGridsRegNode(*node);
    ShowNotice(u"Настройки сохранены"_s);
}

void TGridSettings::SaveUserSettings() {
    const Ref<IRegistryNode> node = m_section.OpenNode(UserGridPath());
    if (!node)
        return;
    SaveGridsRegNode(*node);
    ShowNotice(u"Настройки сохранены"_s);
}

void TGridSettings::LoadDefaults() {
    const Ref<IRegistryNode> node = m_section.OpenNode(DefaultGridPath());
    if (!HasEntries(node)) {
        ShowNotice(u"Нет настроек по умолчанию"_s);
        return;
    }
    LoadGridsRegNode(*node);
    QString text = u"Настройки по умолчанию загружены"_s;
    if (HasEntries(m_section.OpenNode(UserGridPath())))
        text += u". Для постоянного использования настроек по умолчанию необходимо удалить личные "
                u"настройки страницы"_s;
    MessageView(text, u"Информация"_s, MsgType::Information);
}

void TGridSettings::DeleteDefaults() {
    if (const Ref<IRegistryNode> node = m_section.OpenNode(DefaultGridPath());
        node && node->Exists())
        node->Delete();
    ShowNotice(u"Настройки по умолчанию удалены"_s);
}

void TGridSettings::DeleteUserSettings() {
    if (const Ref<IRegistryNode> node = m_section.OpenNode(UserGridPath()); node && node->Exists())
        node->Delete();
    MessageView(u"Настройки текущего пользователя удалены. При следующей загрузке страницы будут "
                u"использованы настройки по умолчанию"_s,
                u"Информация"_s, MsgType::Information);
}

void TGridSettings::DeleteAllUserSettings() {
    const Ref<IRegistryNode> users = m_section.OpenNode(u"Кестор\\Пользователи"_s);
    if (!users)
        return;
    const QString relative =
        TaxReportAdm::ClassId.ToString() + u'\\' + PluralCaption(m_section.ItemName());
    QStringList deleted;
    if (users->Exists())
        for (const QString& user : users->ChildNames()) {
            const Ref<IRegistryNode> node = users->OpenNode(user + u'\\' + relative);
            if (node && node->Exists() && node->Delete())
                deleted << user;
        }
    if (deleted.isEmpty())
        ShowNotice(u"Нет настроек для удаления"_s);
    else
        ShowText(u"Удалены настройки для пользователей"_s, deleted.join(u"\r\n"_s));
}

} // namespace tessara::reportadmin
