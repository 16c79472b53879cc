#include "sheet/editor/NumberFormatsDlg.h"

#include "framework/model/SharedHelpers.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/core/Installation.h"
#include "platform/data/FieldBuilders.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "sheet/model/F1Tools.h"

#include <QPushButton>
#include <QToolBar>

namespace tessara::sheet {
namespace {

constexpr int MaskSize = 100;
constexpr double PreviewNumber = 144;
enum RecordImage { OverriddenImage, UserImage };

} // namespace

QString EditorAccountName() {
    return LoadModuleIni(u"Editor.ini"_s).ReadString(u"Settings", u"EditorAccountName").trimmed();
}

QString LogonDomainOf(const QString& account, const QString& computerName) {
    QString domain;
    if (const qsizetype slash = account.indexOf(u'\\'); slash > 0)
        domain = account.left(slash);
    else if (const qsizetype at = account.lastIndexOf(u'@'); at >= 0 && at + 1 < account.size())
        domain = account.mid(at + 1);
    return SameText(domain, computerName) ? QString() : domain;
}

QString GetComputerNameText() {
    return ComputerName();
}

QString GetLogonDomain() {
    return LogonDomainOf(UserName(), GetComputerNameText());
}

bool IsPrivilegedUser(const QString& domainName) {
    const QString domain = GetLogonDomain();
    return !domain.isEmpty() && !domainName.isEmpty() && SameText(domain, domainName);
}

TNumberFormatsDlg::TNumberFormatsDlg(QWidget* parent, bool privileged)
    : QDialog(parent), IsUser(fields::Number(ssStyles, u"IsUser"_s, u"Пользовательский"_s)),
      Name(fields::Text(ssStyles, u"Name"_s, MaskSize, u"Формат"_s)),
      Mask(fields::Text(ssStyles, u"Mask"_s, MaskSize, u"Маска"_s)),
      CentralizedMask(
          fields::Text(ssStyles, u"CentralizedMask"_s, MaskSize, u"Централизованная маска"_s)),
      UserMask(fields::Text(ssStyles, u"UserMask"_s, MaskSize, u"Пользовательская маска"_s)),
      cgStyles(Make<TCoolGrid>(u"cgStyles")), m_privileged(privileged) {
    setObjectName(u"NumberFormatsDlg"_s);
    setWindowTitle(u"Числовые форматы"_s);
    resize(640, 420);
    Mask.SetFieldKind(TFieldKind::Calculated);
    ssStyles.OnCalcFields = [this] {
        Mask.SetAsString(IsUser.AsInteger() != 0 ? UserMask.AsString()
                                                 : CentralizedMask.AsString());
    };
    ssStyles.OnNewRecord = [this] { IsUser.SetAsInteger(!m_privileged && !m_loading ? 1 : 0); };
    ssStyles.BeforePost = [this] {
        if (!IsRecordUnique({&Name}))
            throw Exception(u"Формат с именем \"%1\" уже существует"_s.arg(Name.AsString()));
    };
    ssStyles.OnDataScrolled = [this] { UpdateDeleteButton(); };
    cgStyles->SetDataSet(&ssStyles);
    cgStyles->SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines |
                         goStretchLast);
    cgStyles->ChangeDimensions().recordImages = {Icon(u"emblem-important"), Icon(u"user-identity")};
    cgStyles->OnGetImageIndex = [this](QList<int>& images, QString& hint) {
        if (!HasUser() || IsUser.AsInteger() == 0)
            return;
        images = {HasCentralized() ? OverriddenImage : UserImage};
        hint = HasCentralized() ? u"Значение стиля перекрыто"_s : u"Пользовательский стиль"_s;
    };
    cgStyles->OnModifyQuery = [this](TModifyKind kind, bool& allow) {
        if (kind == mkDelete)
            allow = allow && (m_privileged || !HasCentralized());
    };
    AddColumns();
    auto action = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    tbAdd = action({u"tbAdd", u"Добавить числовой формат", u"list-add"}, [this] { tbAddClick(); });
    tbDelete =
        action({u"tbDelete", u"Удалить формат", u"list-remove"}, [this] { tbDeleteClick(); });
    tbSaveStyles = action({u"tbSaveStyles", u"Сохранить числовые форматы", u"document-save"},
                          [this] { tbSaveStylesClick(); });
    Column{MakeToolBar(u"tbStyles", {tbAdd, tbDelete, tbSaveStyles}), LayoutItem(cgStyles).Grow(),
           CloseButton{}}
        .AttachTo(this);
    // Enter belongs to the grid, which commits the cell with it; it never closes the dialog.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    try {
        m_book = CreateF1Book();
        m_storage =
            CreateObject<IZorStorage>(CLSID_StylesStorage, u"Не могу создать хранилище стилей"_s);
    } catch (const Exception& error) {
        m_createError = error.Message();
        m_storage = {};
    }
    if (!m_storage) {
        ssStyles.Close();
        for (QAction* button : {tbAdd, tbDelete, tbSaveStyles})
            button->setEnabled(false);
    }
}

