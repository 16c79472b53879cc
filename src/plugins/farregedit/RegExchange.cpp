#include "plugins/farregedit/RegExchange.h"

#include "platform/core/Convert.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "plugins/exchange/RegistryDataExchange.h"
#include "plugins/farregedit/RegDialogs.h"
#include "plugins/farregedit/RegEdit.h"

#include <QFileInfo>

namespace tessara::farregedit {

using exchange::TRegistryDataExchange;
namespace ExchangeFlag = exchange::ExchangeFlag;

namespace {

const QString RootName = u"Зеп"_s;

/// The registry's XML as the import reads it, with the loader's message when it cannot.
TXmlDocument LoadXMLDocument(const QString& file) {
    try {
        return TXmlDocument::Load(file);
    } catch (const std::exception& error) {
        const QStringList lines = ErrorText(error).split(u"\r\n"_s);
        QString line = u"0"_s;
        QString column = u"0"_s;
        for (const QString& part : lines) {
            if (part.startsWith(u"Строка: "))
                line = part.mid(8);
            else if (part.startsWith(u"Символ: "))
                column = part.mid(8);
        }
        throw Exception(
            u"Ошибка \"%1\"\r\nстрока: %2\r\nпозиция: %3"_s.arg(lines.value(0), line, column));
    }
}

} // namespace

int XmlFormatVersion(const QString& text) {
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return TryStrToInt(text).value_or(0);
    return TryStrToInt(text.left(dot)).value_or(0) * 65536 +
           TryStrToInt(text.mid(dot + 1)).value_or(0);
}

TRegExchange::TRegExchange(TaxRegEdit& section) : m_section(section) {}

TRegExchange::~TRegExchange() = default;

TRegistryDataExchange& TRegExchange::Exchange() {
    if (!m_exchange) {
        m_exchange = std::make_unique<TRegistryDataExchange>(RootName);
        m_exchange->SetRegistry(m_section.Registry());
    }
    return *m_exchange;
}

void TRegExchange::ExportData() {
    if (!m_section.Node())
        return;
    if (m_section.Values().Entries().IsEditing())
        m_section.Values().Entries().Post();
    const bool values = m_section.GridFocused() && m_section.Values().Entries().Active() &&
                        !m_section.Values().Entries().IsEmpty();
    QString name =
        values ? m_section.Values().Entries()[u"Name"_s].AsString() : m_section.Node()->Name();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    TFileDialog dialog{.title = u"Экспорт данных реестра"_s,
                       .filter = u"Реестр в XML (*.xml)|*.xml|Файл реестра (*.rg)|*.rg"_s,
                       .defaultExt = u"rg"_s,
                       .fileName = name};
    dialog.confirmOverwrite = false;
    const QString file = dialog.Save();
    if (file.isEmpty())
        return;
    int flags = 0;
    if (FileExists(file)) {
        if (QFileInfo(file).suffix().compare(u"xml", Qt::CaseInsensitive) == 0) {
            if (MessageView(u"Файл существует. Дописать его?"_s, u"Запрос"_s, MsgType::Confirmation,
                            Button::Yes | Button::No) == Button::Yes)
                flags |= ExchangeFlag::Append;
        } else if (MessageView(u"Файл существует. Заменить его?"_s, u"Запрос"_s,
                               MsgType::Confirmation, Button::Yes | Button::No) != Button::Yes) {
            return;
        }
    }
    const TRegOptions& options = RegOptions();
    if (options.HexTables())
        flags |= ExchangeFlag::HexTables;
    if (!options.ParamsSave)
        flags |= ExchangeFlag::NoParams;
    if (options.RelativePathSaveEx)
        flags |= ExchangeFlag::RootMacro;
    QString names;
    if (values) {
        QStringList quoted;
        for (const QString& value : m_section.Values().SelectedValueNames())
            quoted << QuotedStr(value, u'"');
        names = quoted.join(u',');
    } else {
        flags |= ExchangeFlag::Recursive;
    }
    Exchange().ExportToFile(file, {}, exchange::FormatByExtension, flags, names,
                            m_section.Node()->Path());
    ShowNotice(u"Экспорт завершен. Файл: %1, значений: %2."_s.arg(
        QFileInfo(file).fileName(), QString::number(Exchange().ValueCount())));
}

void TRegExchange::ImportData() {
    if (!m_section.Key())
        return;
    TFileDialog dialog{.title = u"Импорт данных реестра"_s,
                       .filter = u"Файл реестра (*.rg)|*.rg|Реестр в XML (*.xml)|*.xml|"
                                 u"Файлы реестра|*.rg;*.xml"_s,
                       .filterIndex = 3};
    const QStringList files = dialog.OpenSeveral();
    if (!files.isEmpty())
        ImportFiles(files);
}

void TRegExchange::ImportFiles(const QStringList& files) {
    if (!m_section.Key())
        return;
    if (m_section.Values().Entries().IsEditing())
        m_section.Values().Entries().Post();
    std::exception_ptr failure;
    int imported = 0;
    int values = 0;
    for (const QString& file : files) {
        try {
            if (const std::optional<int> count = ImportFile(file)) {
                ++imported;
                values += *count;
            }
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    // What the files before a failing one imported stays, and the tree shows it.
    m_section.Key()->Refresh();
    m_section.NodeTree().ReloadTree();
    if (failure)
        std::rethrow_exception(failure);
    ShowNotice(imported == 0
                   ? u"Импорт не выполнен: ни один файл не принят."_s
                   : u"Импорт завершен. Файлов: %1, значений: %2."_s.arg(imported).arg(values));
}

std::optional<int> TRegExchange::ImportFile(const QString& file) {
    if (QFileInfo(file).suffix().compare(u"xml", Qt::CaseInsensitive) == 0) {
        const TXmlDocument document = LoadXMLDocument(file);
        const int version = XmlFormatVersion(document.Root().Attribute("version"));
        if (version > SupportedXmlVersion &&
            MessageView(u"Версия XML формата выше ожидаемой. Выполнить импорт?"_s,
                        u"Предупреждение"_s, MsgType::Warning,
                        Button::Yes | Button::No) != Button::Yes)
            return std::nullopt;
    }
    TRegistryDataExchange importer(RootName);
    importer.SetRegistry(m_section.Registry());
    importer.ImportFromFile(file, {}, exchange::FormatByExtension,
                            ExchangeFlag::Recursive | ExchangeFlag::NoProtocol, {}, {});
    return importer.ValueCount();
}

void TRegExchange::CopyNodeData() {
    if (!m_section.Node())
        return;
    if (m_section.Values().Entries().IsEditing())
        m_section.Values().Entries().Post();
    auto document = std::make_unique<TXmlDocument>("registry");
    if (m_section.GridFocused())
        CopyNode(document->Root(), *m_section.Node(), m_section.Node()->Path(),
                 m_section.Values().SelectedValueNames(), false);
    else
        CopyNode(document->Root(), *m_section.Node(), m_section.Node()->Path(), {}, true);
    m_clipboard = std::move(document);
    m_section.UpdateActions();
}

void TRegExchange::CopyNode(XmlElement parent, IRegistryNode& node, const QString& path,
                            const QStringList& only, bool recurse) {
    XmlElement element = parent.Append("node");
    element.SetAttribute("path", path);
    for (const QString& name : node.EntryNames()) {
        if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive))
            continue;
        const Ref<IRegistryEntry> entry = node.Entry(name);
        XmlElement value = element.Append("value");
        value.SetAttribute("type", QString::number(entry->DataType()));
        value.SetAttribute("name", name);
        value.SetText(exchange::EncodeValueText(entry->DataType(), entry->Data()));
    }
    if (!recurse)
        return;
    for (const QString& child : node.ChildNames())
        CopyNode(element, *node.OpenNode(child), child, {}, true);
}

void TRegExchange::PasteNodeData() {
    if (!m_section.Node() || !m_clipboard)
        return;
    if (m_section.Values().Entries().IsEditing())
        m_section.Values().Entries().Post();
    const QString target = m_section.Node()->Path();
    InTransaction(*m_section.Registry(), [&] {
        for (XmlElement element : m_clipboard->Root().Children("node"))
            PasteNode(element, target);
    });
    m_section.Key()->Refresh();
    m_section.NodeTree().ReloadTree();
}

void TRegExchange::PasteNode(XmlElement element, const QString& path) {
    const Ref<IRegistryNode> node = m_section.Key()->OpenNode(path);
    node->Id();
    for (XmlElement value : element.Children("value")) {
        const int type = value.Attribute("type").toInt();
        const Ref<IRegistryEntry> entry = node->Entry(value.Attribute("name"));
        // An empty text is data too: the copied value was empty.
        entry->SetData(exchange::DecodeValueText(type, value.Text()), type);
    }
    for (XmlElement child : element.Children("node"))
        PasteNode(child, path + u'\\' + child.Attribute("path"));
}

} // namespace tessara::farregedit
