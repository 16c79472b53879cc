// The rows of the inspector's two grids: what each shows of the cell or the document, and what a
// change does.

#include "cells/model/CellLayout.h"
#include "cells/model/CellLinks.h"
#include "cells/model/CellPaths.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellValues.h"
#include "cells/model/ClusterBinding.h"
#include "cells/model/Evaluation.h"
#include "cells/tabells/CellInspector.h"
#include "cells/tabells/CellParamsBar.h"
#include "cells/view/CellControl.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Widgets.h"

#include "cells/tabells/FileCommands.h"
#include "platform/ui/FileDialogs.h"
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>

namespace tessara::cells {
namespace {

constexpr int DefaultFontSize = 8;

QString ColorText(const QColor& color) {
    return u"%1,%2,%3"_s.arg(color.red()).arg(color.green()).arg(color.blue());
}

/// Takes "R,G,B" and the names and "#RRGGBB" that Qt knows.
QColor ParseColor(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() == 3)
        return QColor(StrToInt(parts[0].trimmed()), StrToInt(parts[1].trimmed()),
                      StrToInt(parts[2].trimmed()));
    const QColor color(text.trimmed());
    if (!color.isValid())
        throw Exception(u"\"%1\" не является цветом"_s.arg(text));
    return color;
}

/// Appends rows that read and change the inspector's current cell.
class TCellRows {
public:
    TCellRows(TObjectInspector& grid, std::function<TCell*()> cell, std::function<void()> changed)
        : m_grid(grid), m_cell(std::move(cell)), m_changed(std::move(changed)) {}

    // The rows outlive this builder, so their handlers hold copies of what they need.
    TProperty& Add(const TPropertyInfo& info, std::function<QString(TCell&)> get,
                   std::function<void(TCell&, const QString&)> set = {}) {
        TProperty& row = m_grid.Add(info);
        row.OnGetValue = [cellOf = m_cell, get] {
            TCell* cell = cellOf();
            return cell && get ? get(*cell) : QString();
        };
        if (set) {
            row.OnSetValue = [cellOf = m_cell, changed = m_changed, set](const QString& value) {
                if (TCell* cell = cellOf()) {
                    set(*cell, value);
                    changed();
                }
            };
        }
        return row;
    }

    /// A pick list that stores the index of the chosen text.
    TProperty& Pick(const TPropertyInfo& info, std::function<int(TCell&)> get,
                    std::function<void(TCell&, int)> set) {
        TPropertyInfo withList = info;
        withList.style |= ebsPickList;
        const QStringList items = info.pickList;
        TProperty& row = Add(
            withList, [get, items](TCell& cell) { return items.value(get(cell)); },
            [set, items](TCell& cell, const QString& value) {
                const int index = static_cast<int>(items.indexOf(value));
                if (index >= 0)
                    set(cell, index);
            });
        row.SetReadOnly(true);
        return row;
    }

    /// A check of an attribute; `inverted` shows it checked while the attribute is off.
    TProperty& Check(const TPropertyInfo& info, TCellOutLine attribute, bool inverted = false) {
        TPropertyInfo withCheck = info;
        withCheck.style |= ebsCheck;
        withCheck.tag = std::countr_zero(static_cast<quint32>(attribute));
        TProperty& row = m_grid.Add(withCheck);
        row.OnGetCheckState = [cellOf = m_cell, attribute, inverted] {
            TCell* cell = cellOf();
            return CheckStateOf(cell && cell->HasOutLine(attribute) != inverted);
        };
        row.OnSetCheckState = [cellOf = m_cell, changed = m_changed, attribute,
                               inverted](TMultiCheckState state) {
            TCell* cell = cellOf();
            if (!cell)
                return;
            if ((state == mcsChecked) != inverted)
                cell->IncludeOutLines(attribute);
            else
                cell->ExcludeOutLines(attribute);
            changed();
        };
        return row;
    }

    /// Adds a check of an attribute to a row that shows something else.
    void AttachCheck(TProperty& row, TCellOutLine attribute) {
        row.SetEditStyle(ebsCheck, true);
        row.OnGetCheckState = [cellOf = m_cell, attribute] {
            TCell* cell = cellOf();
            return CheckStateOf(cell && cell->HasOutLine(attribute));
        };
        row.OnSetCheckState = [cellOf = m_cell, changed = m_changed,
                               attribute](TMultiCheckState state) {
            if (TCell* cell = cellOf()) {
                if (state == mcsChecked)
                    cell->IncludeOutLines(attribute);
                else
                    cell->ExcludeOutLines(attribute);
                changed();
            }
        };
    }

