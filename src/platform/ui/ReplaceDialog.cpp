#include "platform/ui/ReplaceDialog.h"

#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace tessara {
namespace {

class TReplaceDialog : public QDialog {
public:
    TReplaceDialog(const QString& find, const QString& replace) : QDialog(DialogOwner()) {
        setObjectName(u"ReplaceDialog"_s);
        setWindowTitle(u"Заменить"_s);
        edFind->setObjectName(u"edFind"_s);
        edReplace->setObjectName(u"edReplace"_s);
        edFind->setText(find);
        edReplace->setText(replace);
        edFind->setMinimumWidth(240);
        const std::pair<QPushButton*, QStringView> names[] = {{btFindNext, u"btFindNext"},
                                                              {btReplace, u"btReplace"},
                                                              {btReplaceAll, u"btReplaceAll"},
                                                              {btCancel, u"btCancel"}};
        for (const auto& [button, name] : names)
            button->setObjectName(name.toString());
        btFindNext->setDefault(true);
        for (QPushButton* button : {btFindNext, btReplace, btReplaceAll})
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
        connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(edFind, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
        UpdateButtons();
        Row{Form{{u"&Образец:"_s, edFind}, {u"За&менить на:"_s, edReplace}},
            Column{btFindNext, btReplace, btReplaceAll, btCancel, Stretch{}}}
            .AttachTo(this);
    }

    TReplaceRequest Request() const { return {edFind->text(), edReplace->text()}; }

private:
    void UpdateButtons() {
        const bool any = !edFind->text().isEmpty();
        for (QPushButton* button : {btFindNext, btReplace, btReplaceAll})
            button->setEnabled(any);
    }

    QLineEdit* edFind = new QLineEdit;
    QLineEdit* edReplace = new QLineEdit;
    QPushButton* btFindNext = new QPushButton(u"&Найти далее"_s);
    QPushButton* btReplace = new QPushButton(u"&Заменить"_s);
    QPushButton* btReplaceAll = new QPushButton(u"Заменить &все"_s);
    QPushButton* btCancel = new QPushButton(u"Отмена"_s);
};

} // namespace

std::optional<TReplaceRequest> AskReplace(const QString& find, const QString& replace) {
    TReplaceDialog dialog(find, replace);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Request();
}

} // namespace tessara
