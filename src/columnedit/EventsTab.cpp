#include "columnedit/EventsTab.h"

#include "columnedit/BaseComparison.h"
#include "columnedit/ColumnChecks.h"
#include "columnedit/model/ColumnChecker.h"
#include "platform/core/Text.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/DBNavigator.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QToolBar>

namespace tessara::columnedit {
namespace {

namespace Direction {
enum : int { Default = 0, Before = 3, After = 7, Instead = 8 };
}

/// A label that reconnects on a double click.
class TStatusLabel : public QLabel {
public:
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (onDoubleClick)
            Guard(onDoubleClick);
        event->accept();
    }
};

QString OneLine(const QString& text) {
    return SplitLines(text).join(u"\\n"_s);
}

} // namespace

QString DirectionPrefix(int direction) {
    switch (direction) {
    case Direction::Before:
        return u">"_s;
    case Direction::After:
        return u"<"_s;
    case Direction::Instead:
        return u"~"_s;
    default:
        return {};
    }
}

int SplitDirection(QString& name) {
    const QChar first = name.isEmpty() ? QChar() : name[0];
    const int direction = first == u'<'   ? Direction::After
                          : first == u'>' ? Direction::Before
                          : first == u'~' ? Direction::Instead
                                          : Direction::Default;
    if (direction != Direction::Default)
        name.remove(0, 1);
    return direction;
}

TEventsTab::TEventsTab(TEditorContext& context, THooks hooks)
    : m_context(context), m_hooks(std::move(hooks)), m_page(new QWidget) {
    m_page->setObjectName(u"tsFunctions"_s);
    BuildFields();
}

void TEventsTab::BuildFields() {
    ssFunctions.setObjectName(u"ssFunctions"_s);
    ssFunctions.AddField<TStringField>(u"Param"_s, 255).SetDisplayLabel(u"Событие"_s);
    ssFunctions.AddField<TMemoField>(u"Value"_s).SetDisplayLabel(u"Обработчик"_s);
    ssFunctions.AddField<TBooleanField>(u"BaseParam"_s);
    ssFunctions.AddField<TIntegerField>(u"EnumErrorNotify"_s);
    ssFunctions.AddField<TStringField>(u"ErrorText"_s, 255);
    ssFunctions.AddField<TAutoIncField>(u"Id"_s);
    ssFunctions.AddField<TIntegerField>(u"InheritedDirection"_s).SetDisplayLabel(u"Наследование"_s);
    ssFunctions.OnDataChanged = [this] {
        if (m_hooks.modified && !m_loading)
            m_hooks.modified();
        Scrolled();
    };
    ssFunctions.OnDataScrolled = [this] { Scrolled(); };
    ssFunctions.BeforeDelete = [this] {
        if (m_hooks.resetServer)
            m_hooks.resetServer();
    };
}

void TEventsTab::BuildPage() {
    if (cgFunctions)
        return;
    cgFunctions = Make<TCoolGrid>(u"cgFunctions");
    BuildGrid();
    auto* navigator = Make<TDBNavigator>(u"nvFunctions", cgFunctions);
    navigator->SetVisibleButtons(TNavigateButtons(nbInsert | nbDelete | nbPost | nbCancel));
    auto* label = new TStatusLabel;
    DBRegName = label;
    label->setObjectName(u"DBRegName"_s);
    label->setContentsMargins(0, 0, label->fontMetrics().averageCharWidth(), 0);
    label->setText(m_status);
    label->setToolTip(u"Двойной щелчок подключает реестр заново"_s);
    label->onDoubleClick = [this] {
        if (m_hooks.reconnect)
            m_hooks.reconnect();
    };
    const auto [bar, inherit] = MakeInheritBar(
        cgFunctions, u"tbFunctions", u"gtbSetEventToInherited",
        u"Загрузить текст обработчика из базового шаблона", [this] { SetEventToInherited(); });
    gtbSetEventToInherited = inherit;
    Column{Row{navigator, bar, Stretch{}, DBRegName}, LayoutItem(cgFunctions).Grow()}
        .Tight()
        .AttachTo(m_page);
    SetEditable(m_editable);
    Scrolled();
}

void TEventsTab::SetStatus(const QString& text) {
    m_status = text;
    if (DBRegName)
        DBRegName->setText(text);
}

