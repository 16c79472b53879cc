#include "reportadmin/ParamsDialog.h"

#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include <array>

namespace tessara::reportadmin {
namespace {

/// The filter keeps one remembered row for each level up to this; deeper rows count as of it.
constexpr int DeepestFilterLevel = 100;
constexpr int NameColumnWidth = 150;

/// Whether an identifier starts as the host's own Latin ones do: a Latin letter, a digit, "@"
/// or "_".
bool StartsLatin(const QString& id) {
    if (id.isEmpty())
        return false;
    const char16_t first = id.front().unicode();
    return (first >= u'0' && first <= u'9') || (first >= u'A' && first <= u'Z') ||
           (first >= u'a' && first <= u'z') || first == u'@' || first == u'_';
}

QSet<QString> UpperSet(const QStringList& ids) {
    QSet<QString> set;
    for (const QString& id : ids)
        set.insert(id.toUpper());
    return set;
}

} // namespace

TFrmParams::TFrmParams(IParamsCollection& params, QWidget* owner)
    : QDialog(owner), oiParams(new TObjectInspector(this)), beType(new QComboBox(this)),
      beField(new QComboBox(this)), eStr(new QLineEdit(this)) {
    setObjectName(u"FrmParams"_s);
    setWindowTitle(u"Общие параметры"_s);
    oiParams->setObjectName(u"oiParams"_s);
    oiParams->SetRowHeight(16);
    oiParams->SetSplitPosition(NameColumnWidth);

    std::vector<TReportParam> items;
    const int count = params.Count();
    items.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        items.push_back(params.Item(i));
    for (size_t i = 0; i < items.size(); ++i) {
        const TReportParam& item = items[i];
        const bool parent = i + 1 < items.size() && items[i + 1].Level > item.Level;
        TProperty& row = oiParams->Add({.name = item.Name,
                                        .tab = item.Id,
                                        .level = std::max(item.Level, 0),
                                        .style = ebsCheck,
                                        .readOnly = true,
                                        .bold = parent,
                                        .hint = item.Id});
        row.OnGetValue = [&row] { return row.Tab(); };
        row.SetEnabled(StartsLatin(item.Id));
        m_rows.insert(item.Id.toUpper(), &row);
    }
    oiParams->OnCheckChange = [this](TProperty& row) { CheckChanged(row); };

    beType->setObjectName(u"beType"_s);
    beType->addItems({u"Вхождение"_s, u"Совпадение"_s});
    beField->setObjectName(u"beField"_s);
    beField->addItems({u"по имени"_s, u"по идентификатору"_s});
    QObject::connect(beField, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_field = index == 1 ? TSearchField::Id : TSearchField::Name;
    });
    eStr->setObjectName(u"eStr"_s);
    eStr->setPlaceholderText(u"Строка поиска"_s);
    QObject::connect(eStr, &QLineEdit::returnPressed, this, [this] { Guard([&] { Find(); }); });

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* accept = bar->addAction(QIcon::fromTheme(u"dialog-ok"_s), u"Принять"_s);
    accept->setObjectName(u"tbAccept"_s);
    QObject::connect(accept, &QAction::triggered, this, &QDialog::accept);
    QAction* cancel = bar->addAction(QIcon::fromTheme(u"dialog-cancel"_s), u"Отменить"_s);
    cancel->setObjectName(u"tbCancel"_s);
    QObject::connect(cancel, &QAction::triggered, this, &QDialog::reject);
    bar->addSeparator();
    QAction* find = bar->addAction(QIcon::fromTheme(u"edit-find"_s), u"Найти"_s);
    find->setObjectName(u"tbFind"_s);
    QObject::connect(find, &QAction::triggered, this, [this] { Guard([&] { Find(); }); });
    tbFilter = bar->addAction(QIcon::fromTheme(u"view-filter"_s), u"Фильтр"_s);
    tbFilter->setObjectName(u"tbFilter"_s);
    tbFilter->setCheckable(true);
    QObject::connect(tbFilter, &QAction::triggered, this,
                     [this](bool on) { Guard([&] { SwitchFilter(on); }); });

