#pragma once

#include "platform/core/Event.h"
#include "platform/data/DataSource.h"
#include "platform/grid/GridTypes.h"

#include <QToolButton>

#include <list>

namespace tessara {

class TStaticSet;

/// The "Изменения" button: applies or cancels the cached updates of several data sets together.
/// It is enabled while any of them has updates or an edited record.
class TUpdatesButton : public QToolButton {
public:
    explicit TUpdatesButton(QWidget* parent = nullptr);

    /// Data sets are posted, applied and cancelled in the order of linking.
    void Link(TStaticSet& dataSet);
    bool UpdatesPending() const;
    void ApplyUpdates();
    void CancelUpdates();
    /// Before what holds the data sets closes: with updates pending, asks "Применить изменения?".
    /// Yes applies, No cancels; false for Отмена or when applying failed, which has been shown.
    bool AskToApply();
    /// What a grid's key mission asks of the button: Ctrl+S applies and Ctrl+Z cancels. Answers
    /// whether it was one of those; a grid's `OnKeyMission` can hand its missions over.
    bool TakeKeyMission(TKeyMission mission);

    /// Takes the place of applying and committing each data set's updates; the records are already
    /// posted.
    Event<> OnApply;
    /// Takes the place of cancelling each data set's updates.
    Event<> OnCancel;

private:
    struct TLinkedSet {
        TDataSource source;
        TDataLink link;
    };

    QList<TStaticSet*> OpenSets() const;
    void UpdateState() { setEnabled(UpdatesPending()); }

    std::list<TLinkedSet> m_sets;
};

} // namespace tessara
