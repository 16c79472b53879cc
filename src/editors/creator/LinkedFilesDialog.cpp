#include "editors/creator/LinkedFilesDialog.h"

#include "editors/creator/ClmTmpEditor.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumns.h"
#include "platform/ui/Actions.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileTypes.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QToolBar>

namespace tessara::creator {
namespace {

TField& Memo(TStaticSet& set, const QString& name) {
    return set.AddField<TMemoField>(name);
}

} // namespace

TfrmLinkedCLM::TfrmLinkedCLM(TClmTmpEditor& window)
    : QDialog(&window), m_window(window),
      FileName(ssFiles.AddField<TStringField>(u"FileName"_s, 256)),
      ExFieldsLink(ssFiles.AddField<TBooleanField>(u"ExFieldsLink"_s)),
      Fields(Memo(ssFiles, u"Fields"_s)), AllFields(Memo(ssFiles, u"AllFields"_s)),
      ExParamsLink(ssFiles.AddField<TBooleanField>(u"ExParamsLink"_s)),
      Params(Memo(ssFiles, u"Params"_s)), AllParams(Memo(ssFiles, u"AllParams"_s)),
      cgFiles(Make<TCoolGrid>(u"cgFiles")) {
    setObjectName(u"frmLinkedCLM"_s);
    setWindowTitle(u"Вложенные файлы настроек колонок"_s);
    setWindowFlag(Qt::Tool);
    resize(640, 320);
    ssFiles.Open();
    cgFiles->SetDataSet(&ssFiles);
    cgFiles->SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines |
                        goStretchLast);
    TGridColumn& file = cgFiles->Columns().Add({.name = u"cgFilesFileName"_s,
                                                .fieldName = u"FileName"_s,
                                                .caption = u"Файл"_s,
                                                .width = 200});
    file.SetReadOnly(true);
    file.SetOption(coEditing, false);
    SetupChoice(true);
    SetupChoice(false);
    cgFiles->OnModifyQuery = [](TModifyKind kind, bool& allow) {
        allow = kind != mkInsert && kind != mkDelete;
    };
    cgFiles->OnDblClick = [this] {
        if (ssFiles.IsEmpty())
            return false;
        OpenWithDesktop(
            LocatePath(FileName.AsString(), m_window.Document().Template().BaseFolder()));
        return true;
    };
    QToolBar* bar = MakeToolBar(
        u"tbFiles",
        {MakeAction(
             this,
             {.name = u"tbAddFile", .text = u"Добавить файл настроек колонок", .icon = u"list-add"},
             [this] {
                 TFileDialog dialog{.title = u"Добавить файл настроек колонок"_s,
                                    .filter = u"Шаблоны (*.clm)|*.clm|Все файлы|*.*"_s};
                 const QString name = dialog.Open();
                 if (!name.isEmpty())
                     AddFile(name);
             }),
         MakeAction(this,
                    {.name = u"tbRemoveFile",
                     .text = u"Исключить файл настроек колонок",
                     .icon = u"list-remove"},
                    [this] { RemoveCurrentFile(); })});
    Column{bar, LayoutItem(cgFiles).Grow(), CloseButton{}}.AttachTo(this);
}