void TEventsTab::BuildGrid() {
    cgFunctions->SetDataSet(&ssFunctions);
    TGridColumn& param = cgFunctions->Columns().Add(
        {.fieldName = u"Param"_s, .width = 200, .style = ebsPickList, .sortable = true});
    param.OnDropDownList = [this](QStringList& items) {
        items.clear();
        if (IsBaseHandler() || !m_hooks.eventNames)
            return;
        QSet<QString> used;
        ssFunctions.ForEachStoredRecord(
            [&] { used.insert(FoldCase(ssFunctions.FieldByName(u"Param"_s).AsString())); });
        for (const QString& name : m_hooks.eventNames())
            if (!used.contains(FoldCase(name)))
                items << name;
    };
    param.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index < 0 || index >= items.size())
            return true;
        TField& name = ssFunctions.FieldByName(u"Param"_s);
        if (IsBaseHandler() && !SameText(items[index], name.AsString()))
            throw Exception(u"Нельзя изменять имя базового обработчика"_s);
        if (items[index] == name.AsString())
            return true;
        if (m_hooks.resetServer)
            m_hooks.resetServer();
        if (!ssFunctions.IsEditing())
            ssFunctions.Edit();
        name.SetValue(items[index]);
        ssFunctions.Post();
        if (m_hooks.modified)
            m_hooks.modified();
        return true;
    };
    TGridColumn& note =
        cgFunctions->Columns().Add({.caption = u"Описание"_s, .width = 220, .readOnly = true});
    note.OnGetText = [this] {
        return m_hooks.description
                   ? m_hooks.description(ssFunctions.FieldByName(u"Param"_s).AsString())
                   : QString();
    };
    TGridColumn& value = cgFunctions->Columns().Add(
        {.fieldName = u"Value"_s, .width = 360, .style = ebsPickList | ebsEllipsis});
    value.OnGetText = [this] { return OneLine(ssFunctions.FieldByName(u"Value"_s).AsString()); };
    value.OnDropDownList = [this](QStringList& items) {
        items = m_hooks.handlerNames
                    ? m_hooks.handlerNames(ssFunctions.FieldByName(u"Param"_s).AsString())
                    : QStringList();
    };
    value.OnSetText = [this](const QString& text) {
        if (ssFunctions.FieldByName(u"Param"_s).AsString().trimmed().isEmpty())
            throw Exception(u"Нет имени обработчика"_s);
        if (!ssFunctions.IsEditing())
            ssFunctions.Edit();
        ssFunctions.FieldByName(u"Value"_s).SetValue(text);
        ssFunctions.Post();
    };
    value.OnGetHint = [this] { return ssFunctions.FieldByName(u"Value"_s).AsString(); };
    value.OnEditButtonClick = [this] {
        if (ssFunctions.FieldByName(u"Param"_s).AsString().trimmed().isEmpty())
            throw Exception(u"Нет имени обработчика"_s);
        const bool local = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        if (m_hooks.editHandler)
            m_hooks.editHandler(local);
        ssFunctions.CheckBrowseMode();
    };
    // How the handler stands to its ancestor's; hidden unless the user shows it. The check box
    // steps through the directions, the list names them.
    struct TDirection {
        int value;
        TMultiCheckState state;
        QString text;
    };
    static const TDirection directions[] = {
        {Direction::Default, mcsUnchecked, u"По умолчанию"_s},
        {Direction::Before, mcsUpArrow, u"Вызывать перед обработчиком предка"_s},
        {Direction::After, mcsDownArrow, u"Вызывать после обработчика предка"_s},
        {Direction::Instead, mcsGrayed, u"Не вызывать обработчик предка"_s}};
    QStringList directionTexts;
    QList<TMultiCheckState> directionStates;
    for (const TDirection& each : directions) {
        directionTexts << each.text;
        directionStates << each.state;
    }
    TGridColumn& direction =
        cgFunctions->Columns().Add({.fieldName = u"InheritedDirection"_s,
                                    .width = 240,
                                    .style = TEditorButtonStyles(ebsCheck | ebsPickList),
                                    .pickList = directionTexts,
                                    .visible = false});
    direction.SetCheckCycle(directionStates);
    const auto current = [this]() -> const TDirection& {
        const int value = ssFunctions.FieldByName(u"InheritedDirection"_s).AsInteger();
        for (const TDirection& each : directions)
            if (each.value == value)
                return each;
        return directions[0];
    };
    const auto store = [this](int value) {
        if (!ssFunctions.IsEditing())
            ssFunctions.Edit();
        ssFunctions.FieldByName(u"InheritedDirection"_s).SetValue(value);
        ssFunctions.Post();
    };
    direction.OnGetText = [current] { return current().text; };
    direction.OnGetCheckState = [current] { return current().state; };
    direction.OnSetCheckState = [store](TMultiCheckState state) {
        for (const TDirection& each : directions)
            if (each.state == state)
                store(each.value);
    };
    direction.OnCloseUpList = [store](const QStringList&, int index) {
        if (index >= 0 && index < int(std::size(directions)))
            store(directions[index].value);
        return true;
    };
    // A handler that does not compile is shaded as a faulty column is.
    cgFunctions->OnDrawRecord = [this](TDrawInfo& info) {
        if (ssFunctions.FieldByName(u"EnumErrorNotify"_s).AsInteger() & ernxEventUlxScript)
            info.color = QApplication::palette().button().color();
        if (DiffersFromBase()) {
            info.font.setBold(true);
            info.textColor = Qt::blue;
        }
    };
}

