#include "framework/sections/plugin/SampleSection.h"

#include "framework/adapters/GridParts.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QActionGroup>

namespace tessara::test {

TSampleSection::TSampleSection()
    : TDecoratedProjectSection(u"TSampleSection"_s), m_menu(new TMainMenu(&Form())),
      m_images(new TImageList(&Form())), m_buttons(new TButtonList(&Form())),
      m_panels(new TStatusBarWrapper(&Form())),
      m_lastCommand(Make<QLabel>(u"lbLastCommand", u"Команда не выбрана"_s)) {
    m_images->SetImages({Icon(u"zoom-in"), Icon(u"help-about")});
    BuildMenu();
    BuildButtons();
    m_panels->AddPanel({.text = u"Пример секции"_s, .width = 140});
    m_panels->AddPanel({.text = u"Готово"_s,
                        .width = 90,
                        .alignment = StatusPanel::Center,
                        .bevel = StatusPanel::Raised});
    m_panels->AddPanel({.width = 40, .style = StatusPanel::OwnerDraw});
    Column{m_lastCommand, Stretch{}}.AttachTo(&Form());
    SetMainMenu(m_menu);
    SetToolButtonList(m_buttons);
    SetStatusBarWrapper(m_panels);
}

void TSampleSection::BuildMenu() {
    m_menu->SetImages(m_images);
    TMenuItem* sample = m_menu->Add(u"&Пример"_s, 100);
    TMenuItem* refresh = sample->Add(u"&Обновить"_s, SampleCommand::Refresh);
    refresh->setIcon(Icon(u"view-refresh"));
    sample->AddSeparator();
    auto* views = new QActionGroup(m_menu);
    for (const auto& [caption, command] : {std::pair{u"&Списком"_s, SampleCommand::ListView},
                                           std::pair{u"&Таблицей"_s, SampleCommand::TableView}}) {
        TMenuItem* item = sample->Add(caption, command);
        item->SetRadioItem(true);
        views->addAction(item);
    }
    views->actions().first()->setChecked(true);
    TMenuItem* details = sample->Add(u"&Подробно"_s, SampleCommand::Details);
    details->setCheckable(true);
    sample->Add(u"&Недоступно"_s, SampleCommand::Unavailable)->setEnabled(false);
    sample->Add(u"Скрытый пункт"_s, SampleCommand::Secret)->setVisible(false);
    TMenuItem* more = sample->Add(u"&Ещё"_s, 101);
    more->Add(u"&Крупнее"_s, SampleCommand::Zoom)->SetImageIndex(0);
    more->Add(u"&О секции"_s, SampleCommand::About)->SetImageIndex(1);

    for (TMenuItem* item : m_menu->Root().findChildren<TMenuItem*>())
        if (!item->isSeparator() && item->Items().isEmpty())
            QObject::connect(item, &QAction::triggered, item,
                             [this, item] { Command(QString(item->text()).remove(u'&')); });
}

void TSampleSection::BuildButtons() {
    auto* refresh = new QAction(Icon(u"view-refresh"), u"Обновить"_s);
    QObject::connect(refresh, &QAction::triggered, refresh, [this] { Command(u"Обновить"_s); });
    m_buttons->AddAction(refresh);
    m_buttons->AddSeparator();
    auto* about = new QAction(Icon(u"help-about"), u"О секции"_s);
    QObject::connect(about, &QAction::triggered, about, [this] { Command(u"О секции"_s); });
    m_buttons->AddAction(about);
}

void TSampleSection::Command(const QString& caption) {
    m_lastCommand->setText(u"Команда: %1"_s.arg(caption));
    m_panels->Panels()[1].text = caption;
    // Radio items and ticks change with a click: the host shows them as they now are.
    UpdateMainMenu(false);
    UpdateStatusBar(false);
}

} // namespace tessara::test
