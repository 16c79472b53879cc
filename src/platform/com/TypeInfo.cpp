#include "platform/com/TypeInfo.h"

#include <cxxabi.h>

namespace tessara {
namespace {

std::vector<TParameter> DescribeParameters(const TMemberRow& row, InvokeKind kind,
                                           const TSignature& signature) {
    const QStringList names =
        QString::fromUtf16(row.parameterNames).split(u',', Qt::SkipEmptyParts);
    std::vector<TParameter> parameters;
    for (const TTypeDesc& type : signature.parameters) {
        const qsizetype index = std::ssize(parameters);
        const bool isValue = kind == InvokeKind::Put && index + 1 == signature.parameters.size();
        const QString name =
            names.value(index, isValue ? u"Value"_s : u"Param%1"_s.arg(index + 1)).trimmed();
        parameters.push_back({name.section(u' ', -1), type, name.startsWith(u"out ")});
    }
    return parameters;
}

Variant CallMember(const TMember& member, IUnknown& object, Variant* arguments) {
    const TSignature& signature = *member.function.signature;
    void* self = object.QueryInterface(signature.iid);
    if (!self)
        RaiseNoInterface();
    for (size_t i = 0; i < member.parameters.size(); ++i) {
        if (member.parameters[i].out)
            arguments[i] = {};
    }
    return signature.call(self, member.function.bits, arguments);
}

/// Fills in the optional arguments that were left out.
Variant CallPadded(const TMember& member, IUnknown& object, std::span<Variant> arguments) {
    const std::span parameters = member.parameters;
    const auto isOptional = [](const TParameter& parameter) { return parameter.type.optional; };
    if (arguments.size() > parameters.size() ||
        !std::ranges::all_of(parameters.subspan(arguments.size()), isOptional)) {
        throw Exception(u"Неверное число параметров при обращении к \"%1\""_s.arg(member.name),
                        HResult::BadParamCount);
    }
    std::vector<Variant> padded(arguments.begin(), arguments.end());
    padded.resize(parameters.size());
    Variant result = CallMember(member, object, padded.data());
    std::copy_n(padded.begin(), arguments.size(), arguments.begin());
    return result;
}

} // namespace

QString TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return QString::fromUtf8(name.get()).section(u'<', 0, 0).section(u"::"_s, -1);
}

QString InterfaceTypeName(const TTypeDesc& type) {
    if (type.interface)
        return TypeName(*type.interface);
    return type.interfaceName.toString();
}

TInterfaceInfo::TInterfaceInfo(QString name, const Guid& iid, std::vector<TMember> members)
    : m_name(std::move(name)), m_iid(iid) {
    for (TMember& member : members) {
        QHash<DispId, int>& positions = member.kind == InvokeKind::Put ? m_writers : m_readers;
        if (positions.contains(member.id))
            continue; // the first of two that share a number serves, as in the peer's table
        positions.insert(member.id, static_cast<int>(m_members.size()));
        m_ids.insert(FoldCase(member.name), member.id);
        member.function = {};
        m_members.push_back(std::move(member));
    }
}

TInterfaceInfo::TInterfaceInfo(const std::type_info& type, const Guid& iid,
                               const TInterfaceInfo* parent, std::initializer_list<TMemberRow> rows)
    : m_name(TypeName(type)), m_iid(iid) {
    if (parent) {
        m_members = parent->m_members;
        m_ids = parent->m_ids;
        m_readers = parent->m_readers;
        m_writers = parent->m_writers;
    }
    for (const TMemberRow& row : rows) {
        Add(row, row.kind, row.function);
        if (row.setter.signature)
            Add(row, InvokeKind::Put, row.setter);
    }
}

void TInterfaceInfo::Add(const TMemberRow& row, InvokeKind kind, const TFunction& function) {
    const QString name = QString::fromUtf16(row.name);
    QHash<DispId, int>& positions = kind == InvokeKind::Put ? m_writers : m_readers;
    if (positions.contains(row.id))
        throw Exception(u"%1.%2: номер %3 уже занят"_s.arg(m_name, name).arg(row.id));
    positions.insert(row.id, static_cast<int>(m_members.size()));
    m_ids.insert(FoldCase(name), row.id);
    m_members.push_back({row.id, name, kind, function.signature->result,
                         DescribeParameters(row, kind, *function.signature), function});
}

std::optional<DispId> TInterfaceInfo::FindMember(const QString& name) const {
    const auto found = m_ids.constFind(FoldCase(name));
    return found == m_ids.cend() ? std::nullopt : std::optional(*found);
}

// Scripts do not tell a method without arguments from a property, so either reading kind will do.
const TMember* TInterfaceInfo::Find(DispId id, InvokeKind kind) const {
    const int position = (kind == InvokeKind::Put ? m_writers : m_readers).value(id, -1);
    return position < 0 ? nullptr : &m_members[position];
}

const TMember& TInterfaceInfo::MemberOf(const TFunction& function) const {
    for (const TMember& member : m_members) {
        if (member.function.signature && member.function.bits == function.bits &&
            member.function.signature->iid == function.signature->iid)
            return member;
    }
    RaiseMemberNotFound();
}

Variant TInterfaceInfo::Invoke(IUnknown& object, DispId id, InvokeKind kind,
                               std::span<Variant> arguments) const {
    if (const TMember* member = Find(id, kind)) {
        if (!member->function.signature)
            RaiseMemberNotFound();
        return arguments.size() == member->parameters.size()
                   ? CallMember(*member, object, arguments.data())
                   : CallPadded(*member, object, arguments);
    }
    if (const TMember* reader = Find(id, InvokeKind::Get))
        RaiseReadOnlyProperty(reader->name);
    RaiseMemberNotFound();
}

} // namespace tessara