void TfrmLinkedCLM::SetupChoice(bool fields) {
    TField& chosen = fields ? Fields : Params;
    TField& all = fields ? AllFields : AllParams;
    TField& limited = fields ? ExFieldsLink : ExParamsLink;
    TGridColumn& column =
        cgFiles->Columns().Add({.name = fields ? u"cgFilesFields"_s : u"cgFilesParams"_s,
                                .fieldName = chosen.FieldName(),
                                .caption = fields ? u"Поля"_s : u"Параметры"_s,
                                .width = 200,
                                .style = ebsCheck | ebsPickList | ebsCheckList});
    column.SetReadOnly(true);
    column.OnGetCheckState = [&limited] { return CheckStateOf(limited.AsBoolean()); };
    column.OnSetCheckState = [this, fields, &chosen, &limited](TMultiCheckState state) {
        if (state == mcsChecked) {
            ssFiles.Edit();
            limited.SetAsBoolean(true);
        } else if (chosen.AsString().isEmpty()) {
            StoreChoice(fields, {});
        }
    };
    column.OnDropDownList = [&all, &limited](QStringList& items) {
        items = limited.AsBoolean() ? FromCommaText(all.AsString()) : QStringList();
        items.sort(Qt::CaseInsensitive);
    };
    column.OnCloseUpList = [this, &chosen, &limited](const QStringList&, int) {
        ssFiles.Edit();
        limited.SetAsBoolean(!chosen.AsString().isEmpty());
        ssFiles.Post();
        return false;
    };
    column.OnGetListCheckState = [&chosen](const QStringList& items, int index) {
        return FromCommaText(chosen.AsString()).contains(items.value(index), Qt::CaseInsensitive);
    };
    column.OnSetListCheckState = [this, fields, &chosen](const QStringList& items, int index,
                                                         bool checked) {
        QStringList names = FromCommaText(chosen.AsString());
        names.removeAll(items.value(index));
        if (checked)
            names << items.value(index);
        names.sort(Qt::CaseInsensitive);
        StoreChoice(fields, names);
    };
}

void TfrmLinkedCLM::StoreChoice(bool fields, const QStringList& names) {
    ssFiles.Edit();
    (fields ? Fields : Params).SetAsString(ToCommaText(names));
    if (names.isEmpty())
        (fields ? ExFieldsLink : ExParamsLink).SetAsBoolean(false);
    ssFiles.Post();
    columnedit::TClmTemplate& clm = m_window.Document().Template();
    const columnedit::TClmTemplate::TLinkedChoice choice = clm.LinkedChoice(FileName.AsString());
    clm.SetLinkedChoice(FileName.AsString(), fields ? names : choice.fields,
                        fields ? choice.params : names);
    m_window.Document().SetModified(true);
    cgFiles->Invalidate();
}

bool TfrmLinkedCLM::ReloadLinkedFiles() {
    m_window.SettingsToDocument();
    TClmDocument& document = m_window.Document();
    const bool unique = document.ReloadLinkedFiles();
    const int row = ssFiles.RecNo();
    ssFiles.Clear();
    columnedit::TClmTemplate& clm = document.Template();
    for (const QString& file : clm.LinkedFiles()) {
        const columnedit::TClmTemplate::TLinkedChoice choice = clm.LinkedChoice(file);
        ssFiles.AppendRecord({file, !choice.fields.isEmpty(), ToCommaText(choice.fields),
                              ToCommaText(choice.allFields), !choice.params.isEmpty(),
                              ToCommaText(choice.params), ToCommaText(choice.allParams)});
    }
    ssFiles.SetRecNo(row);
    m_window.UpdateStatus();
    return unique;
}

void TfrmLinkedCLM::Execute() {
    ReloadLinkedFiles();
    exec();
    ssFiles.CheckBrowseMode();
    ReloadLinkedFiles();
}

void TfrmLinkedCLM::AddFile(const QString& fileName) {
    columnedit::TClmTemplate& clm = m_window.Document().Template();
    if (SameText(ExtractFileName(NativePath(fileName)),
                 ExtractFileName(NativePath(m_window.Document().FileName()))))
        throw Exception(u"Файл не может ссылаться сам на себя."_s);
    const QString bare = ExtractFileName(NativePath(fileName.trimmed()));
    if (clm.LinkedFiles().contains(bare, Qt::CaseInsensitive))
        throw Exception(u"Файл \"%1\" уже используется"_s.arg(fileName));
    if (!clm.AddLinkedFile(fileName))
        return;
    m_window.Document().SetModified(true);
    ReloadLinkedFiles();
}

void TfrmLinkedCLM::RemoveCurrentFile() {
    if (ssFiles.IsEmpty())
        return;
    m_window.Document().Template().RemoveLinkedFile(FileName.AsString());
    m_window.Document().SetModified(true);
    ReloadLinkedFiles();
}

} // namespace tessara::creator
