#include "editors/creator/ClmTmpEditor.h"
#include "editors/creator/LinkedFilesDialog.h"
#include "platform/api/HostServices.h"
#include "platform/ui/Layouts.h"
#include "plugins/wpzepadm/OrderDialogs.h"
#include "reportadmin/DetailNewDialog.h"
#include "reportadmin/ParamsDialog.h"
#include "reportadmin/RulesDialog.h"
#include "sheet/editor/MultiRowDlg.h"
#include "sheet/editor/NumberFormatsDlg.h"
#include "sheet/editor/SelectParam.h"
#include "sheet/editor/ToolGrid.h"
#include "support/WindowTest.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolBar>

// Tab goes through each dialog in the order of its layout, from the field where the user types
// first, and reaches every control that is shown and enabled.
namespace tessara::test {
namespace {

class TParams : public TInterfacedObject<IParamsCollection> {
public:
    int Count() override { return 2; }
    TReportParam Item(int index) override {
        return index == 0 ? TReportParam{u"Период"_s, u"PERIOD"_s, 0}
                          : TReportParam{u"Месяц"_s, u"MONTH"_s, 1};
    }
};

/// A dialog, and the window that owns it when it has one.
struct TShown {
    std::unique_ptr<QWidget> owner;
    QWidget* dialog;
};

template <class TDialog, class... Args>
std::function<TShown()> Alone(Args... args) {
    return [=] {
        auto dialog = std::make_unique<TDialog>(args...);
        QWidget* shown = dialog.get();
        return TShown{std::move(dialog), shown};
    };
}

/// A dialog of Creator's window.
template <class TDialog>
TShown OfCreator() {
    auto window = std::make_unique<creator::TClmTmpEditor>();
    QWidget* dialog = new TDialog(*window);
    return {std::move(window), dialog};
}

/// Two fields with the sheet's grid of tool buttons between them.
TShown ToolGridBetweenFields() {
    auto form = std::make_unique<QDialog>();
    auto* bar = new QToolBar(form.get());
    bar->setObjectName(u"tbTools"_s);
    for (const QString& name : {u"tbFirst"_s, u"tbSecond"_s})
        bar->addAction(name)->setObjectName(name);
    Column{Make<QLineEdit>(u"edName"), new sheet::TToolGrid(*bar, 2), Make<QLineEdit>(u"edValue")}
        .AttachTo(form.get());
    QWidget* shown = form.get();
    return {std::move(form), shown};
}

struct TTabCase {
    const char* name;
    std::function<TShown()> create;
    /// From the first focus round to it.
    QStringList chain;
};

const TTabCase Cases[] = {
    {"FormRules",
     Alone<reportadmin::TFormRules>(),
     {u"cgMain/QTableView"_s, u"btOk"_s, u"btCancel"_s}},
    {"DetailNew",
     Alone<reportadmin::Tfdetailnew>(nullptr, u"00"_s, true),
     {u"Insdetail"_s, u"tbAccept"_s, u"tbCancel"_s}},
    {"Params",
     [] {
         static const Ref params = MakeRef<TParams>();
         auto dialog = std::make_unique<reportadmin::TFrmParams>(*params);
         QWidget* shown = dialog.get();
         return TShown{std::move(dialog), shown};
     },
     {u"oiParams"_s, u"tbAccept"_s, u"tbCancel"_s, u"tbFind"_s, u"tbFilter"_s, u"beField"_s,
      u"beType"_s, u"eStr"_s}},
    {"DocsOrder",
     Alone<wpzepadm::TfDocsOrder>(),
     {u"cgTree/QTableView"_s, u"btOk"_s, u"btCancel"_s, u"tbUp"_s, u"tbDown"_s}},
    {"ReportsOrder",
     Alone<wpzepadm::TfTreeNewReportsOrder>(),
     {u"cgTree/QTableView"_s, u"cbShift"_s, u"btOk"_s, u"btCancel"_s, u"tbUp"_s, u"tbDown"_s}},
    {"SelectInterface",
     Alone<wpzepadm::TSelectDialog>(),
     {u"cgInterfaces/QTableView"_s, u"btOk"_s, u"btCancel"_s}},
    {"SelectParam",
     Alone<sheet::TfSelectParam>(nullptr),
     {u"cbQueries"_s, u"cbField"_s, u"NamingEdit"_s, u"btOk"_s, u"btCancel"_s}},
    {"NumberFormats",
     Alone<sheet::TNumberFormatsDlg>(nullptr, true),
     {u"cgStyles/QTableView"_s, u"btClose"_s}},
    {"MultiRow", Alone<sheet::TMultiRowDlg>(nullptr), {u"cgRows/QTableView"_s, u"meScript"_s}},
    {"LinkedFiles", OfCreator<creator::TfrmLinkedCLM>, {u"cgFiles/QTableView"_s, u"btClose"_s}},
    {"SheetToolGrid", ToolGridBetweenFields, {u"edName"_s, u"edValue"_s}},
};

class TabOrderTest : public WindowTest, public testing::WithParamInterface<TTabCase> {};

TEST_P(TabOrderTest, TabFollowsTheLayout) {
    const TShown shown = GetParam().create();
    EXPECT_EQ(TabOrder(*shown.dialog), GetParam().chain);
    shown.dialog->close();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TabOrderTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessara::test
