#include "platform/data/SqlExchange.h"

#include "platform/data/FieldClasses.h"
#include "platform/data/RecordTools.h"

namespace tessara {

namespace {

constexpr QStringView OldValuePrefix = u"OLD_";

/// The sections for changed records are numbered as the statuses are.
TSqlSection SectionFor(TUpdateStatus status) {
    return TSqlSection(status);
}

bool WorksOnRecord(TSqlSection section) {
    return section >= TSqlSection::Modify && section <= TSqlSection::Refresh;
}

} // namespace

QString TSqlExchange::GetSQL(TSqlSection section, int index) const {
    return TSqlScript(Script.Text())[section].value(index);
}

void TSqlExchange::SetSQL(TSqlSection section, int index, const QString& text) {
    TSqlScript script(Script.Text());
    QStringList& statements = script[section];
    CheckIndex(index, statements.size() + 1);
    if (index == statements.size())
        statements.append(text);
    else
        statements[index] = text;
    Script.SetText(script.Text());
}

QString TSqlExchange::PrepareSQL(TUpdateStatus status, int index) const {
    return ParseSqlParams(GetSQL(SectionFor(status), index), MarkerChar).text;
}

void TSqlExchange::Load() {
    Execute(TSqlSection::BeforeOpen);
    Run(TSqlSection::PumpData, [this](const QString& sql, const std::vector<Variant>& values) {
        const std::unique_ptr<TDataSet> rows = QueryManager()->Select(sql, values);
        if (m_dataSet.FieldCount() == 0)
            for (const TField* field : rows->Fields())
                m_dataSet.AddField(TFieldDef::Of(*field).Create(), field->FieldName());
        PumpMappedData(m_dataSet, *rows);
    });
    Execute(TSqlSection::AfterOpen);
}

bool TSqlExchange::Send(TUpdateStatus status) {
    if (!m_manager || TSqlScript(Script.Text())[SectionFor(status)].isEmpty())
        return false;
    QueryManager()->Transact([&] { Execute(SectionFor(status), RowsToAffect); });
    return true;
}

void TSqlExchange::Apply(const std::function<void()>& sendAll) {
    QueryManager()->Transact([&] {
        Execute(TSqlSection::BeforeApply);
        sendAll();
        Execute(TSqlSection::AfterApply);
    });
}

std::unique_ptr<TDataSet> TSqlExchange::Reread() {
    std::unique_ptr<TDataSet> rows;
    Run(TSqlSection::Refresh, [&](const QString& sql, const std::vector<Variant>& values) {
        rows = QueryManager()->Select(sql, values);
    });
    return rows;
}

void TSqlExchange::Run(TSqlSection section, const Runner& run) {
    if (!m_manager)
        return;
    QStringList statements = TSqlScript(Script.Text())[section];
    for (int index = 0; index < statements.size(); ++index) {
        if (const auto handler = OnStatement;
            handler && !handler(section, index, statements[index]))
            continue;
        const TPreparedSql prepared = ParseSqlParams(statements[index], MarkerChar);
        std::vector<Variant> values;
        for (const QString& name : prepared.names)
            values.push_back(ValueOf(name, section, index));
        if (!m_manager)
            throw EDatabaseError(u"Нет соединения с базой данных"_s);
        run(prepared.text, values);
    }
}

void TSqlExchange::Execute(TSqlSection section, int rowsToAffect) {
    Run(section, [&](const QString& sql, const std::vector<Variant>& values) {
        const int affected = QueryManager()->Execute(sql, values);
        if (rowsToAffect > 0 && affected != rowsToAffect) {
            throw EDatabaseError(
                u"Запрос изменил записей: %1, ожидалось: %2"_s.arg(affected).arg(rowsToAffect));
        }
    });
}

Variant TSqlExchange::ValueOf(const QString& name, TSqlSection section, int statement) const {
    if (WorksOnRecord(section)) {
        if (const TField* field = m_dataSet.FindField(name))
            return field->Value();
        if (name.startsWith(OldValuePrefix, Qt::CaseInsensitive))
            if (const TField* field = m_dataSet.FindField(name.mid(OldValuePrefix.size())))
                return field->CacheValue();
    }
    if (const TParam* param = m_dataSet.Params().FindParam(name))
        return param->Value;
    if (const TParam* param = m_manager ? QueryManager()->Params().FindParam(name) : nullptr)
        return param->Value;
    TParamQuery query{name, section, statement, m_dataSet.UpdateStatus()};
    Fire(OnGetParam, query);
    return query.answered ? Variant(query.value) : m_dataSet.Params().ParamByName(name).Value;
}

} // namespace tessara