bool TEventsTab::IsBaseHandler() const {
    return ssFunctions.Active() && !ssFunctions.IsEmpty() &&
           ssFunctions.FieldByName(u"BaseParam"_s).AsBoolean();
}

QString TEventsTab::BaseScript() const {
    if (!m_baseEvents || !ssFunctions.Active() || ssFunctions.IsEmpty())
        return {};
    const QString event = ssFunctions.FieldByName(u"Param"_s).AsString();
    for (int index = 0; index < m_baseEvents->Count(); ++index) {
        QString name = m_baseEvents->NameAt(index);
        SplitDirection(name);
        if (SameText(name, event))
            return m_baseEvents->ValueAt(index).ToString();
    }
    return {};
}

bool TEventsTab::DiffersFromBase() const {
    return IsBaseHandler() && ssFunctions.FieldByName(u"Value"_s).AsString() != BaseScript();
}

void TEventsTab::SetEventToInherited() {
    if (!IsBaseHandler())
        return;
    if (!ssFunctions.IsEditing())
        ssFunctions.Edit();
    ssFunctions.FieldByName(u"Value"_s).SetValue(BaseScript());
    ssFunctions.Post();
    Scrolled();
}

void TEventsTab::Scrolled() {
    if (!cgFunctions)
        return;
    // A handler may be named in place; a script of several lines is edited with the button only,
    // so that the one-line editor never cuts it.
    cgFunctions->Columns()
        .ColumnByFieldName(u"Value"_s)
        ->SetReadOnly(ssFunctions.Active() &&
                      ssFunctions.FieldByName(u"Value"_s).AsString().contains(u'\n'));
    if (m_loading)
        return;
    const bool differs = ssFunctions.Active() && !ssFunctions.IsEditing() && DiffersFromBase();
    gtbSetEventToInherited->setVisible(differs);
    gtbSetEventToInherited->setEnabled(differs && m_context.modes.editing);
}

void TEventsTab::Load(const Ref<IVariables>& events, const Ref<IVariables>& baseEvents) {
    m_baseEvents = baseEvents;
    if (gtbSetEventToInherited)
        gtbSetEventToInherited->setVisible(false);
    ssFunctions.Close();
    if (!events)
        return;
    ssFunctions.Open();
    // The button follows the loaded rows once their notifications are through.
    const auto scrolled = qScopeGuard([this] { Scrolled(); });
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    TUpdateScope update(ssFunctions);
    for (int index = 0; index < events->Count(); ++index) {
        QString name = events->NameAt(index);
        const int direction = SplitDirection(name);
        ssFunctions.Append();
        ssFunctions.FieldByName(u"Param"_s).SetValue(name);
        ssFunctions.FieldByName(u"Value"_s).SetValue(events->ValueAt(index).ToString());
        ssFunctions.FieldByName(u"InheritedDirection"_s).SetValue(direction);
        ssFunctions.FieldByName(u"BaseParam"_s)
            .SetValue(baseEvents && (baseEvents->Exists(name) ||
                                     baseEvents->Exists(DirectionPrefix(direction) + name)));
        ssFunctions.Post();
    }
    ssFunctions.First();
}

void TEventsTab::Save(const Ref<IVariables>& events) {
    if (!ssFunctions.Active() || !events)
        return;
    ssFunctions.CheckBrowseMode();
    events->Clear();
    const TBookmark current = ssFunctions.Bookmark();
    TUpdateScope update(ssFunctions);
    for (ssFunctions.First(); !ssFunctions.Eof(); ssFunctions.Next()) {
        const QString name = ssFunctions.FieldByName(u"Param"_s).AsString();
        if (name.trimmed().isEmpty())
            continue;
        events->SetValue(
            DirectionPrefix(ssFunctions.FieldByName(u"InheritedDirection"_s).AsInteger()) + name,
            ssFunctions.FieldByName(u"Value"_s).AsString());
    }
    ssFunctions.TryGotoBookmark(current);
}

QString TEventsTab::Report(int mask) {
    QString html;
    if (!ssFunctions.Active())
        return html;
    ssFunctions.ForEachRecord([&] {
        const QString text = RowErrorText(ssFunctions.FieldByName(u"EnumErrorNotify"_s).AsInteger(),
                                          ssFunctions.FieldByName(u"ErrorText"_s).AsString(), mask);
        if (!text.isEmpty())
            html += TColumnChecks::ReportLine(
                u"События."_s + ssFunctions.FieldByName(u"Param"_s).AsString(), text);
    });
    return html;
}

void TEventsTab::SetEditable(bool editable) {
    m_editable = editable;
    if (cgFunctions)
        cgFunctions->SetReadOnly(!editable || !m_context.modes.editing);
}

} // namespace tessara::columnedit