TNumberFormatsDlg::~TNumberFormatsDlg() {
    cgStyles->SetDataSet(nullptr);
}

bool TNumberFormatsDlg::HasCentralized() const {
    return !CentralizedMask.AsString().isEmpty();
}

bool TNumberFormatsDlg::HasUser() const {
    return !UserMask.AsString().isEmpty();
}

void TNumberFormatsDlg::ColourEditable(TGridColumn& column) {
    column.OnDrawCell = [this, &column](TDrawInfo& info) {
        info.color = palette().color(column.CellEditable() && MayEdit(column) ? QPalette::Base
                                                                              : QPalette::Button);
    };
}

void TNumberFormatsDlg::AddColumns() {
    auto& isUser = cgStyles->Columns().Add<TCheckColumn>(
        {.name = u"cgIsUser"_s, .fieldName = u"IsUser"_s, .caption = u"Пользовательский"_s});
    isUser.OnGetCheckState = [this] { return CheckStateOf(IsUser.AsInteger() != 0); };
    isUser.OnSetCheckState = [this](TMultiCheckState state) {
        ssStyles.Edit();
        IsUser.SetAsInteger(state == mcsChecked ? 1 : 0);
    };
    ColourEditable(isUser);
    ColourEditable(cgStyles->Columns().Add(
        {.name = u"cgName"_s, .fieldName = u"Name"_s, .width = 160, .sortable = true}));
    TGridColumn& mask = cgStyles->Columns().Add(
        {.name = u"cgMask"_s, .fieldName = u"Mask"_s, .width = 140, .sortable = true});
    // The mask in force is typed here: the user's own, or the shared one of a format without it.
    mask.OnSetText = [this](const QString& text) {
        if (!ssStyles.IsEditing())
            ssStyles.Edit();
        (IsUser.AsInteger() != 0 ? UserMask : CentralizedMask).SetAsString(text.trimmed());
    };
    ColourEditable(mask);
    ColourEditable(AddMaskColumn(u"CentralizedMask"_s));
    AddMaskColumn(u"UserMask"_s);
    ShowColumnAction(u"acShowCentralizedMask"_s, u"Показать централизованные маски"_s,
                     u"cgCentralizedMask"_s);
    ShowColumnAction(u"acShowUserMask"_s, u"Показать пользовательские маски"_s, u"cgUserMask"_s);
    TGridColumn& preview = cgStyles->Columns().Add(
        {.name = u"cgPreview"_s, .caption = u"Просмотр"_s, .width = 140, .readOnly = true});
    preview.SetOption(coEditing, false);
    preview.OnGetText = [this] { return PreviewText(); };
    for (TGridColumn* column : cgStyles->Columns())
        if (column != &preview)
            column->OnCanEdit = [this, column] { return MayEdit(*column); };
}

TGridColumn& TNumberFormatsDlg::AddMaskColumn(const QString& fieldName) {
    TGridColumn& column = cgStyles->Columns().Add({.name = u"cg"_s + fieldName,
                                                   .fieldName = fieldName,
                                                   .width = 140,
                                                   .style = ebsEllipsis,
                                                   .visible = false});
    TField& field = ssStyles[fieldName];
    column.OnEditButtonClick = [this, &column, &field] { EditMask(column, field); };
    return column;
}

void TNumberFormatsDlg::ShowColumnAction(const QString& name, const QString& caption,
                                         const QString& columnName) {
    TGridColumn& column = cgStyles->Columns().ColumnByName(columnName);
    QAction* action = MakeAction(this, {name, caption, {}, {}, {}, true}, [this, &column, name] {
        column.SetVisible(findChild<QAction*>(name)->isChecked());
    });
    action->setChecked(column.Visible());
    cgStyles->addAction(action);
}