    // The search text takes the whole width of its row, less a margin of a pixel on each side.
    auto* search = Row{beField, beType}.ToWidget();
    auto* text = Column{eStr}.Tight().ToWidget();
    text->layout()->setContentsMargins(1, 0, 1, 0);
    Column{bar, search, text, LayoutItem(oiParams).Grow()}.AttachTo(this);
    // The parameters are chosen first; Tab then goes on from the top, as the dialog reads.
    setTabOrder(TabThroughButtons(oiParams, *bar), beField);
    setTabOrder(beField, beType);
    setTabOrder(beType, eStr);
    oiParams->setFocus();
    resize(440, 520);
}

TProperty* TFrmParams::RowOf(const QString& id) const {
    return m_rows.value(id.toUpper());
}

bool TFrmParams::Shown(const TProperty& row) const {
    return row.Enabled();
}

bool TFrmParams::HasChildren(int index) const {
    const QList<TProperty*>& rows = oiParams->Properties();
    return index + 1 < rows.size() && rows[index + 1]->Level() > rows[index]->Level();
}

void TFrmParams::Paint(TProperty& row) {
    const QString id = row.Tab();
    if (m_incorrect.contains(id.toUpper())) {
        row.SetNameColor(Qt::red);
        row.SetHint(u"Некорректно("_s + id + u')');
    } else if (row.Checked()) {
        row.SetNameColor(Qt::blue);
        row.SetHint(u"Видимо("_s + id + u')');
    } else {
        row.SetNameColor(QColor());
        row.SetHint(u"Скрыто("_s + id + u')');
    }
}

void TFrmParams::PrepareRows() {
    tbFilter->setChecked(m_filter);
    m_incorrect.clear();
    m_unchoosable.clear();
    const QSet<QString> checked = UpperSet(m_checked);
    oiParams->BeginUpdate();
    for (TProperty* row : oiParams->Properties()) {
        const QString id = row->Tab().toUpper();
        bool shown = false;
        if (id.isEmpty())
            shown = false;
        else if (m_wildcard)
            shown = StartsLatin(id) ? m_allowed.contains(id) : true;
        else {
            const bool allowed = m_allowed.contains(id);
            shown = allowed || checked.contains(id);
            if (shown && !allowed)
                m_incorrect.insert(id);
        }
        row->SetEnabled(shown);
        if (!shown)
            m_unchoosable.insert(row);
        row->SetChecked(false);
        Paint(*row);
    }
    for (const QString& id : m_checked) {
        TProperty* row = RowOf(id);
        if (row && Shown(*row)) {
            row->SetChecked(true);
            Paint(*row);
        }
    }
    oiParams->EndUpdate();
    // The names keep their column's width unless a shown one would be cut.
    oiParams->SetSplitPosition(std::clamp(oiParams->NamesWidth(), NameColumnWidth, 300));
}

QStringList TFrmParams::CheckedIds() const {
    QStringList ids;
    for (const TProperty* row : oiParams->Properties())
        if (row->Checked())
            ids << row->Tab();
    return ids;
}

bool TFrmParams::EditVisibleParams(QString& value, bool wildcard, const QString& allowed) {
    m_wildcard = wildcard;
    m_allowed = UpperSet(FromCommaText(allowed));
    m_checked = FromCommaText(value);
    m_filter = false;
    PrepareRows();
    // Rows hidden now cannot be chosen, so their identifiers are given back as they came.
    m_hiddenChosen.clear();
    for (const QString& id : m_checked)
        if (const TProperty* row = RowOf(id); row && !Shown(*row))
            m_hiddenChosen << id;
    if (exec() != QDialog::Accepted)
        return false;
    m_checked = CheckedIds();
    QSet<QString> given = UpperSet(m_checked);
    QStringList result = m_checked;
    for (const QString& id : m_hiddenChosen)
        if (!given.contains(id.toUpper())) {
            given.insert(id.toUpper());
            result << id;
        }
    value = ToCommaText(result);
    return true;
}

