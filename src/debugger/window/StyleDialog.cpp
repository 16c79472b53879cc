#include "debugger/window/StyleDialog.h"

#include "platform/core/SldUtils.h"
#include "platform/ui/Guard.h"
#include "scriptedit/EditorConfiguration.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessara::debugger {
namespace {

const QString SubRow = u"      "_s;
const QString UserPreset = u"Пользовательский"_s;
const QString StyleNames[] = {u"Жирный"_s, u"Наклонный"_s, u"Подчеркнутый"_s, u"Зачеркнутый"_s};

QColor ToColour(quint32 value) {
    return scriptedit::ToQColor(static_cast<scriptedit::TColor>(value));
}

} // namespace

QString ColourText(quint32 value) {
    if (value == SystemWindowColour)
        return u"clWindow"_s;
    if (value == SystemButtonFaceColour)
        return u"clBtnFace"_s;
    return ToColour(value).name().toUpper();
}

std::optional<quint32> ParseColour(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"clWindow", Qt::CaseInsensitive) == 0)
        return SystemWindowColour;
    if (trimmed.compare(u"clBtnFace", Qt::CaseInsensitive) == 0)
        return SystemButtonFaceColour;
    const QColor colour = QColor::fromString(trimmed);
    if (!colour.isValid() || !trimmed.startsWith(u'#'))
        return std::nullopt;
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

TfmStyle::TfmStyle(const TDebuggerEditorSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(u"fmStyle"_s);
    setWindowTitle(u"Настройка редактора"_s);
    m_pages = new QTabWidget;
    m_pages->addTab(BuildGeneral(), u"Общие"_s);
    m_pages->addTab(BuildTemplates(), u"Автодополнение"_s);
    auto* buttons = new QDialogButtonBox(Qt::Vertical);
    QPushButton* ok = buttons->addButton(u"Установить"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"btOk"_s);
    ok->setDefault(true);
    buttons->addButton(u"Отмена"_s, QDialogButtonBox::RejectRole)->setObjectName(u"btCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
    resize(760, 640);
    Fill();
}

QLineEdit* TfmStyle::ColourEdit(int index) {
    auto* edit = new QLineEdit;
    QAction* pick =
        edit->addAction(QIcon::fromTheme(u"color-picker"_s), QLineEdit::TrailingPosition);
    pick->setToolTip(u"Выбрать цвет"_s);
    connect(pick, &QAction::triggered, this, [this, edit] {
        const QColor chosen =
            QColorDialog::getColor(ToColour(ParseColour(edit->text()).value_or(0)), this);
        if (chosen.isValid()) {
            edit->setText(chosen.name().toUpper());
            Changed();
        }
    });
    connect(edit, &QLineEdit::editingFinished, this, [this] { Changed(); });
    if (index >= 0)
        m_colours.push_back({index, edit});
    return edit;
}

QLineEdit* TfmStyle::BackgroundEdit() {
    m_background = ColourEdit(-1);
    return m_background;
}

QWidget* TfmStyle::StyleEdit(int index) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    std::array<QCheckBox*, 4> boxes{};
    for (int bit = 0; bit < 4; ++bit) {
        boxes[bit] = new QCheckBox(StyleNames[bit]);
        connect(boxes[bit], &QCheckBox::toggled, this, [this] { Changed(); });
        layout->addWidget(boxes[bit]);
    }
    layout->addStretch();
    m_styles.push_back({index, boxes});
    return row;
}

