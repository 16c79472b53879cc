#include "templates/MacroButtonsDlg.h"

#include "platform/api/DataShow.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "templates/Macros.h"
#include "templates/ProcsButtonsDlg.h"
#include "templates/model/TemplateList.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace tessara::templates {
namespace {

/// The viewer's button pictures; a viewer that has none cannot give macros theirs.
QList<QIcon> ButtonPictures() {
    const Ref viewer = As<IGrids>(CreateObject(CLASS_AXDATASHOW, IUnknown::Iid, {}));
    if (!viewer)
        throw Exception(
            u"Не удалось создать объект CLASS_AXDATASHOW. Кнопки расширений недоступны."_s);
    return viewer->ButtonPictures();
}

QPushButton* Button(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

TMacroButtonsDlg::TMacroButtonsDlg(QWidget* owner, IMacroTemplate* main)
    : QDialog(owner), m_main(main), cgMacros(Make<TCoolGrid>(u"cgMacros")),
      pmPictures(Make<QMenu>(u"pmPictures", this)), pmMacro(Make<QMenu>(u"pmMacro", this)),
      m_pictures(ButtonPictures()) {
    setObjectName(u"MacroButtonsDlg"_s);
    setWindowTitle(u"Макросы для управления шаблонами"_s);
    BuildPictureMenu(pmPictures, &m_pictures, m_firstIndex,
                     [this](int index) { SetPicture(index); });
    pmMacro->addAction(u"&Выбрать..."_s, this, [this] { Guard([&] { ChooseMacro(); }); });
    pmMacro->addAction(u"О&ткрыть..."_s, this, [this] { Guard([&] { RunCurrent(true); }); });
    pmMacro->addAction(u"&Выполнить..."_s, this, [this] { Guard([&] { RunCurrent(false); }); });

    ssMacros.setObjectName(u"ssMacros"_s);
    ssMacros.AddField<TIntegerField>(u"IMAGEINDEX"_s).SetDisplayLabel(u"Пиктограмма"_s);
    ssMacros.AddField<TIntegerField>(u"ORDER"_s).SetDisplayLabel(u"Порядок"_s);
    ssMacros.AddField<TStringField>(u"FILENAME"_s, 255).SetDisplayLabel(u"Имя макроса"_s);
    ssMacros.AddField<TStringField>(u"HINT"_s, 255).SetDisplayLabel(u"Всплывающая подсказка"_s);
    ssMacros.SetIndexFieldNames(u"ORDER"_s);
    ssMacros.OnNewRecord = [this] {
        ssMacros.FieldByName(u"IMAGEINDEX"_s).SetValue(m_firstIndex);
        ssMacros.FieldByName(u"ORDER"_s).SetValue(ssMacros.RecordCount() + 1);
    };
    ssMacros.BeforePost = [this] {
        TField& file = ssMacros.FieldByName(u"FILENAME"_s);
        if (!file.AsString().trimmed().isEmpty())
            file.SetValue(MacroFileWithExtension(file.AsString().trimmed()));
    };

    cgMacros->SetDataSet(&ssMacros);
    cgMacros->SetOptions(DefaultGridOptions | goStretchLast);
    AddPictureColumn(*cgMacros, u"IMAGEINDEX"_s, m_pictures, m_firstIndex, *pmPictures);
    TGridColumn& file =
        cgMacros->Columns().Add({.fieldName = u"FILENAME"_s, .width = 220, .style = ebsEllipsis});
    ssMacros.AfterInsert = [this, &file] { cgMacros->SetSelectedColumn(file); };
    file.OnEditButtonClick = [this] { pmMacro->popup(QCursor::pos()); };
    cgMacros->Columns().Add({.fieldName = u"HINT"_s, .width = 240});
    cgMacros->Columns().Add({.fieldName = u"ORDER"_s, .width = 70});

    auto* navigator = Make<TDBNavigator>(u"nvMacros", cgMacros);
    navigator->SetVisibleButtons(
        TNavigateButtons(nbFirst | nbPrior | nbNext | nbLast | nbInsert | nbDelete | nbEdit));
    QPushButton* btnOk = Button(u"btnOk"_s, u"&OK"_s);
    QPushButton* btnCancel = Button(u"btnCancel"_s, u"О&тмена"_s);
    btnOk->setDefault(true);
    QObject::connect(btnOk, &QPushButton::clicked, this, [this] {
        Guard([&] {
            ssMacros.CheckBrowseMode();
            accept();
        });
    });
    QObject::connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Column{Row{btnOk, btnCancel, navigator, Stretch{}}, LayoutItem(cgMacros).Grow()}.AttachTo(this);
    resize(720, 360);
}

void TMacroButtonsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cgMacros->setFocus();
}

void TMacroButtonsDlg::SetPicture(int index) {
    if (index < 0 || cgMacros->ReadOnly() || ssMacros.IsEmpty())
        return;
    if (!ssMacros.IsEditing())
        ssMacros.Edit();
    ssMacros.FieldByName(u"IMAGEINDEX"_s).SetValue(index);
    ssMacros.Post();
}

bool TMacroButtonsDlg::Execute(TMacroList& list) {
    const Ref<IVariables>& macros = list.Variables();
    ssMacros.Close();
    ssMacros.Open();
    {
        TUpdateScope update(ssMacros);
        for (int i = 0; i < macros->Count(); ++i) {
            const Ref entry = Require<IVariables>(macros->ValueAt(i).ToObject());
            ssMacros.Append();
            ssMacros.FieldByName(u"IMAGEINDEX"_s)
                .SetValue(VarToIntDef(entry->Value(u"Image"_s), 0) + m_firstIndex);
            ssMacros.FieldByName(u"ORDER"_s).SetValue(VarToIntDef(entry->Value(u"order"_s), 0));
            ssMacros.FieldByName(u"FILENAME"_s).SetValue(entry->Value(u"Script"_s).ToString());
            ssMacros.FieldByName(u"HINT"_s).SetValue(entry->Value(u"Hint"_s).ToString());
            ssMacros.Post();
        }
    }
    ssMacros.First();
    if (exec() != QDialog::Accepted)
        return false;
    macros->Clear();
    int row = 0;
    ssMacros.ForEachRecord([&] {
        const Ref entry = CreateVariables();
        entry->SetValue(u"Image"_s,
                        ssMacros.FieldByName(u"IMAGEINDEX"_s).AsInteger() - m_firstIndex);
        entry->SetValue(u"order"_s, ssMacros.FieldByName(u"ORDER"_s).AsInteger());
        entry->SetValue(u"Script"_s, ssMacros.FieldByName(u"FILENAME"_s).AsString());
        entry->SetValue(u"Hint"_s, ssMacros.FieldByName(u"HINT"_s).AsString());
        macros->SetValue(u"_%1"_s.arg(++row, 3, 10, QChar(u'0')), entry);
    });
    return true;
}

QString TMacroButtonsDlg::CurrentFile() const {
    if (!ssMacros.Active() || ssMacros.IsEmpty())
        return {};
    const QString name = ssMacros.FieldByName(u"FILENAME"_s).AsString().trimmed();
    return name.isEmpty() ? name : MacroFileWithExtension(name);
}

void TMacroButtonsDlg::ChooseMacro() {
    const QString folder = MacroFolderPath();
    TFileDialog dialog{.title = u"Выбор файла макроса"_s,
                       .filter = u"Программы Ulx (*.ulx)|*.ulx|Все файлы (*.*)|*.*"_s,
                       .defaultExt = u"ulx"_s,
                       .initialDir = folder};
    const QString chosen = dialog.Open();
    if (chosen.isEmpty())
        return;
    const QString name = MacroNameInFolder(chosen, folder);
    if (ssMacros.IsEmpty())
        ssMacros.Append();
    else if (!ssMacros.IsEditing())
        ssMacros.Edit();
    ssMacros.FieldByName(u"FILENAME"_s).SetValue(name);
    ssMacros.Post();
}

void TMacroButtonsDlg::RunCurrent(bool edit) {
    if (!m_main)
        throw Exception(u"TMainForm не найден."_s);
    ssMacros.CheckBrowseMode();
    const QString file = CurrentFile();
    if (file.isEmpty())
        throw Exception(u"Не задано имя макроса"_s);
    RunMacro(m_main, file, edit ? TMacroMode::Edit : TMacroMode::Run);
}

} // namespace tessara::templates