    TProperty& Summary(const TPropertyInfo& info, std::function<QString(TCell&)> get) {
        TPropertyInfo readOnly = info;
        readOnly.readOnly = true;
        return Add(readOnly, std::move(get));
    }

    /// "[" + the captions of the checked rows + "]".
    static QString Checked(const QList<TProperty*>& rows) {
        QString text;
        for (const TProperty* row : rows) {
            if (row->CheckState() == mcsChecked)
                AppendDelimited(text, row->Name(), u",");
        }
        return u"["_s + text + u"]"_s;
    }

    TCell* Cell() const { return m_cell(); }

private:
    TObjectInspector& m_grid;
    std::function<TCell*()> m_cell;
    std::function<void()> m_changed;
};

void EditColor(TCell& cell, const QColor& initial, const std::function<void(const QColor&)>& set) {
    const QColor color = QColorDialog::getColor(initial, DialogOwner(), u"Цвет"_s);
    if (color.isValid())
        set(color);
    Q_UNUSED(cell);
}

} // namespace

void TCellInspectorForm::BuildCellItems() {
    TObjectInspector& grid = *oi_CellInspector;
    TCellRows rows(
        grid, [this] { return CurrentCell(); }, [this] { oi_CellInspector->RefreshProps(); });
    const auto cellOf = [this] { return CurrentCell(); };

    rows.Add(
        {.name = u"Имя ячейки"_s, .tab = u"Name"_s, .bold = true},
        [](TCell& c) { return c.Name(); }, [](TCell& c, const QString& v) { c.SetName(v); });
    rows.Add(
        {.name = u"Идентификатор"_s, .tab = u"Tab"_s, .level = 1}, [](TCell& c) { return c.Tab(); },
        [](TCell& c, const QString& v) { c.SetTab(v); });
    TProperty& title = rows.Add(
        {.name = u"Заголовок"_s, .tab = u"Title"_s, .level = 1, .style = ebsPickList},
        [](TCell& c) { return c.Title(); }, [](TCell& c, const QString& v) { c.SetTitle(v); });
    title.OnDropDownList = [cellOf](QStringList& items) {
        if (TCell* cell = cellOf())
            items = GetTabList(*cell);
    };
    TProperty& division =
        rows.Summary({.name = u"Разбиение"_s, .tab = u"Division"_s}, [](TCell& c) {
            if (c.CellCount() == 0)
                return u"Отсутствует"_s;
            return (c.Orientation() == coVertical ? u"Вертикальное"_s : u"Горизонтальное"_s) +
                   u" (%1)"_s.arg(c.CellCount());
        });
    Q_UNUSED(division);
    TProperty& orientation = rows.Pick(
        {.name = u"Ориентация"_s,
         .tab = u"Orientation"_s,
         .level = 1,
         .pickList = {u"Горизонтальное"_s, u"Вертикальное"_s}},
        [](TCell& c) { return int(c.Orientation()); },
        [](TCell& c, int i) { c.SetOrientation(i == 1 ? coVertical : coHorizontal); });
    orientation.SetEditStyle(ebsCheck, true);
    orientation.SetCheckCycle({mcsHorizontal, mcsVertical});
    orientation.OnGetCheckState = [cellOf] {
        TCell* cell = cellOf();
        return cell && cell->Orientation() == coVertical ? mcsVertical : mcsHorizontal;
    };
    orientation.OnSetCheckState = [cellOf](TMultiCheckState state) {
        if (TCell* cell = cellOf())
            cell->SetOrientation(state == mcsVertical ? coVertical : coHorizontal);
    };
    TProperty& count = rows.Add(
        {.name = u"Количество"_s, .tab = u"CellCount"_s, .level = 1, .style = ebsUpDown},
        [](TCell& c) { return QString::number(c.CellCount()); },
        [](TCell& c, const QString& v) { c.SetCellCount(StrToInt(v)); });
    count.OnUpDown = [cellOf, &count](int step) {
        TCell* cell = cellOf();
        if (!cell)
            return;
        const int now = cell->CellCount();
        count.EnterValue(QString::number(step > 0 ? (now == 0 ? 2 : now + 1) : now - 1));
    };
    TProperty& color = rows.Add(
        {.name = u"Цвет фона"_s, .tab = u"Color"_s, .style = ebsColor | ebsEllipsis},
        [](TCell& c) { return ColorText(c.Color()); },
        [](TCell& c, const QString& v) { c.SetColor(ParseColor(v)); });
    color.OnGetValueColor = [cellOf] {
        TCell* cell = cellOf();
        return cell ? cell->Color() : QColor();
    };
    color.OnEditButtonClick = [this, cellOf] {
        if (TCell* cell = cellOf())
            EditColor(*cell, cell->Color(), [cell](const QColor& c) { cell->SetColor(c); });
        oi_CellInspector->RefreshProps();
    };
    rows.Add(
        {.name = u"Значение"_s, .tab = u"Value"_s, .style = ebsEllipsis},
        [](TCell& c) { return GetEditValue(c); },
        [](TCell& c, const QString& v) { SetTextFromEditor(c, v); });
    rows.Add(
        {.name = u"Формула"_s, .tab = u"Formula"_s, .level = 1, .style = ebsEllipsis},
        [](TCell& c) { return c.Formula(); },
        [](TCell& c, const QString& v) {
            CheckFormula(c, v);
            c.SetFormula(v);
        });
    TProperty& format = rows.Add(
        {.name = u"Формат"_s, .tab = u"Format"_s, .level = 1, .style = ebsEllipsis},
        [](TCell& c) { return c.Format(); }, [](TCell& c, const QString& v) { c.SetFormat(v); });
    rows.AttachCheck(format, olRichFormat);
    format.SetPartHint(TCellPart::Check, u"Поддержка шрифтов других ячеек"_s);
    QStringList outTypes = TCellParamsBar::OutTypeNames();
    outTypes[otDoubleLine] = u"Обычный текст с дополнением двойной линией"_s;
    rows.Pick(
        {.name = u"Тип вывода"_s, .tab = u"OutType"_s, .pickList = outTypes},
        [](TCell& c) { return int(c.OutType()); },
        [](TCell& c, int i) { c.SetOutType(static_cast<TCellOutType>(i)); });
    rows.Add(
        {.name = u"Маска вывода"_s, .tab = u"Mask"_s, .level = 1},
        [](TCell& c) { return c.Mask(); }, [](TCell& c, const QString& v) { c.SetMask(v); });
    rows.Pick(
        {.name = u"Агрегатность"_s,
         .tab = u"Aggregate"_s,
         .level = 1,
         .pickList = {u"Нет"_s, u"Сумма"_s, u"Минимум"_s, u"Максимум"_s, u"Среднее"_s,
                      u"Количество"_s}},
        [](TCell& c) { return int(c.Aggregate()); },
        [](TCell& c, int i) { c.SetAggregate(static_cast<TCellAggregate>(i)); });
    for (auto [caption, tab, attribute] :
         {std::tuple{u"Значение по умолчанию"_s, u"Default"_s, olDefault},
          std::tuple{u"Авто-инкремент"_s, u"AutoInc"_s, olAutoInc}}) {
        TProperty& row = rows.Add(
            {.name = caption, .tab = tab, .level = 1}, [](TCell& c) { return c.Data().Text; },
            [](TCell& c, const QString& v) {
                c.Data().Text = v;
                c.Changed();
            });
        rows.AttachCheck(row, attribute);
        row.SetNameColor(Qt::blue);
    }
    TProperty& picture = rows.Add(
        {.name = u"Рисунок"_s, .tab = u"Picture"_s, .style = ebsEllipsis},
        [](TCell& c) {
            if (c.Picture().isNull())
                return u"(нет)"_s;
            return c.HasOutLine(olStretch) ? u"(размер ячейки)"_s : u"(размер рисунка)"_s;
        },
        [](TCell& c, const QString& v) {
            if (v.trimmed().isEmpty())
                c.SetPicture({});
        });
    rows.AttachCheck(picture, olStretch);
    picture.SetPartHint(TCellPart::Check, u"Рисунок вписан в размер"_s);
    picture.OnEditButtonClick = [this, cellOf] {
        TCell* cell = cellOf();
        if (!cell)
            return;
        TFileDialog dialog{
            .title = u"Рисунок"_s, .filter = PictureFilter, .stateKey = PictureDialogKey};
        const QString file = dialog.Open();
        if (!file.isEmpty())
            cell->LoadPicture(file);
        oi_CellInspector->RefreshProps();
    };
    TProperty& cluster = rows.Pick(
        {.name = u"Просмотр данных"_s,
         .tab = u"Cluster"_s,
         .pickList = {u"Отсутствует"_s, u"Вниз"_s, u"Вправо"_s}},
        [](TCell& c) { return int(c.ClusterKind()); },
        [](TCell& c, int i) { SetClusterKind(c, static_cast<TClusterKind>(i)); });
    cluster.SetNameColor(Qt::blue);
    rows.Summary({.name = u"Число записей"_s, .tab = u"RecordCount"_s, .level = 1},
                 [](TCell& c) { return QString::number(GetRecordCount(c)); })
        .SetNameColor(Qt::blue);
    rows.Add(
            {.name = u"Индекс записи"_s, .tab = u"RecNo"_s, .level = 1},
            [](TCell& c) { return QString::number(GetRecNo(c)); },
            [](TCell& c, const QString& v) { GotoRecord(c, StrToInt(v)); })
        .SetNameColor(Qt::blue);
    rows.Add(
            {.name = u"Видимых записей"_s, .tab = u"VisibleRecords"_s, .level = 1},
            [](TCell& c) { return QString::number(GetVisibleRecords(c)); },
            [](TCell& c, const QString& v) { SetVisibleRecords(c, StrToInt(v)); })
        .SetNameColor(Qt::blue);

    TProperty& horz = rows.Pick(
        {.name = u"Гориз. выравнивание"_s,
         .tab = u"HorzAlignment"_s,
         .pickList = {u"Левый край"_s, u"Правый край"_s, u"Центр"_s}},
        [](TCell& c) { return int(c.HorzAlignment()); },
        [](TCell& c, int i) { c.SetHorzAlignment(static_cast<THorzAlignment>(i)); });
    horz.SetEditStyle(ebsCheck, true);
    horz.SetCheckCycle({mcsLeftArrow, mcsHorizontal, mcsRightArrow});
    horz.OnGetCheckState = [cellOf] {
        TCell* cell = cellOf();
        const THorzAlignment a = cell ? cell->HorzAlignment() : haLeft;
        return a == haRight ? mcsRightArrow : a == haCenter ? mcsHorizontal : mcsLeftArrow;
    };
    horz.OnSetCheckState = [cellOf](TMultiCheckState state) {
        if (TCell* cell = cellOf())
            cell->SetHorzAlignment(state == mcsHorizontal   ? haCenter
                                   : state == mcsRightArrow ? haRight
                                                            : haLeft);
    };
    TProperty& vert = rows.Pick(
        {.name = u"Верт. выравнивание"_s,
         .tab = u"VertAlignment"_s,
         .pickList = {u"Верх"_s, u"Низ"_s, u"Центр"_s}},
        [](TCell& c) { return int(c.VertAlignment()); },
        [](TCell& c, int i) { c.SetVertAlignment(static_cast<TVertAlignment>(i)); });
    vert.SetEditStyle(ebsCheck, true);
    vert.SetCheckCycle({mcsUpArrow, mcsVertical, mcsDownArrow});
    vert.OnGetCheckState = [cellOf] {
        TCell* cell = cellOf();
        const TVertAlignment a = cell ? cell->VertAlignment() : vaTop;
        return a == vaBottom ? mcsDownArrow : a == vaCenter ? mcsVertical : mcsUpArrow;
    };
    vert.OnSetCheckState = [cellOf](TMultiCheckState state) {
        if (TCell* cell = cellOf())
            cell->SetVertAlignment(state == mcsVertical    ? vaCenter
                                   : state == mcsDownArrow ? vaBottom
                                                           : vaTop);
    };

    rows.Summary({.name = u"Границы"_s, .tab = u"Borders"_s}, [this](TCell&) {
        // Listed in the order left, right, top, bottom.
        return TCellRows::Checked(
            {m_borderRows[0], m_borderRows[2], m_borderRows[1], m_borderRows[3]});
    });
    const std::tuple<QString, QString, TBorderSide> sides[] = {
        {u"Левая"_s, u"LeftBorder"_s, bsLeft},
        {u"Верхняя"_s, u"TopBorder"_s, bsTop},
        {u"Правая"_s, u"RightBorder"_s, bsRight},
        {u"Нижняя"_s, u"BottomBorder"_s, bsBottom}};
    const QStringList borderTypes{u"Обычная"_s, u"Пунктир"_s, u"Штрих"_s, u"2х1"_s, u"3х1"_s};
    for (const auto& [caption, tab, side] : sides) {
        TProperty& row = rows.Pick(
            {.name = caption,
             .tab = tab,
             .level = 1,
             .style = ebsEllipsis,
             .pickList = borderTypes},
            [side](TCell& c) { return int(c.Borders()[side].Type()); },
            [side](TCell& c, int i) {
                TCellBorder border = c.Borders()[side];
                border.SetType(static_cast<TBorderType>(i));
                c.SetBorder(side, border);
            });
        rows.AttachCheck(row, OutLineOf(side));
        row.SetPartHint(TCellPart::Check, u"Установлена"_s);
        row.SetPartHint(TCellPart::ListButton, u"Толщина"_s);
        row.SetPartHint(TCellPart::EllipsisButton, u"Цвет"_s);
        row.OnEditButtonClick = [this, cellOf, side] {
            if (TCell* cell = cellOf()) {
                EditColor(*cell, cell->Borders()[side].Color, [cell, side](const QColor& c) {
                    TCellBorder border = cell->Borders()[side];
                    border.Color = c;
                    cell->SetBorder(side, border);
                });
            }
            oi_CellInspector->RefreshProps();
        };
        m_borderRows.append(&row);
    }

    TProperty& font =
        rows.Summary({.name = u"Шрифт"_s, .tab = u"Font"_s, .style = ebsEllipsis}, [](TCell& c) {
            return c.Font().Name + u","_s + QString::number(c.Font().Size);
        });
    font.OnEditButtonClick = [this, cellOf] {
        TCell* cell = cellOf();
        if (!cell)
            return;
        bool ok = false;
        const QFont chosen =
            QFontDialog::getFont(&ok, cell->Font().ToDialogFont(), DialogOwner(), u"Шрифт"_s);
        if (ok)
            cell->EditFont([&](TCellFont& f) { f.AssignDialogFont(chosen); });
        oi_CellInspector->RefreshProps();
    };
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    rows.Add(
        {.name = u"Название"_s,
         .tab = u"FontName"_s,
         .level = 1,
         .style = ebsPickList,
         .pickList = families},
        [](TCell& c) { return c.Font().Name; },
        [](TCell& c, const QString& v) { c.EditFont([&](TCellFont& f) { f.Name = v; }); });
    TProperty& fontColor = rows.Add(
        {.name = u"Цвет"_s, .tab = u"FontColor"_s, .level = 1, .style = ebsColor | ebsEllipsis},
        [](TCell& c) { return ColorText(c.Font().Color); },
        [](TCell& c, const QString& v) {
            const QColor color = ParseColor(v);
            c.EditFont([&](TCellFont& f) { f.Color = color; });
        });
    fontColor.OnGetValueColor = [cellOf] {
        TCell* cell = cellOf();
        return cell ? cell->Font().Color : QColor();
    };
    fontColor.OnEditButtonClick = [this, cellOf] {
        if (TCell* cell = cellOf()) {
            EditColor(*cell, cell->Font().Color, [cell](const QColor& color) {
                cell->EditFont([&](TCellFont& f) { f.Color = color; });
            });
        }
        oi_CellInspector->RefreshProps();
    };
    rows.Summary({.name = u"Стиль"_s, .tab = u"FontStyle"_s, .level = 1},
                 [this](TCell&) { return TCellRows::Checked(m_styleRows); });
    for (auto [caption, tab, style] : {std::tuple{u"Жирный"_s, u"Bold"_s, fsBold},
                                       std::tuple{u"Наклонный"_s, u"Italic"_s, fsItalic},
                                       std::tuple{u"Подчеркнутый"_s, u"Underline"_s, fsUnderline},
                                       std::tuple{u"Зачеркнутый"_s, u"StrikeOut"_s, fsStrikeOut}}) {
        TProperty& row = grid.Add({.name = caption, .tab = tab, .level = 2, .style = ebsCheck});
        row.OnGetCheckState = [cellOf, style] {
            TCell* cell = cellOf();
            return CheckStateOf(cell && cell->Font().Style.testFlag(style));
        };
        row.OnSetCheckState = [this, cellOf, style](TMultiCheckState state) {
            if (TCell* cell = cellOf())
                cell->EditFont([&](TCellFont& f) { f.Style.setFlag(style, state == mcsChecked); });
            oi_CellInspector->RefreshProps();
        };
        m_styleRows.append(&row);
    }
    rows.Check({.name = u"Вертикальный"_s, .tab = u"VerticalText"_s, .level = 1}, olVerticalText);
    rows.Add(
        {.name = u"Размер"_s, .tab = u"FontSize"_s, .level = 1, .style = ebsUpDown},
        [](TCell& c) { return QString::number(c.Font().Size); },
        [](TCell& c, const QString& v) {
            const int size = StrToIntDef(v.trimmed(), DefaultFontSize);
            c.EditFont([&](TCellFont& f) { f.Size = size; });
        });
    rows.Add(
        {.name = u"Код языка"_s, .tab = u"Charset"_s, .level = 1},
        [](TCell& c) { return QString::number(c.Font().Charset); },
        [](TCell& c, const QString& v) {
            const int charset = StrToInt(v);
            c.EditFont([&](TCellFont& f) { f.Charset = static_cast<quint8>(charset); });
        });

    rows.Summary({.name = u"Размеры"_s, .tab = u"Sizes"_s},
                 [](TCell& c) { return u"%1 x %2"_s.arg(c.Width()).arg(c.Height()); });
    rows.Add(
        {.name = u"Ширина"_s, .tab = u"Width"_s, .level = 1, .style = ebsUpDown},
        [](TCell& c) { return QString::number(c.Width()); },
        [](TCell& c, const QString& v) { c.SetWidth(StrToInt(v)); });
    rows.Add(
        {.name = u"Высота"_s, .tab = u"Height"_s, .level = 1, .style = ebsUpDown},
        [](TCell& c) { return QString::number(c.Height()); },
        [](TCell& c, const QString& v) { c.SetHeight(StrToInt(v)); });
    rows.Add(
        {.name = u"Смещение"_s, .tab = u"Position"_s, .level = 1, .style = ebsUpDown},
        [](TCell& c) { return QString::number(c.Position()); },
        [](TCell& c, const QString& v) { SetPosition(c, StrToInt(v)); });

    rows.Summary({.name = u"Атрибуты"_s, .tab = u"Attributes"_s},
                 [this](TCell&) { return TCellRows::Checked(m_attributeRows); });
    for (auto [caption, tab, attribute] :
         {std::tuple{u"Авто высота"_s, u"AutoSize"_s, olAutoSize},
          std::tuple{u"Конец страницы"_s, u"PageBreaker"_s, olPageBreaker},
          std::tuple{u"Скрытый текст"_s, u"HideText"_s, olHideText},
          std::tuple{u"Печать целиком"_s, u"WholePrint"_s, olWholePrint},
          std::tuple{u"Не печатается"_s, u"DontPrint"_s, olDontPrint}})
        m_attributeRows.append(&rows.Check({.name = caption, .tab = tab, .level = 1}, attribute));
    m_attributeRows.append(
        &rows.Check({.name = u"Выделение"_s, .tab = u"Selection"_s, .level = 1}, olNoSelect, true));

    rows.Check({.name = u"Редактирование"_s, .tab = u"Editing"_s}, olNoEditing, true);
    rows.Add(
        {.name = u"Маска ввода"_s, .tab = u"EditMask"_s, .level = 1},
        [](TCell& c) { return c.EditMask(); },
        [](TCell& c, const QString& v) { c.SetEditMask(v); });
    rows.Check({.name = u"Только чтение"_s, .tab = u"ReadOnly"_s, .level = 1}, olReadOnly);
    rows.Check({.name = u"Поддержка шрифтов"_s, .tab = u"RichText"_s, .level = 1}, olRichText);
    rows.Check({.name = u"Одна строка"_s, .tab = u"SingleLine"_s, .level = 1}, olSingleLine);
    TProperty& pickList = rows.Check(
        {.name = u"Список значений"_s, .tab = u"PickList"_s, .level = 1, .style = ebsEllipsis},
        olPickList);
    pickList.OnEditButtonClick = [this, cellOf, &pickList] {
        TCell* cell = cellOf();
        if (!cell)
            return;
        if (auto text = EnterText(pickList.Name(), cell->PickList().join(u"\r\n"_s)))
            cell->SetPickList(ToCrLf(*text).split(u"\r\n"_s, Qt::SkipEmptyParts));
        oi_CellInspector->RefreshProps();
    };
    rows.Check({.name = u"Многоточие"_s, .tab = u"Ellipsis"_s, .level = 1}, olEllipsis);
    rows.Check({.name = u"Редактирование формата"_s, .tab = u"EditFormat"_s, .level = 1},
               olEditFormat);
    rows.Summary({.name = u"Вложенность"_s, .tab = u"CellPath"_s},
                 [](TCell& c) { return GetCellPath(c); });
    rows.Add(
        {.name = u"Привязка"_s, .tab = u"Tag"_s, .style = ebsUpDown},
        [](TCell& c) { return QString::number(c.Tag()); },
        [](TCell& c, const QString& v) { c.SetTag(StrToInt(v)); });
    TProperty& control = rows.Add(
        {.name = u"Встроенный объект"_s,
         .tab = u"ControlClass"_s,
         .style = ebsPickList | ebsEllipsis},
        [](TCell& c) { return GetControlClassName(c); },
        [](TCell& c, const QString& v) { SetControlClass(c, v); });
    control.OnDropDownList = [this](QStringList& items) { items = m_owner.InplaceObjects; };
    TProperty& link = rows.Add(
        {.name = u"Дополнительная информация"_s,
         .tab = u"Link"_s,
         .style = ebsPickList | ebsEllipsis},
        [](TCell& c) { return c.Link(); }, [](TCell& c, const QString& v) { c.SetLink(v); });
    link.OnDropDownList = [this](QStringList& items) {
        if (!m_control)
            return;
        items = m_control->Root().Names().SortedNames();
        for (const QString& line : ToCrLf(m_control->Root().Data().Text).split(u"\r\n"_s)) {
            if (!line.isEmpty())
                items.append(GetNamePart(line));
        }
    };
    rows.Pick(
        {.name = u"Тип связи"_s,
         .tab = u"LinkKind"_s,
         .level = 1,
         .pickList = {u"Отсутствует"_s, u"Прокрутка данных"_s, u"Смещения"_s, u"Выделение"_s,
                      u"Условие по формуле"_s}},
        [](TCell& c) { return int(c.LinkKind()); },
        [](TCell& c, int i) { c.SetLinkKind(static_cast<TLinkKind>(i)); });

    // Every level-0 row starts folded.
    for (TProperty* row : grid.Properties()) {
        if (row->Level() == 0)
            row->SetCollapsed(true);
    }
    grid.OnEditButtonClick = [this](TProperty& row) { CellGridButton(row); };
}

