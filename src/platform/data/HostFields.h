#pragma once

#include "platform/data/DateFields.h"
#include "platform/data/NumericFields.h"
#include "platform/data/RecordFilter.h"
#include "platform/data/TextFields.h"

// The field classes that the host's tables name. Settings that only the host acts on are kept, so
// that a table goes back to it as it came.
namespace tessara {

/// A classifier code, shown and typed by the edit mask: 123456 is "12.34.56" by "99.99.99".
class TClsField : public TIntegerField {
public:
    explicit TClsField(QObject* owner = nullptr);

    int ClsType = 0;
    QString LockMode;
    QString Links;

protected:
    QString CellToText(const TCell& cell, bool display) const override;
    Variant ParseText(const QString& text) const override;
};

class TNamedClsField : public TClsField {
public:
    using TClsField::TClsField;

    QString ClsName;
};

/// The identifier of an organisation in the host's directory.
class TOrgMasterField : public TIntegerField {
public:
    explicit TOrgMasterField(QObject* owner = nullptr) : TIntegerField(owner) {}

    QString LockMode;
    QString Links;
};

/// The identifier of an account in the host's directory.
class TAccMasterField : public TOrgMasterField {
public:
    using TOrgMasterField::TOrgMasterField;

    QString AccMode;
};

class TDFAccMasterField : public TAccMasterField {
public:
    using TAccMasterField::TAccMasterField;
};

class TFacialAccMasterField : public TAccMasterField {
public:
    using TAccMasterField::TAccMasterField;
};

/// A taxpayer's number.
class TINNField : public TStringField {
public:
    using TStringField::TStringField;
};

class TFullINNCalcField : public TINNField {
public:
    using TINNField::TINNField;

    QString Links;
};

class TNewDateField : public TDateField {
public:
    using TDateField::TDateField;
};

/// A field that has, beside its edit mask, an input mask for the host's forms.
template <class Base>
class TWithInMask : public Base {
public:
    explicit TWithInMask(QObject* owner = nullptr) : Base(owner) {}

    QString InMask;
};

class TFormatedField : public TWithInMask<TClsField> {
public:
    using TWithInMask::TWithInMask;
};

class TStrFormatedField : public TWithInMask<TStringField> {
public:
    using TWithInMask::TWithInMask;
};

class TFltFormatedField : public TWithInMask<TFloatField> {
public:
    using TWithInMask::TWithInMask;
};

/// A number; once it has an expression over the record's other fields, it is calculated by that.
class TExpressionField : public TFloatField {
public:
    explicit TExpressionField(QObject* owner = nullptr) : TFloatField(owner) {}

    const QString& Expression() const { return m_expression.Text(); }
    void SetExpression(const QString& expression);

protected:
    Variant Calculate() const override;

private:
    TRecordFilter m_expression;
};

} // namespace tessara
