#include "templates/ProcsButtonsDlg.h"

#include "platform/data/NumericFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "templates/Preview.h"
#include "templates/model/EditorTools.h"
#include "templates/model/TemplateList.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QToolBar>

namespace tessara::templates {
namespace {

/// Pictures in one submenu of the picture menu.
constexpr int PictureGroup = 10;
/// The data of a submenu's item in the picture menu.
constexpr int GroupTag = -1;

QString ButtonName(int position) {
    return u"_%1"_s.arg(position, 3, 10, QChar(u'0'));
}

} // namespace

void BuildPictureMenu(QMenu* menu, const QList<QIcon>* pictures, int firstIndex,
                      const std::function<void(int)>& onClick) {
    if (!menu || !pictures)
        throw Exception(u"Ошибка. Объекты не заданы"_s);
    menu->clear();
    const int last = int(pictures->size()) - 1;
    QMenu* group = nullptr;
    for (int a = std::max(firstIndex, 0); a <= last; ++a) {
        if ((a - firstIndex) % PictureGroup == 0) {
            group = menu->addMenu(
                pictures->at(a),
                u"%1...%2"_s.arg(a - firstIndex).arg(std::min(a + 9, last) - firstIndex));
            group->menuAction()->setData(GroupTag);
        }
        QAction* item = group->addAction(pictures->at(a), QString::number(a - firstIndex));
        item->setData(a);
        QObject::connect(item, &QAction::triggered, menu,
                         [onClick, a] { Guard([&] { onClick(a); }); });
    }
}

TGridColumn& AddPictureColumn(TCoolGrid& grid, const QString& field, const QList<QIcon>& pictures,
                              int firstIndex, QMenu& menu) {
    TGridColumn& column = grid.Columns().Add(
        {.fieldName = field, .width = 100, .style = ebsEllipsis, .readOnly = true});
    TDataSet& rows = *grid.DataSet();
    column.OnGetText = [&rows, field, firstIndex] {
        const int number = rows.FieldByName(field).AsInteger() - firstIndex;
        return number < 0 ? QString() : QString::number(number);
    };
    column.OnGetImage = [&rows, field, firstIndex, &pictures] {
        const int index = rows.FieldByName(field).AsInteger();
        return index < firstIndex ? QIcon() : pictures.value(index);
    };
    column.OnEditButtonClick = [&menu] { menu.popup(QCursor::pos()); };
    return column;
}

TProcsButtonsDlg::TProcsButtonsDlg(QWidget* owner)
    : TScriptRowsDlg(owner, u"ProcsButtonsDlg"_s,
                     {.nameCaption = u"Всплывающая подсказка"_s,
                      .missingName = u"Нет всплывающей подсказки"_s,
                      .editorTitle = u"Кнопка"_s,
                      .defaultText = GetDefaultButtonScript(),
                      .reportLine = u"кнопка \"%1\":%2<br>"_s}),
      pmPictures(Make<QMenu>(u"pmPictures", this)), tbPreview(Make<QToolBar>(u"tbPreview")) {
    setWindowTitle(u"Настройка кнопок отчета"_s);
    try {
        m_pictures = CreateDataShow()->ButtonPictures();
    } catch (const std::exception&) {
        throw Exception(u"Не могу получить иконки для кнопок \r\nЗарегистрируйте SetViewers.ocx"_s);
    }
    BuildPictureMenu(pmPictures, &m_pictures, m_firstIndex,
                     [this](int index) { SetPicture(index); });

    ssRows.AddField<TIntegerField>(u"ImageIndex"_s).SetDisplayLabel(u"Картинка"_s);
    ssRows.AddField<TIntegerField>(u"BtnOrder"_s).SetDisplayLabel(u"Порядок"_s);
    ssRows.SetIndexFieldNames(u"BtnOrder"_s);
    ssRows.OnNewRecord = [this] {
        ssRows.FieldByName(u"ImageIndex"_s).SetValue(m_firstIndex);
        ssRows.FieldByName(u"BtnOrder"_s).SetValue(ssRows.RecordCount() + 1);
    };
    for (auto* event : {&ssRows.AfterOpen, &ssRows.AfterDelete, &ssRows.AfterPost}) {
        *event = [this] {
            if (!Loading())
                RebuildPreview();
        };
    }

    AddPictureColumn(*cgRows, u"ImageIndex"_s, m_pictures, m_firstIndex, *pmPictures);
    TGridColumn& hint = AddNameColumn(200);
    // A new button starts with its hint; its picture is the first one until another is chosen.
    ssRows.AfterInsert = [this, &hint] {
        if (!Loading())
            cgRows->SetSelectedColumn(hint);
    };
    TGridColumn& script = AddScriptColumn(260);
    script.OnGetHint = [this] { return ssRows.FieldByName(u"Value"_s).AsString(); };
    cgRows->Columns().Add({.fieldName = u"BtnOrder"_s, .width = 70});

    tbPreview->setOrientation(Qt::Vertical);
    tbPreview->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BuildWindow(tbPreview);
    resize(720, 340);
    auto* saver = new TFormSaver(this, StateKey, foPlacement);
    saver->Load();
}

void TProcsButtonsDlg::SetPicture(int index) {
    if (index == GroupTag || cgRows->ReadOnly() || ssRows.IsEmpty())
        return;
    if (!ssRows.IsEditing())
        ssRows.Edit();
    ssRows.FieldByName(u"ImageIndex"_s).SetValue(index);
    ssRows.Post();
}

void TProcsButtonsDlg::Load(const Ref<IVariables>& buttons) {
    LoadRows(buttons->Count(), [&](int row) {
        const Ref entry = Require<IVariables>(buttons->ValueAt(row).ToObject());
        ssRows.FieldByName(u"ImageIndex"_s)
            .SetValue(VarToIntDef(entry->Value(u"Image"_s), 0) + m_firstIndex);
        ssRows.FieldByName(u"Param"_s).SetValue(entry->Value(u"Hint"_s).ToString());
        ssRows.FieldByName(u"Value"_s).SetValue(entry->Value(u"Script"_s).ToString());
        ssRows.FieldByName(u"BtnOrder"_s).SetValue(row + 1);
    });
    RebuildPreview();
}

void TProcsButtonsDlg::Store(const Ref<IVariables>& buttons) {
    PostRow();
    buttons->Clear();
    int position = 0;
    ssRows.ForEachRecord([&] {
        const Ref entry = CreateVariables();
        entry->SetValue(u"Image"_s, ssRows.FieldByName(u"ImageIndex"_s).AsInteger() - m_firstIndex);
        entry->SetValue(u"Hint"_s, ssRows.FieldByName(u"Param"_s).AsString());
        entry->SetValue(u"Script"_s, ssRows.FieldByName(u"Value"_s).AsString());
        buttons->SetValue(ButtonName(++position), entry);
    });
}

bool TProcsButtonsDlg::Execute(const Ref<IVariables>& buttons, bool loadOnly) {
    Load(buttons);
    return !loadOnly && ShowModal([&] { Store(buttons); });
}

QString TProcsButtonsDlg::CheckScripts(const Ref<IVariables>& buttons) {
    Execute(buttons, true);
    return CheckLoaded();
}

void TProcsButtonsDlg::RebuildPreview() {
    tbPreview->clear();
    if (!ssRows.Active())
        return;
    int row = 0;
    ssRows.ForEachRecord([&] {
        const int index = ssRows.FieldByName(u"ImageIndex"_s).AsInteger();
        QAction* button =
            tbPreview->addAction(index < m_firstIndex ? QIcon() : m_pictures.value(index),
                                 ssRows.FieldByName(u"Param"_s).AsString());
        button->setToolTip(PlainHint(button->text()));
        button->setData(++row);
    });
}

void TProcsButtonsDlg::closeEvent(QCloseEvent* event) {
    if (!Modified()) {
        TScriptRowsDlg::closeEvent(event);
        return;
    }
    switch (RussMessageDlg(u"Сохранить изменения?"_s, MsgType::Confirmation,
                           Button::Yes | Button::No | Button::Cancel)) {
    case Button::Yes:
        accept();
        event->accept();
        break;
    case Button::No:
        reject();
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

} // namespace tessara::templates