bool TNumberFormatsDlg::MayEdit(const TGridColumn& column) const {
    if (ssStyles.IsEmpty() && !ssStyles.IsEditing())
        return true;
    if (column.FieldName() == u"IsUser")
        return m_privileged ? HasUser() : HasUser() && HasCentralized();
    if (column.FieldName() == u"Mask")
        return m_privileged || IsUser.AsInteger() != 0;
    if (!m_privileged) {
        if (column.FieldName() == u"Name" && HasCentralized())
            return false;
        if (column.FieldName() == u"CentralizedMask")
            return false;
    }
    return true;
}

QString TNumberFormatsDlg::PreviewText() const {
    if (!m_book)
        return {};
    try {
        m_book->SetActiveNumber(PreviewNumber);
        m_book->SetNumberFormat(Mask.AsString());
        return m_book->ActiveFormattedText();
    } catch (const Exception&) {
        return u"Неверный числовой формат"_s;
    }
}

void TNumberFormatsDlg::EditMask(TGridColumn& column, TField& field) {
    // The button asks what typing would.
    if (!column.CellEditable() || !MayEdit(column) || ssStyles.IsEmpty())
        return;
    ssStyles.CheckBrowseMode();
    const QString before = field.AsString().isEmpty() ? u"General"_s : field.AsString();
    try {
        m_book->SetNumberFormat(field.AsString());
    } catch (const Exception&) {
        // a mask that the book refuses is chosen anew from the general one
        m_book->SetNumberFormat({});
    }
    m_book->FormatCellsDialog(F1FormatTab::Number);
    const QString after = m_book->NumberFormat();
    if (after == before)
        return;
    ssStyles.Edit();
    field.SetAsString(after);
    ssStyles.Post();
}

void TNumberFormatsDlg::LoadFormats() {
    m_loading = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{m_loading};
    m_loadedCentralized.clear();
    ssStyles.Close();
    ssStyles.Open();
    ssStyles.Clear();
    ssStyles.DisableControls();
    for (const QString& name : SplitLines(m_storage->StyleNames())) {
        if (name.isEmpty())
            continue;
        const QString centralized = m_storage->CentralizedMask(name);
        const QString user = m_storage->UserMask(name);
        m_loadedCentralized[name] = centralized;
        ssStyles.Append();
        Name.SetAsString(name);
        CentralizedMask.SetAsString(centralized);
        UserMask.SetAsString(user);
        IsUser.SetAsInteger(user.isEmpty() ? 0 : 1);
        ssStyles.Post();
    }
    ssStyles.First();
    ssStyles.EnableControls();
    for (QAction* button : {tbAdd, tbDelete, tbSaveStyles})
        button->setEnabled(true);
    UpdateDeleteButton();
}

void TNumberFormatsDlg::Execute() {
    if (m_storage)
        LoadFormats();
    else
        ShowError(m_createError);
    exec();
}

void TNumberFormatsDlg::UpdateDeleteButton() {
    if (m_storage)
        tbDelete->setEnabled(m_privileged || ssStyles.IsEmpty() || !HasCentralized());
}

void TNumberFormatsDlg::tbAddClick() {
    ssStyles.CheckBrowseMode();
    ssStyles.Insert();
}

void TNumberFormatsDlg::tbDeleteClick() {
    ssStyles.CheckBrowseMode();
    if (ssStyles.IsEmpty() || (!m_privileged && HasCentralized()))
        return;
    ssStyles.Delete();
}

void TNumberFormatsDlg::tbSaveStylesClick() {
    ssStyles.CheckBrowseMode();
    m_storage->ClearCentralized();
    m_storage->ClearUser();
    const TBookmark current = ssStyles.Bookmark();
    ssStyles.DisableControls();
    struct TRestore {
        TStaticSet& set;
        TBookmark current;
        ~TRestore() {
            set.TryGotoBookmark(current);
            set.EnableControls();
        }
    } restore{ssStyles, current};
    ssStyles.ForEachStoredRecord([this] {
        const QString name = Name.AsString();
        if (name.trimmed().isEmpty())
            return;
        // Without the privilege the shared masks stay as they came.
        const auto loaded = m_loadedCentralized.find(name);
        const QString centralized = m_privileged ? CentralizedMask.AsString()
                                    : loaded != m_loadedCentralized.end() ? loaded->second
                                                                          : QString();
        m_storage->SetCentralizedMask(name, centralized);
        if (IsUser.AsInteger() != 0)
            m_storage->SetUserMask(name, UserMask.AsString());
    });
    m_storage->Save();
    RussMessageDlg(u"Числовые форматы сохранены"_s, MsgType::Information);
}

} // namespace tessara::sheet
