#pragma once

#include "platform/com/Dispatch.h"

#include <QHash>

#include <array>
#include <typeinfo>

namespace tessara {

/// The name of a C++ class without its namespaces.
QString TypeName(const std::type_info& type);

/// The type of a parameter or a result.
struct TTypeDesc {
    enum class Kind : quint8 {
        Void,
        Integer,
        Boolean,
        Float,
        String,
        Variant,
        Enumeration,
        Unknown,           ///< IUnknown itself
        Dispatch,          ///< IDispatch itself
        Interface,         ///< another interface that does not extend IDispatch
        DispatchInterface, ///< one that does
    };

    Kind kind = Kind::Void;
    /// Set for the last two kinds; see TypeName.
    const std::type_info* interface = nullptr;
    bool byReference = false;
    bool optional = false;
    /// The interface's name where no C++ type stands behind it, as in the description of an
    /// object of another process; see InterfaceTypeName.
    QStringView interfaceName;
};

/// The bytes of a pointer to a member function.
using TFunctionBits = std::array<void*, 2>;

/// What all functions of one interface and one C++ type have in common.
struct TSignature {
    Guid iid;
    TTypeDesc result;
    std::span<const TTypeDesc> parameters;
    Variant (*call)(void* self, const TFunctionBits& function, Variant* arguments);
};

/// A member function with its type erased.
struct TFunction {
    const TSignature* signature = nullptr;
    TFunctionBits bits = {};
};

/// A line of a member table; see Members.h.
struct TMemberRow {
    DispId id;
    const char16_t* name;
    InvokeKind kind;
    TFunction function;
    TFunction setter;
    const char16_t* parameterNames;
};

struct TParameter {
    QString name;
    TTypeDesc type;
    /// Only written: the value that the caller passes is not looked at.
    bool out = false;
};

/// A method, or the reading or the writing half of a property.
struct TMember {
    DispId id;
    QString name;
    InvokeKind kind;
    TTypeDesc result;
    std::vector<TParameter> parameters;
    TFunction function;
};

/// The name of the interface of a parameter or a result of the last two kinds; empty for others.
QString InterfaceTypeName(const TTypeDesc& type);

/// The member table of an interface. It serves calls by name and by number, describes the
/// interface at run time and carries its calls between processes.
class TInterfaceInfo {
public:
    TInterfaceInfo(const std::type_info& type, const Guid& iid, const TInterfaceInfo* parent,
                   std::initializer_list<TMemberRow> rows);
    /// A description only, of members that have no functions here: it cannot call them.
    TInterfaceInfo(QString name, const Guid& iid, std::vector<TMember> members);

    const QString& Name() const { return m_name; }
    const Guid& Iid() const { return m_iid; }
    /// In table order, the inherited ones first. A name that is declared again hides the old one.
    const std::vector<TMember>& Members() const { return m_members; }

    std::optional<DispId> FindMember(const QString& name) const;
    const TMember* Find(DispId id, InvokeKind kind) const;
    /// The member that `function` implements; raises when the table lacks it.
    const TMember& MemberOf(const TFunction& function) const;

    /// As IDispatch::Invoke, on an object that implements the interface.
    Variant Invoke(IUnknown& object, DispId id, InvokeKind kind,
                   std::span<Variant> arguments) const;

private:
    void Add(const TMemberRow& row, InvokeKind kind, const TFunction& function);

    QString m_name;
    Guid m_iid;
    std::vector<TMember> m_members;
    QHash<QString, DispId> m_ids;
    /// Positions in m_members.
    QHash<DispId, int> m_readers;
    QHash<DispId, int> m_writers;
};

} // namespace tessara
