#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/report/Variables.h"

namespace tessara::report {

class TColumnList;

struct TColumnData {
    QString name;
    QString fieldName;
    QString caption;
    int kind = ColumnKind::Standard;
    int calcKind = 0;
    int required = 0;
    int options = 0;
    int visibility = 0;
    QString reference;
    int valueType = 0;
    int valueSize = 0;
    int divider = 0;
    QString style;
    QString textFormat;
    int autoSize = 0;
    int width = 0;
    int level = 0;
    int sort = 0;
    int group = 0;
    int totalLink = 0;
    int totalsPosition = 0;
    QString prevName;
    QString totalName;
    int enumColumnType = 0;
    int enumGroup = 0;
    int enumOffset = 0;
    int offset = 0;
    int highDigit = 0;
    int skipPoint = 0;
    bool named = false;
    QString code;
    QString codes;
    int derefMode = 0;
    QString derefParams;
    QString note;
    QString category;
    QString interfaceFieldName;
    QString script;
    QString resultScript;
    QString changeScript;
};

/// One of the texts by which a column is looked up.
using TColumnKey = QString TColumnData::*;

class TColumnInfo final : public TAutoObject<IColumnInfoX> {
public:
    explicit TColumnInfo(TColumnData data = {}, Ref<TVariables> properties = MakeRef<TVariables>());

    const TColumnData& Data() const { return m_data; }
    Ref<TColumnInfo> Clone() const;

    Ref<IVariables> Properties() const override { return m_properties; }
    void Assign(const Ref<IColumnInfoX>& source) override;

    QString Name() const override { return m_data.name; }
    void SetName(const QString& value) override { SetKey(&TColumnData::name, value); }
    QString FieldName() const override { return m_data.fieldName; }
    void SetFieldName(const QString& value) override { SetKey(&TColumnData::fieldName, value); }
    QString Caption() const override { return m_data.caption; }
    void SetCaption(const QString& value) override { m_data.caption = value; }
    int Kind() const override { return m_data.kind; }
    void SetKind(int value) override { m_data.kind = value; }
    int CalcKind() const override { return m_data.calcKind; }
    void SetCalcKind(int value) override { m_data.calcKind = value; }
    int Required() const override { return m_data.required; }
    void SetRequired(int value) override { m_data.required = value; }
    int Options() const override { return m_data.options; }
    void SetOptions(int value) override { m_data.options = value; }
    int Visibility() const override { return m_data.visibility; }
    void SetVisibility(int value) override { m_data.visibility = value; }
    QString Reference() const override { return m_data.reference; }
    void SetReference(const QString& value) override { SetKey(&TColumnData::reference, value); }
    int ValueType() const override { return m_data.valueType; }
    void SetValueType(int value) override { m_data.valueType = value; }
    int ValueSize() const override { return m_data.valueSize; }
    void SetValueSize(int value) override { m_data.valueSize = value; }
    int Divider() const override { return m_data.divider; }
    void SetDivider(int value) override { m_data.divider = value; }
    QString Style() const override { return m_data.style; }
    void SetStyle(const QString& value) override { m_data.style = value; }
    QString TextFormat() const override { return m_data.textFormat; }
    void SetTextFormat(const QString& value) override { m_data.textFormat = value; }
    int AutoSize() const override { return m_data.autoSize; }
    void SetAutoSize(int value) override { m_data.autoSize = value; }
    int Width() const override { return m_data.width; }
    void SetWidth(int value) override { m_data.width = value; }
    int Level() const override { return m_data.level; }
    void SetLevel(int value) override { m_data.level = value; }
    int Sort() const override { return m_data.sort; }
    void SetSort(int value) override { m_data.sort = value; }
    int Group() const override { return m_data.group; }
    void SetGroup(int value) override { m_data.group = value; }
    int TotalLink() const override { return m_data.totalLink; }
    void SetTotalLink(int value) override { m_data.totalLink = value; }
    int TotalsPosition() const override { return m_data.totalsPosition; }
    void SetTotalsPosition(int value) override { m_data.totalsPosition = value; }
    QString PrevName() const override { return m_data.prevName; }
    void SetPrevName(const QString& value) override { m_data.prevName = value; }
    QString TotalName() const override { return m_data.totalName; }
    void SetTotalName(const QString& value) override { m_data.totalName = value; }
    int EnumColumnType() const override { return m_data.enumColumnType; }
    void SetEnumColumnType(int value) override { m_data.enumColumnType = value; }
    int EnumGroup() const override { return m_data.enumGroup; }
    void SetEnumGroup(int value) override { m_data.enumGroup = value; }
    int EnumOffset() const override { return m_data.enumOffset; }
    void SetEnumOffset(int value) override { m_data.enumOffset = value; }
    int Offset() const override { return m_data.offset; }
    void SetOffset(int value) override { m_data.offset = value; }
    int HighDigit() const override { return m_data.highDigit; }
    void SetHighDigit(int value) override { m_data.highDigit = value; }
    int SkipPoint() const override { return m_data.skipPoint; }
    void SetSkipPoint(int value) override { m_data.skipPoint = value; }
    bool Named() const override { return m_data.named; }
    void SetNamed(bool value) override { m_data.named = value; }
    QString Code() const override { return m_data.code; }
    void SetCode(const QString& value) override { m_data.code = value; }
    QString Codes() const override { return m_data.codes; }
    void SetCodes(const QString& value) override { m_data.codes = value; }
    int DerefMode() const override { return m_data.derefMode; }
    void SetDerefMode(int value) override { m_data.derefMode = value; }
    QString DerefParams() const override { return m_data.derefParams; }
    void SetDerefParams(const QString& value) override { m_data.derefParams = value; }
    QString Note() const override { return m_data.note; }
    void SetNote(const QString& value) override { m_data.note = value; }
    QString Category() const override { return m_data.category; }
    void SetCategory(const QString& value) override { m_data.category = value; }
    QString InterfaceFieldName() const override { return m_data.interfaceFieldName; }
    void SetInterfaceFieldName(const QString& value) override { m_data.interfaceFieldName = value; }
    QString Script() const override { return m_data.script; }
    void SetScript(const QString& value) override { m_data.script = value; }
    QString ResultScript() const override { return m_data.resultScript; }
    void SetResultScript(const QString& value) override { m_data.resultScript = value; }
    QString ChangeScript() const override { return m_data.changeScript; }
    void SetChangeScript(const QString& value) override { m_data.changeScript = value; }

private:
    friend class TColumnList;

    void SetKey(TColumnKey key, const QString& value);

    TColumnData m_data;
    Ref<TVariables> m_properties;
    /// Both are kept by the list that holds the column.
    TColumnList* m_list = nullptr;
    int m_position = 0;
};

} // namespace tessara::report
