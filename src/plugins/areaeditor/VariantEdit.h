#pragma once

#include <QDialog>

#include <optional>

class QTreeWidget;

namespace tessara::areaeditor {

/// The criteria pick list: each criterion not used, required or negated ("Не" before it).
class TfrmVariantEdit : public QDialog {
public:
    /// `selection` is the comma text of the chosen items.
    TfrmVariantEdit(const QStringList& names, const QString& selection, QWidget* parent = nullptr);

    /// The required names and "Не" + the negated names, in list order, as comma text.
    QString Selection() const;
    /// Steps the current item's state: not used, required, negated.
    void CycleCurrent();

    QTreeWidget& List() const { return *lvCriteria; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowState(int row);

    QStringList m_names;
    std::vector<int> m_states;
    QTreeWidget* lvCriteria;
};

/// Shows the pick list; nothing when cancelled.
std::optional<QString> PickCriteria(const QStringList& names, const QString& selection);

} // namespace tessara::areaeditor