QWidget* TfmStyle::BuildGeneral() {
    using namespace SchemeIndex;
    auto* form = new QFormLayout;
    m_preset = new QComboBox;
    m_preset->setObjectName(u"cbPreset"_s);
    for (const TStylePreset& preset : StylePresets())
        m_preset->addItem(preset.Name);
    connect(m_preset, &QComboBox::activated, this, [this](int index) { ChoosePreset(index); });
    form->addRow(u"Общий стиль"_s, m_preset);
    const std::pair<const char16_t*, int> words[] = {
        {u"Ключевые слова", ReservedColour}, {u"Идентификаторы", FontColour},
        {u"Строки", StringColour},           {u"Цифры", NumberColour},
        {u"Комментарии", CommentColour},     {u"Разделители", SplitterColour}};
    for (const auto& [name, index] : words) {
        form->addRow(QString::fromUtf16(name), ColourEdit(index));
        form->addRow(SubRow + u"Стиль"_s, StyleEdit(index + 1));
    }
    m_font = new QFontComboBox;
    m_font->setObjectName(u"cbFont"_s);
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this] {
        // The stored name is kept until the user picks another font.
        if (!m_filling) {
            m_fontPicked = true;
            Changed();
        }
    });
    form->addRow(u"Шрифт"_s, m_font);
    m_size = new QSpinBox;
    m_size->setObjectName(u"seSize"_s);
    // A stored size outside 0 to 30 would throw every setting away at the next start.
    m_size->setRange(1, 30);
    connect(m_size, &QSpinBox::valueChanged, this, [this] { Changed(); });
    form->addRow(SubRow + u"Размер"_s, m_size);
    form->addRow(u"Точки останова"_s, ColourEdit(Breakpoint));
    form->addRow(u"Точка исполнения"_s, ColourEdit(ExecPoint));
    form->addRow(u"Цвет фона"_s, BackgroundEdit());
    form->addRow(u"Цвет текущей строки"_s, ColourEdit(CaretLine));
    form->addRow(u"Выделение скобок"_s, ColourEdit(Bracket));
    form->addRow(u"Ограничитель переноса"_s, new QWidget);
    form->addRow(SubRow + u"Цвет"_s, ColourEdit(WrapMargin));
    m_wrap = new QSpinBox;
    m_wrap->setRange(0, 1000);
    connect(m_wrap, &QSpinBox::valueChanged, this, [this] { Changed(); });
    form->addRow(SubRow + u"Позиция"_s, m_wrap);
    m_caret = new QComboBox;
    m_caret->addItems({u"Каретка"_s, u"Курсор"_s});
    connect(m_caret, &QComboBox::activated, this, [this] { Changed(); });
    form->addRow(u"Стиль каретки"_s, m_caret);
    m_folding = new QCheckBox;
    connect(m_folding, &QCheckBox::toggled, this, [this] { Changed(); });
    form->addRow(u"Сворачивание кода"_s, m_folding);
    form->addRow(SubRow + u"Цвет панели"_s, ColourEdit(Folder));
    m_alwaysShow = new QCheckBox;
    connect(m_alwaysShow, &QCheckBox::toggled, this, [this] { Changed(); });
    form->addRow(SubRow + u"Постоянный ограничитель"_s, m_alwaysShow);
    m_onOpen = new QComboBox;
    m_onOpen->addItems({u"Все свёрнуты"_s, u"Все развёрнуты"_s});
    connect(m_onOpen, &QComboBox::activated, this, [this] { Changed(); });
    form->addRow(SubRow + u"При открытии"_s, m_onOpen);
    m_userSections = new QCheckBox;
    connect(m_userSections, &QCheckBox::toggled, this, [this] { Changed(); });
    form->addRow(SubRow + u"Пользовательские секции"_s, m_userSections);
    auto* page = new QWidget;
    page->setLayout(form);
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QWidget* TfmStyle::BuildTemplates() {
    m_templates = new QTableWidget(0, 3);
    m_templates->setObjectName(u"cgTemplates"_s);
    m_templates->setHorizontalHeaderLabels({u"Включено"_s, u"Шаблон"_s, u"Результат"_s});
    m_templates->setColumnWidth(0, 70);
    m_templates->setColumnWidth(1, 114);
    m_templates->horizontalHeader()->setStretchLastSection(true);
    m_templates->verticalHeader()->hide();
    // Tab would go round the cells for good; the arrows move between them.
    m_templates->setTabKeyNavigation(false);
    auto* add = new QPushButton(u"Добавить"_s);
    add->setObjectName(u"btAddTemplate"_s);
    auto* remove = new QPushButton(u"Удалить"_s);
    remove->setObjectName(u"btDeleteTemplate"_s);
    connect(add, &QPushButton::clicked, this, [this] {
        const int row = m_templates->rowCount();
        m_templates->insertRow(row);
        auto* active = new QTableWidgetItem;
        active->setCheckState(Qt::Checked);
        m_templates->setItem(row, 0, active);
        m_templates->setItem(row, 1, new QTableWidgetItem);
        m_templates->setItem(row, 2, new QTableWidgetItem);
        m_templates->editItem(m_templates->item(row, 1));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_templates->currentRow() >= 0)
            m_templates->removeRow(m_templates->currentRow());
    });
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_templates);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

