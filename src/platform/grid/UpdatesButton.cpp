#include "platform/grid/UpdatesButton.h"

#include "platform/data/StaticSet.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QMenu>

namespace tessara {

TUpdatesButton::TUpdatesButton(QWidget* parent) : QToolButton(parent) {
    setText(u"Изменения"_s);
    setToolTip(text());
    setIcon(Icon(u"document-save"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(InstantPopup);
    setMenu(
        MakeMenu(this, u"pmUpdates", text(),
                 {MakeAction(this, {u"miApplyUpdates", u"&Применить изменения", u"dialog-ok-apply"},
                             [this] { ApplyUpdates(); }),
                  MakeAction(this, {u"miCancelUpdates", u"&Отменить изменения", u"edit-undo"},
                             [this] { CancelUpdates(); })}));
    UpdateState();
}

void TUpdatesButton::Link(TStaticSet& dataSet) {
    auto& [source, link] = m_sets.emplace_back();
    source.SetDataSet(&dataSet);
    link.SetDataSource(&source);
    link.OnReset = link.OnDataChanged = link.OnStateChanged = [this] { UpdateState(); };
    UpdateState();
}

QList<TStaticSet*> TUpdatesButton::OpenSets() const {
    QList<TStaticSet*> sets;
    for (const TLinkedSet& linked : m_sets)
        if (auto* dataSet = dynamic_cast<TStaticSet*>(linked.link.DataSet());
            dataSet && dataSet->Active())
            sets.append(dataSet);
    return sets;
}

bool TUpdatesButton::UpdatesPending() const {
    return std::ranges::any_of(OpenSets(), [](const TStaticSet* dataSet) {
        return dataSet->IsEditing() || dataSet->UpdatesPending();
    });
}

void TUpdatesButton::ApplyUpdates() {
    std::ranges::for_each(OpenSets(), &TStaticSet::CheckBrowseMode);
    if (OnApply)
        Fire(OnApply);
    else
        std::ranges::for_each(OpenSets(), [](TStaticSet* dataSet) {
            dataSet->ApplyUpdates();
            dataSet->CommitUpdates();
        });
    UpdateState();
}

void TUpdatesButton::CancelUpdates() {
    std::ranges::for_each(OpenSets(), &TStaticSet::Cancel);
    if (OnCancel)
        Fire(OnCancel);
    else
        std::ranges::for_each(OpenSets(), &TStaticSet::CancelUpdates);
    UpdateState();
}

bool TUpdatesButton::AskToApply() {
    if (!UpdatesPending())
        return true;
    switch (AskYesNoCancel(u"Применить изменения?"_s)) {
    case Button::Yes:
        return Guard([this] { ApplyUpdates(); }) && !UpdatesPending();
    case Button::No:
        return Guard([this] { CancelUpdates(); });
    default:
        return false;
    }
}

bool TUpdatesButton::TakeKeyMission(TKeyMission mission) {
    if (mission == kmApply)
        ApplyUpdates();
    else if (mission == kmCancel)
        CancelUpdates();
    else
        return false;
    return true;
}

} // namespace tessara
