#include "columnedit/BaseComparison.h"

#include "columnedit/ColumnGrid.h"
#include "columnedit/model/ColumnCopy.h"
#include "platform/com/Activation.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QToolBar>

namespace tessara::columnedit {

TBaseComparison::TBaseComparison(TEditorContext& context, TDBObjectInspector& inspector,
                                 TColumnGrid&)
    : m_context(context), m_inspector(inspector),
      m_scratch(std::make_unique<TColumnRecords>(m_scratchSet)),
      gtbSetColumnToInherited(Make<QToolButton>(u"gtbSetColumnToInherited")) {
    m_scratchSet.Open();
    gtbSetColumnToInherited->setText(u"Загрузить настройки колонки из базового шаблона"_s);
    gtbSetColumnToInherited->setToolTip(gtbSetColumnToInherited->text());
    gtbSetColumnToInherited->setIcon(Icon(u"edit-undo"));
    gtbSetColumnToInherited->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    gtbSetColumnToInherited->setVisible(false);
    QObject::connect(gtbSetColumnToInherited, &QToolButton::clicked, gtbSetColumnToInherited,
                     [this] { Guard([this] { gtbSetColumnToInheritedClick(); }); });
}

TBaseComparison::~TBaseComparison() = default;

Ref<IColumnInfoX> TBaseComparison::CopyOf(const Ref<IColumnInfoX>& column) {
    // The holder is kept: cloning the bound set for it would cost a copy of every column on each
    // scroll.
    if (!m_holder)
        m_holder = CreateObject<ITableInfoX>(CLSID_TableInfo);
    return CopyAsOnlyColumn(*m_holder, column);
}

Ref<IColumnInfoX> TBaseComparison::Counterpart() const {
    const TColumnList& columns = m_context.columns;
    const TColumnRecords& f = columns.Fields();
    const Ref<ITableInfoX> base = columns.BaseColumns();
    if (base && base->Count() > 0)
        return base->Find(f.Ref.AsString());
    const Ref<ITableInfoX> clm = columns.ClmTemplate();
    return clm ? clm->FindField(f.FieldName.AsString()) : nullptr;
}

bool TBaseComparison::CompareWithBase() {
    TColumnList& columns = m_context.columns;
    TStaticSet& set = columns.Set();
    if (!set.Active() || set.IsEmpty() || set.State() == TDataSetState::Insert)
        return false;
    const TColumnRecords& f = columns.Fields();
    const Ref<IColumnInfoX> counterpart = Counterpart();
    bool differs = false;
    bool hiddenDiffers = false;
    if (counterpart) {
        m_scratchSet.Close();
        m_scratchSet.Open();
        m_scratchSet.Append();
        const Ref<IColumnInfoX> copy = CopyOf(counterpart);
        columns.Copy().ReadColumn(copy, *m_scratch, false);
        const auto& own = f.ComparedFields();
        const auto& theirs = m_scratch->ComparedFields();
        // A source field never carries the mark that a column was taken from a computed field of
        // the source, so against the source that mark is no difference.
        const Ref<ITableInfoX> base = columns.BaseColumns();
        const bool fromSource = !base || base->Count() == 0;
        std::vector<bool> differing(own.size());
        for (size_t index = 0; index < own.size(); ++index) {
            // A field that the copy leaves unfilled says nothing about the base.
            if (theirs[index]->IsNull() || (fromSource && own[index] == &f.IsComplexField))
                continue;
            differing[index] = own[index]->AsString() != theirs[index]->AsString();
            differs = differs || differing[index];
        }
        hiddenDiffers = (f.Required.AsInteger() ^ m_scratch->Required.AsInteger()) & 0x20;
        if (!m_context.loading)
            PaintRows(&differing, hiddenDiffers);
        differs = differs || hiddenDiffers;
    } else if (!m_context.loading) {
        PaintRows(nullptr, false);
    }
    if (f.BaseDiffer.AsBoolean() != differs || f.BaseHiddenDiffer.AsBoolean() != hiddenDiffers) {
        const bool held = set.ControlsDisabled();
        set.DisableControls();
        set.Edit();
        f.BaseDiffer.SetValue(differs);
        f.BaseHiddenDiffer.SetValue(hiddenDiffers);
        set.Post();
        set.EnableControls();
        (void)held;
    }
    gtbSetColumnToInherited->setVisible(differs);
    return differs;
}

void TBaseComparison::PaintRows(const std::vector<bool>* differing, bool hiddenDiffers) {
    const TColumnRecords& f = m_context.columns.Fields();
    const auto& own = f.ComparedFields();
    for (TProperty* row : m_inspector.Properties()) {
        bool differs = false;
        if (differing && m_context.modes.enabled.HasTab(row->Tab()) &&
            !row->FieldName().isEmpty()) {
            TField* field = f.DataSet().FindField(row->FieldName());
            const auto found = std::find(own.begin(), own.end(), field);
            if (field == &f.Required || field == &f.Options) {
                static const QHash<QString, int> masks = {
                    {u"HideDinamic"_s, 0x80}, {u"NotTotal"_s, 0x40},
                    {u"IsStubField"_s, 0x08}, {u"GridRequired"_s, 0x10},
                    {u"AutoHide"_s, 0x07},    {u"FixedCol"_s, 0x200000},
                    {u"Round"_s, 0x20000},    {u"Collapsed"_s, 0x1000},
                    {u"ReadOnly"_s, 0x400},   {u"SingleValue"_s, 0x800020},
                    {u"Options"_s, 0x410919}, {u"CtrlCritOptions"_s, 0x1C0000}};
                const int mask = masks.value(row->Tab(), -1);
                const TField& theirs =
                    field == &f.Required ? m_scratch->Required : m_scratch->Options;
                differs = ((field->AsInteger() ^ theirs.AsInteger()) & mask) != 0;
            } else if (found != own.end()) {
                differs = (*differing)[found - own.begin()];
            }
            if (field == &f.Required && hiddenDiffers)
                differs = true;
        }
        row->SetBold(differs);
        row->SetNameColor(differs ? QColor(Qt::blue) : QColor());
        row->SetValueColor(differs ? QColor(Qt::blue) : QColor());
    }
}

void TBaseComparison::gtbSetColumnToInheritedClick() {
    const Ref<IColumnInfoX> counterpart = Counterpart();
    if (!counterpart)
        return;
    TColumnList& columns = m_context.columns;
    const TColumnRecords& f = columns.Fields();
    const Ref<IColumnInfoX> copy = CopyOf(counterpart);
    columns.Copy().ReadColumn(copy, f, false);
    TStaticSet& set = columns.Set();
    set.Edit();
    f.Name.SetValue(counterpart->Name());
    f.Ref.SetValue(counterpart->Name());
    set.Post();
    m_context.Changed();
    CompareWithBase();
    m_context.Refresh();
}

TInheritBar MakeInheritBar(QWidget* owner, QStringView barName, QStringView buttonName,
                           QStringView text, std::function<void()> click) {
    QAction* button = MakeAction(owner, {buttonName, text, u"edit-undo"}, std::move(click));
    QToolBar* bar = MakeToolBar(barName, {button});
    bar->setMinimumHeight(bar->sizeHint().height());
    button->setVisible(false);
    return {bar, button};
}

} // namespace tessara::columnedit
