#include "reportadmin/RulesDialog.h"

#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Layouts.h"
#include "reportadmin/model/Rules.h"

namespace tessara::reportadmin {

TFormRules::TFormRules() : cgMain(new TCoolGrid(this)) {
    setObjectName(u"FormRules"_s);
    setWindowTitle(u"Права пользователей"_s);
    ssMain.setObjectName(u"ssMain"_s);
    ssMain.AddField<TStringField>(u"name"_s, 255).SetDisplayLabel(u"Имя пользователя"_s);
    ssMain.AddField<TIntegerField>(u"rule"_s).SetDisplayLabel(u"Право"_s);
    cgMain->setObjectName(u"cgMain"_s);
    cgMain->SetDataSet(&ssMain);
    cgMain->Columns().Add({.name = u"name"_s,
                           .fieldName = u"name"_s,
                           .width = 240,
                           .readOnly = true,
                           .sortable = true});
    TGridColumn& rule = cgMain->Columns().Add({.name = u"rule"_s,
                                               .fieldName = u"rule"_s,
                                               .width = 180,
                                               .style = ebsPickList,
                                               .readOnly = true,
                                               .sortable = true});
    rule.OnGetText = [this] { return m_roles.value(ssMain[u"rule"_s].AsInteger()); };
    rule.OnDropDownList = [this](QStringList& items) { items = m_roles; };
    rule.OnCloseUpList = [this](const QStringList&, int index) {
        if (index < 0 || index >= m_roles.size())
            return false;
        if (!ssMain.IsEditing())
            ssMain.Edit();
        ssMain[u"rule"_s].SetValue(index);
        ssMain.Post();
        return true;
    };
    // A row's picture is that of its right, when there is one for it.
    cgMain->ChangeDimensions().recordImages = {QIcon::fromTheme(u"security-high"_s),
                                               QIcon::fromTheme(u"security-medium"_s),
                                               QIcon::fromTheme(u"security-low"_s)};
    cgMain->OnGetImageIndex = [this](QList<int>& images, QString&) {
        const int right = ssMain[u"rule"_s].AsInteger();
        if (right >= 0 && right < cgMain->Dimensions().recordImages.size())
            images << right;
    };
    // Entries are only changed and deleted here: users come from the host.
    cgMain->OnModifyQuery = [](TModifyKind kind, bool& allow) {
        if (kind == mkInsert)
            allow = false;
    };
    cgMain->OnSortByColumns = [this](const QString& fields) {
        ssMain.SetIndexFieldNames(fields.isEmpty() ? u"name"_s : fields);
    };
    Column{LayoutItem(cgMain).Grow(), OkCancel{}}.AttachTo(this);
    resize(480, 360);
}

bool TFormRules::EditRules(QString& rules, const QString& roleNames) {
    m_roles = FromCommaText(roleNames);
    ssMain.Close();
    ssMain.Open();
    for (const TUserRule& rule : ParseRules(rules))
        ssMain.AppendRecord({rule.name, rule.right});
    ssMain.SetIndexFieldNames(u"name"_s);
    ssMain.First();
    bool accepted = false;
    try {
        accepted = exec() == QDialog::Accepted;
        if (accepted) {
            if (ssMain.IsEditing())
                ssMain.Post();
            std::vector<TUserRule> edited;
            ssMain.ForEachRecord([&] {
                edited.push_back({ssMain[u"name"_s].AsString(), ssMain[u"rule"_s].AsInteger()});
            });
            rules = FormatRules(edited);
        }
    } catch (...) {
        ssMain.Close();
        throw;
    }
    ssMain.Close();
    return accepted;
}

} // namespace tessara::reportadmin