void TFrmParams::CheckChanged(TProperty& row) {
    oiParams->BeginUpdate();
    Paint(row);
    const TMultiCheckState state = row.CheckState();
    for (TProperty* child : oiParams->Descendants(row))
        if (child->CheckState() != state && !m_unchoosable.contains(child)) {
            child->SetCheckState(state);
            Paint(*child);
        }
    if (state == mcsChecked) {
        const QList<TProperty*>& rows = oiParams->Properties();
        int level = row.Level();
        for (qsizetype i = rows.indexOf(&row) - 1; i >= 0 && level > 0; --i) {
            TProperty& above = *rows[i];
            if (!Shown(above) || above.Level() >= level)
                continue;
            if (!above.Checked())
                above.SetChecked(true);
            Paint(above);
            level = above.Level();
        }
    }
    oiParams->EndUpdate();
}

bool TFrmParams::Matches(const TProperty& row, const QString& text, bool exact) const {
    const QString compared = (m_field == TSearchField::Name ? row.Name() : row.Tab()).toUpper();
    return exact ? compared == text : Shown(row) && compared.contains(text);
}

QString TFrmParams::FieldWord() const {
    return m_field == TSearchField::Name ? u"именем"_s : u"идентификатором"_s;
}

void TFrmParams::Find() {
    const QString text = eStr->text().toUpper();
    const bool exact = beType->currentIndex() == 1;
    const QList<TProperty*>& rows = oiParams->Properties();
    if (rows.isEmpty())
        return;
    const TProperty* current = oiParams->Current();
    const qsizetype start = current ? std::max<qsizetype>(rows.indexOf(current), 0) : 0;
    // From the row after the start to the end, then from the top to the start.
    for (qsizetype step = 1; step <= rows.size(); ++step) {
        TProperty& row = *rows[(start + step) % rows.size()];
        if (!Matches(row, text, exact))
            continue;
        // A hidden row cannot be chosen: the choice stays where it was.
        if (!Shown(row))
            ShowNotice(u"Параметр с %1 \"%2\" скрыт"_s.arg(FieldWord(), text));
        else
            oiParams->SetCurrent(row);
        return;
    }
    if (exact)
        ShowNotice(u"Параметр c %1 \"%2\" отсутствует"_s.arg(FieldWord(), text));
    else
        ShowNotice(u"Параметр содержащий строку \"%1\" отсутствует"_s.arg(text));
}

void TFrmParams::SwitchFilter(bool on) {
    m_filter = on;
    // The checks made so far are the list that the rows are prepared from.
    m_checked = CheckedIds();
    if (!on) {
        PrepareRows();
        return;
    }
    const QString text = eStr->text().toUpper();
    const bool exact = beType->currentIndex() == 1;
    QList<TProperty*> shown;
    for (TProperty* row : oiParams->Properties())
        if (Shown(*row))
            shown << row;
    std::array<TProperty*, DeepestFilterLevel + 1> remembered{};
    int previous = -1;
    oiParams->BeginUpdate();
    for (TProperty* row : shown) {
        const int level = std::min(row->Level(), DeepestFilterLevel);
        remembered[size_t(level)] = row;
        for (int deeper = level + 1; deeper <= previous; ++deeper)
            remembered[size_t(deeper)] = nullptr;
        previous = level;
        if (!Matches(*row, text, exact)) {
            row->SetEnabled(false);
            continue;
        }
        for (int above = 0; above <= level; ++above)
            if (TProperty* path = remembered[size_t(above)])
                path->SetEnabled(true);
    }
    oiParams->EndUpdate();
}

QString TFrmParams::DescribeParams(const QString& value) const {
    QStringList lines;
    const QList<TProperty*>& rows = oiParams->Properties();
    for (const QString& id : FromCommaText(value)) {
        TProperty* row = RowOf(id);
        if (!row) {
            lines << u"<нет>"_s + id;
            continue;
        }
        const int level = row->Level();
        const QString indent = HasChildren(int(rows.indexOf(row)))
                                   ? QString(2 * level, u' ') + u"- "_s
                                   : QString(2 * (level + 1), u' ');
        lines << indent + row->Name();
    }
    return lines.join(u"\n\r"_s);
}

} // namespace tessara::reportadmin
