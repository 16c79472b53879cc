#pragma once

#include "platform/grid/EditItem.h"
#include "platform/grid/GridTypes.h"

#include <optional>

namespace tessara {

class TCoolGrid;

struct TColumnTitle {
    std::optional<QString> caption; ///< The field's display label when absent.
    QString subCaption;             ///< A fixed row under the caption.
    /// The columns that follow with a greater level stand under this title and fold with it.
    int level = 0;
    bool collapsed = false;
    bool marked = false; ///< Bold.
    TColumnTitleOptions options = toFilterable;
    QString filter; ///< The value the column is filtered by; see `TGridOrder::UpdateColumnFilter`.
    QString hint;
    QIcon icon;
    QColor textColor;
    QColor color;
};

/// How a column starts; meant for designated initialisers and tables.
struct TColumnInfo {
    QString name; ///< The component name.
    QString fieldName;
    std::optional<QString> caption;
    int width = 0; ///< 0 picks one that suits the field and the caption.
    TEditorButtonStyles style;
    QStringList pickList;
    bool readOnly = false;
    bool sortable = false;
    bool fixed = false;
    bool visible = true;
    int level = 0;
    int tag = 0;
    QString hint; ///< Of the title.
};

/// A column of a grid, which owns it. Deleting a column removes it.
/// Without a field it shows what `OnGetText` gives and stores through `OnSetText`.
class TGridColumn : public TEditItem {
public:
    TGridColumn(TCoolGrid& grid, const TColumnInfo& info);
    ~TGridColumn() override;

    TCoolGrid& Grid() const { return m_grid; }
    virtual TColumnKind Kind() const { return TColumnKind::Plain; }
    /// The position among the grid's columns.
    int Index() const;
    /// Copies the settings, but not the name or the handlers.
    void Assign(const TGridColumn& other);

    const TColumnTitle& Title() const { return m_title; }
    /// For one change on the spot, which the grid then shows: `column.ChangeTitle().collapsed =
    /// true`.
    TColumnTitle& ChangeTitle();
    QString Caption() const;
    void SetCaption(const QString& caption) { ChangeTitle().caption = caption; }

    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    /// Whether the visibility is the user's choice, which is kept with the grid's state.
    bool ShownByUser() const { return m_shownByUser; }
    void ShowByUser(bool visible);
    /// Fixed columns stand at the left and do not scroll.
    bool Fixed() const { return m_fixed; }
    void SetFixed(bool fixed);
    TGridColumnOptions Options() const { return m_options; }
    void SetOptions(TGridColumnOptions options);
    void SetOption(TGridColumnOption option, bool on) {
        SetOptions(TGridColumnOptions(m_options).setFlag(option, on));
    }

    /// The column's own alignment, else the field's.
    virtual Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    void SetTextColor(const QColor& color);
    void SetWordWrap(bool wrap);

    /// The fields, separated by ";", that a click on the title sorts by; the column's field at
    /// first.
    QString SortedFields() const { return m_sortedFields.isEmpty() ? FieldName() : m_sortedFields; }
    void SetSortedFields(const QString& fields) { m_sortedFields = fields; }
    /// Further fields that travel with the cell when it is copied.
    const QString& CopyFields() const { return m_copyFields; }
    void SetCopyFields(const QString& fields) { m_copyFields = fields; }
    /// Further fields that are cleared with the cell.
    const QString& ClearFields() const { return m_clearFields; }
    void SetClearFields(const QString& fields) { m_clearFields = fields; }

    TGroupKind TotalKind() const { return m_totalKind; }
    /// "%s" in it stands for the total.
    const QString& TotalFormat() const { return m_totalFormat; }
    void SetTotal(TGroupKind kind, const QString& format = {});

    /// Completes `look`, which holds the record's font and colours, for the record being read.
    virtual void Describe(TCellLook& look) const;
    /// Whether the column and `OnCanEdit` let the current cell change.
    bool CellEditable() const {
        return m_options.testFlag(coEditing) && (!OnCanEdit || OnCanEdit());
    }
    /// The hint that the cell has even when it shows all of its text.
    QString CellHint() const;

    TField* Field() const override;
    bool AcceptsTyping() const override;
    QString ViewText() const override;
    QString EditText() const override;
    void SetEditText(const QString& text) override;
    void Invalidate() override;

    /// The text shown. The editor starts from it too, unless the typed text goes straight to a
    /// field.
    std::function<QString()> OnGetText;
    std::function<QString()> OnGetEditText;
    Event<const QString& /*text*/> OnSetText;
    /// False locks the cell of the current record, buttons included.
    std::function<bool()> OnCanEdit;
    Event<TDrawInfo&> OnDrawCell;
    std::function<QColor()> OnGetCheckColor;
    /// A picture before the text.
    std::function<QIcon()> OnGetImage;
    std::function<QString()> OnGetHint;

protected:
    bool HasTextSetter() const override { return OnSetText != nullptr; }
    /// The text of a cell without `OnGetText`.
    virtual QString DefaultText() const { return TEditItem::ViewText(); }
    virtual int DefaultWidth() const;

private:
    template <class T>
    void Set(T& setting, const T& value);

    TCoolGrid& m_grid;
    TColumnTitle m_title;
    int m_width;
    bool m_visible;
    bool m_shownByUser = false;
    bool m_fixed;
    TGridColumnOptions m_options = coEditing | coSizing | coMoving;
    Qt::Alignment m_alignment;
    QColor m_color;
    QColor m_textColor;
    bool m_wordWrap = false;
    QString m_sortedFields;
    QString m_copyFields;
    QString m_clearFields;
    TGroupKind m_totalKind = gkList;
    QString m_totalFormat;
};

} // namespace tessara