void TfmStyle::Fill() {
    m_filling = true;
    for (auto& [index, edit] : m_colours)
        edit->setText(ColourText(m_settings.Scheme[index]));
    for (auto& [index, boxes] : m_styles)
        for (int bit = 0; bit < 4; ++bit)
            boxes[bit]->setChecked(m_settings.Scheme[index] >> bit & 1);
    m_background->setText(ColourText(m_settings.Background));
    m_font->setCurrentFont(QFont(m_settings.FontName));
    m_size->setValue(std::clamp(m_settings.FontSize, 1, 30));
    m_wrap->setValue(m_settings.WrapMargin);
    m_caret->setCurrentIndex(m_settings.CaretStyle == 0 ? 0 : 1);
    m_folding->setChecked(m_settings.Options & EditorOption::Folding);
    m_alwaysShow->setChecked(m_settings.AlwaysShowRegion);
    m_onOpen->setCurrentIndex(m_settings.FoldOnOpen ? 0 : 1);
    m_userSections->setChecked(m_settings.Options & EditorOption::AutoFolding);
    if (m_templates->rowCount() == 0) {
        for (const TCodeTemplate& each : m_settings.Templates) {
            const int row = m_templates->rowCount();
            m_templates->insertRow(row);
            auto* active = new QTableWidgetItem;
            active->setCheckState(each.Flag == 1 ? Qt::Checked : Qt::Unchecked);
            m_templates->setItem(row, 0, active);
            m_templates->setItem(
                row, 1, new QTableWidgetItem(QString(each.Name()).replace(u"%EQUAL%"_s, u"="_s)));
            // Each row shows its own template's text, whatever names repeat.
            m_templates->setItem(row, 2, new QTableWidgetItem(each.Value()));
        }
    }
    const int preset = MatchingPreset(m_settings);
    if (m_preset->count() > static_cast<int>(StylePresets().size()))
        m_preset->removeItem(m_preset->count() - 1);
    if (preset < 0)
        m_preset->addItem(UserPreset);
    m_preset->setCurrentIndex(preset < 0 ? m_preset->count() - 1 : preset);
    m_filling = false;
}

void TfmStyle::Changed() {
    if (m_filling)
        return;
    for (auto& [index, edit] : m_colours)
        if (const auto colour = ParseColour(edit->text()))
            m_settings.Scheme[index] = *colour;
    for (auto& [index, boxes] : m_styles) {
        quint32 bits = 0;
        for (int bit = 0; bit < 4; ++bit)
            bits |= boxes[bit]->isChecked() ? 1U << bit : 0;
        m_settings.Scheme[index] = bits;
    }
    if (const auto colour = ParseColour(m_background->text()))
        m_settings.Background = *colour;
    if (m_fontPicked)
        m_settings.FontName = m_font->currentFont().family();
    m_settings.FontSize = m_size->value();
    m_settings.WrapMargin = m_wrap->value();
    m_settings.CaretStyle = m_caret->currentIndex() == 0 ? 0 : 1;
    SetBit(m_settings.Options, 3, m_folding->isChecked());
    SetBit(m_settings.Options, 4, m_userSections->isChecked());
    m_settings.AlwaysShowRegion = m_alwaysShow->isChecked();
    m_settings.FoldOnOpen = m_onOpen->currentIndex() == 0;
    Fill();
}

void TfmStyle::ChoosePreset(int preset) {
    if (preset >= static_cast<int>(StylePresets().size()))
        return;
    ApplyPreset(m_settings, preset);
    m_fontPicked = false;
    Fill();
}

QString TfmStyle::PresetText() const {
    return m_preset->currentText();
}

TDebuggerEditorSettings TfmStyle::Settings() const {
    TDebuggerEditorSettings settings = m_settings;
    settings.Templates.clear();
    for (int row = 0; row < m_templates->rowCount(); ++row) {
        const QString name = m_templates->item(row, 1)->text().replace(u"="_s, u"%EQUAL%"_s);
        if (name.isEmpty())
            continue;
        settings.Templates.push_back({name + u'=' + m_templates->item(row, 2)->text(),
                                      m_templates->item(row, 0)->checkState() == Qt::Checked});
    }
    return settings;
}

} // namespace tessara::debugger