void TCellInspectorForm::CellGridButton(TProperty& row) {
    if (!CurrentCell())
        return;
    if (auto text = EnterText(row.Name(), UnescapeOneLine(row.Value())))
        row.EnterValue(*text);
}

void TCellInspectorForm::BuildDocItems() {
    TObjectInspector& grid = *oi_DocInspector;
    const auto document = [this]() -> TCellDocument* {
        return m_control ? &m_control->Document() : nullptr;
    };
    const auto add =
        [&](const TPropertyInfo& info, std::function<QString(TCellDocument&)> get,
            std::function<void(TCellDocument&, const QString&)> set = {}) -> TProperty& {
        TProperty& row = grid.Add(info);
        row.OnGetValue = [document, get] {
            TCellDocument* doc = document();
            return doc && get ? get(*doc) : QString();
        };
        if (set) {
            row.OnSetValue = [this, document, set](const QString& value) {
                if (TCellDocument* doc = document()) {
                    set(*doc, value);
                    doc->SetModified(true);
                    oi_DocInspector->RefreshProps();
                }
            };
        }
        return row;
    };
    const auto names = [this](QStringList& items) {
        if (m_control)
            items = m_control->Root().Names().SortedNames();
    };
    const auto margin = [](int TPageParameters::*field) {
        return std::pair{
            [field](TCellDocument& d) { return QString::number(d.PageParameters().*field); },
            [field](TCellDocument& d, const QString& v) {
                TPageParameters page = d.PageParameters();
                page.*field = StrToInt(v);
                d.SetPageParameters(page);
            }};
    };
    const auto option = [document, this](TProperty& row, TPrintOption bit) {
        row.SetEditStyle(ebsCheck, true);
        row.OnGetCheckState = [document, bit] {
            TCellDocument* doc = document();
            return CheckStateOf(doc && doc->PageParameters().PrintOptions.testFlag(bit));
        };
        row.OnSetCheckState = [document, bit, this](TMultiCheckState state) {
            if (TCellDocument* doc = document()) {
                TPageParameters page = doc->PageParameters();
                page.PrintOptions.setFlag(bit, state == mcsChecked);
                doc->SetPageParameters(page);
                doc->SetModified(true);
                oi_DocInspector->RefreshProps();
            }
        };
    };

    TProperty& body = add(
        {.name = u"Ячейка печати"_s, .tab = u"BodyCell"_s, .style = ebsPickList, .bold = true},
        [](TCellDocument& d) { return d.BodyCell(); },
        [](TCellDocument& d, const QString& v) { d.SetBodyCell(v); });
    body.OnDropDownList = names;
    add({.name = u"Отступы (мм)"_s, .tab = u"Margins"_s, .readOnly = true}, [](TCellDocument& d) {
        const TPageParameters& p = d.PageParameters();
        return u"[%1,%2,%3,%4]"_s.arg(p.LeftBorder)
            .arg(p.RightBorder)
            .arg(p.BottomBorder)
            .arg(p.TopBorder);
    });
    for (auto [caption, tab, field] :
         {std::tuple{u"Левое"_s, u"LeftMargin"_s, &TPageParameters::LeftBorder},
          std::tuple{u"Верхнее"_s, u"TopMargin"_s, &TPageParameters::TopBorder},
          std::tuple{u"Правое"_s, u"RightMargin"_s, &TPageParameters::RightBorder},
          std::tuple{u"Нижнее"_s, u"BottomMargin"_s, &TPageParameters::BottomBorder}}) {
        auto [get, set] = margin(field);
        add({.name = caption, .tab = tab, .level = 1, .style = ebsUpDown}, get, set);
    }
    const QStringList orientations{u"Книжная"_s, u"Альбомная"_s};
    TProperty& orientation = add(
        {.name = u"Ориентация"_s,
         .tab = u"PageOrientation"_s,
         .style = ebsPickList,
         .pickList = orientations},
        [orientations](TCellDocument& d) {
            return orientations.value(d.PageParameters().Orientation);
        },
        [orientations](TCellDocument& d, const QString& v) {
            TPageParameters page = d.PageParameters();
            page.Orientation = orientations.indexOf(v) == 1 ? poLandscape : poPortrait;
            d.SetPageParameters(page);
        });
    orientation.SetReadOnly(true);
    add({.name = u"Колонтитулы"_s, .tab = u"HeadersFooters"_s, .readOnly = true},
        [this](TCellDocument&) {
            QString text;
            for (TProperty* row : {m_headerRow, m_footerRow}) {
                if (row && row->CheckState() == mcsChecked && !row->Value().isEmpty())
                    AppendDelimited(text, row->Value(), u",");
            }
            return u"["_s + text + u"]"_s;
        });
    m_headerRow = &add(
        {.name = u"Верхний"_s, .tab = u"HeaderCell"_s, .level = 1, .style = ebsPickList},
        [](TCellDocument& d) { return d.HeaderCell(); },
        [](TCellDocument& d, const QString& v) { d.SetHeaderCell(v); });
    m_headerRow->OnDropDownList = names;
    option(*m_headerRow, poHeader);
    option(grid.Add({.name = u"Первая страница"_s, .tab = u"FirstPageHeader"_s, .level = 2}),
           poFirstPageHeader);
    m_footerRow = &add(
        {.name = u"Нижний"_s, .tab = u"FooterCell"_s, .level = 1, .style = ebsPickList},
        [](TCellDocument& d) { return d.FooterCell(); },
        [](TCellDocument& d, const QString& v) { d.SetFooterCell(v); });
    m_footerRow->OnDropDownList = names;
    option(*m_footerRow, poFooter);
    option(grid.Add({.name = u"Последняя страница"_s, .tab = u"LastPageFooter"_s, .level = 2}),
           poLastPageFooter);
    TProperty& attribute = grid.Add({.name = u"Атрибут ячеек"_s,
                                     .tab = u"Attribute"_s,
                                     .style = ebsPickList | ebsEllipsis,
                                     .pickList = OutLineNames()});
    attribute.SetPartHint(TCellPart::ListButton, u"Список всех атрибутов"_s);
    attribute.SetPartHint(TCellPart::EllipsisButton, u"Ячейки с установленным атрибутом"_s);
    attribute.OnEditButtonClick = [this, &attribute] {
        ShowAttributeCells(static_cast<int>(OutLineNames().indexOf(attribute.Value())));
    };
    TProperty& packageName = grid.Add({.name = u"Имя в пакете"_s, .tab = u"PackageName"_s});
    packageName.OnGetValue = [this] { return m_control ? m_owner.DocumentName() : QString(); };
    packageName.OnSetValue = [this](const QString& value) {
        if (m_control)
            m_owner.SetDocumentName(value);
    };
    for (TProperty* row : grid.Properties()) {
        if (row->Level() == 0 && !grid.Descendants(*row).isEmpty())
            row->SetCollapsed(true);
    }
}

} // namespace tessara::cells
