#include "host/deref/Dereference.h"

#include "platform/api/Registry.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/data/OleQueryManager.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

namespace tessara::host {
namespace {

const QString CreateCodes = u"CREATE TABLE Codes (Code TEXT PRIMARY KEY, Description TEXT)"_s;
const QString InsertCode = u"INSERT INTO Codes VALUES (?, ?)"_s;
const QString HasCodes = u"SELECT count(*) FROM sqlite_master WHERE name = 'Codes'"_s;

/// The codes that a new store starts with.
const std::pair<QString, QString> FirstCodes[] = {
    {u"ORG"_s, u"Организации"_s},
    {u"ACC"_s, u"Лицевые счета"_s},
    {u"KBK"_s, u"Коды бюджетной классификации"_s},
    {u"REG"_s, u"Регионы"_s},
};

const QString HasTree = u"SELECT count(*) FROM sqlite_master WHERE name = 'Tree'"_s;

/// The dereference tree that a new store starts with: dotted paths and their descriptions, each
/// parent before its children.
const std::pair<QString, QString> FirstTree[] = {
    {u"Код"_s, u"Код классификатора"_s},
    {u"КФСР"_s, u"Функциональная классификация расходов"_s},
    {u"КФСР.Код"_s, u"Код раздела и подраздела"_s},
    {u"КФСР.Имя"_s, u"Наименование раздела и подраздела"_s},
    {u"КФСР.Раздел"_s, u"Раздел, в который входит подраздел"_s},
    {u"КЦСР"_s, u"Целевая статья расходов"_s},
    {u"КЦСР.Код"_s, u"Код целевой статьи"_s},
    {u"КЦСР.Имя"_s, u"Наименование целевой статьи"_s},
    {u"Организация"_s, u"Организация по коду"_s},
    {u"Организация.ИНН"_s, u"Идентификационный номер налогоплательщика"_s},
    {u"Организация.КПП"_s, u"Код причины постановки на учет"_s},
    {u"Организация.Адрес"_s, u"Юридический адрес"_s},
    {u"Организация.Адрес.Индекс"_s, u"Почтовый индекс"_s},
    {u"Организация.Адрес.Город"_s, u"Город"_s},
};

/// Names that the tree's classifiers give to codes.
const std::tuple<QString, QString, QString> FirstNames[] = {
    {u"КФСР"_s, u"100000"_s, u"Транспорт, дорожное хозяйство, связь и информатика"_s},
};

void SeedTree(TDatabase& store) {
    if (store.QueryInt(HasTree) != 0)
        return;
    InTransaction(store, [&] {
        store.Query(u"CREATE TABLE Tree (Path TEXT PRIMARY KEY, Parent TEXT NOT NULL, "
                    u"Name TEXT NOT NULL, Description TEXT NOT NULL)"_s);
        store.Query(u"CREATE TABLE CodeNames (Classifier TEXT NOT NULL, Code TEXT NOT NULL, "
                    u"Name TEXT NOT NULL, PRIMARY KEY (Classifier, Code))"_s);
        for (const auto& [path, text] : FirstTree) {
            const qsizetype dot = path.lastIndexOf(u'.');
            store.Query(u"INSERT INTO Tree VALUES (?, ?, ?, ?)"_s,
                        {path, dot < 0 ? u""_s : path.left(dot), path.mid(dot + 1), text});
        }
        for (const auto& [classifier, code, name] : FirstNames)
            store.Query(u"INSERT INTO CodeNames VALUES (?, ?, ?)"_s, {classifier, code, name});
    });
}

} // namespace

std::shared_ptr<TDatabase> DereferenceStore() {
    const auto store = std::make_shared<TDatabase>(UserDataFolder() + u"/Dereference.sqlite"_s);
    if (store->QueryInt(HasCodes) == 0) {
        store->StartTransaction();
        store->Query(CreateCodes);
        for (const auto& [code, text] : FirstCodes)
            store->Query(InsertCode, {code, text});
        store->Commit();
    }
    SeedTree(*store);
    return store;
}

TDereferenceMapper::TDereferenceMapper() : m_store(DereferenceStore()) {
    if (m_store->QueryInt(u"SELECT count(*) FROM Codes"_s) == 0)
        throw Exception(u"Нет списка кодов разыменовки"_s, HResult::ClassNotAvailable);
}

void TDereferenceMapper::SetServiceProvider(const Ref<IUnknown>& provider) {
    m_server = nullptr;
    const Ref<IQueryManager> queries = As<IQueryManager>(provider);
    if (!queries)
        return;
    try {
        TOleQueryManager server;
        server.SetInterface(queries);
        if (server.Select(HasCodes)->Fields()[0].AsInteger() == 0)
            server.Transact([&] {
                server.Execute(CreateCodes);
                for (const auto& [code, text] : FirstCodes)
                    server.Execute(InsertCode, {code, text});
            });
        m_server = queries;
    } catch (const std::exception&) {
        // a server that cannot keep the codes leaves them in the user's file
    }
}

QString TDereferenceMapper::Codes() {
    const QString sql = u"SELECT Code FROM Codes ORDER BY Code"_s;
    QStringList codes;
    if (m_server) {
        TOleQueryManager server;
        server.SetInterface(m_server);
        const auto rows = server.Select(sql);
        for (rows->First(); !rows->Eof(); rows->Next())
            codes << rows->Fields()[0].AsString();
    } else {
        for (const TSqlRow& row : m_store->Query(sql))
            codes << row[0].toString();
    }
    return ToCommaText(codes);
}

QString TDereferenceMapper::Names(const QString& path) {
    // The tree is small; its names compare ignoring case, Cyrillic letters too.
    const QString parent = path.trimmed();
    QStringList names;
    for (const TSqlRow& row : m_store->Query(u"SELECT Parent, Name FROM Tree ORDER BY rowid"_s))
        if (SameText(row[0].toString(), parent))
            names << row[1].toString();
    return ToCommaText(names);
}

QString TDereferenceMapper::Description(const QString& code) {
    for (const TSqlRow& row : m_store->Query(u"SELECT Path, Description FROM Tree"_s))
        if (SameText(row[0].toString(), code.trimmed()))
            return row[1].toString();
    const QString sql = u"SELECT Description FROM Codes WHERE Code = ?"_s;
    if (m_server) {
        TOleQueryManager server;
        server.SetInterface(m_server);
        const auto rows = server.Select(sql, {code});
        return rows->RecordCount() == 0 ? QString() : rows->Fields()[0].AsString();
    }
    const auto rows = m_store->Query(sql, {code});
    return rows.empty() ? QString() : rows[0][0].toString();
}

namespace {

class TDereferenceForm : public QDialog {
public:
    explicit TDereferenceForm(QWidget* parent) : QDialog(parent) {
        setWindowTitle(u"Разыменовка"_s);
        cbStage->addItems({u"Стандартно"_s, u"До сортировки"_s, u"До группировки"_s});
        Column{chkNamed, Form{{u"&Код:"_s, cbCode}, {u"&Когда:"_s, cbStage}}, OkCancel{}}.AttachTo(
            this);
    }
    QCheckBox* chkNamed = Make<QCheckBox>(u"chkNamed", u"&Разыменовывать"_s);
    QComboBox* cbCode = Make<QComboBox>(u"cbCode");
    QComboBox* cbStage = Make<QComboBox>(u"cbStage");
};

} // namespace

bool TDereferenceDialog::Edit(bool& named, QString& code, int& stage, const QString& codes,
                              const Ref<IDereferenceMapper>& mapper) {
    TModal<TDereferenceForm> form;
    // Only the codes that the mapper knows are offered.
    const QStringList known = mapper ? FromCommaText(mapper->Codes()) : QStringList();
    for (const QString& each : FromCommaText(codes))
        if (known.contains(each))
            form->cbCode->addItem(mapper->Description(each).isEmpty()
                                      ? each
                                      : u"%1 - %2"_s.arg(each, mapper->Description(each)),
                                  each);
    form->chkNamed->setChecked(named);
    form->cbCode->setCurrentIndex(std::max(0, form->cbCode->findData(code)));
    form->cbStage->setCurrentIndex(std::clamp(stage, 0, 2));
    if (!form.Execute())
        return false;
    named = form->chkNamed->isChecked() && form->cbCode->count() > 0;
    code = form->cbCode->currentData().toString();
    stage = form->cbStage->currentIndex();
    return true;
}

QString TDereferenceDialog::AllDereferences(const Ref<IDereferenceMapper>& mapper) {
    if (!mapper)
        return {};
    QStringList lines;
    for (const QString& code : FromCommaText(mapper->Codes()))
        lines << u"%1 - %2"_s.arg(code, mapper->Description(code));
    return lines.join(u"\r\n"_s);
}

} // namespace tessara::host
