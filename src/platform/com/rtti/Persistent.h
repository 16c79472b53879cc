#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

/// Every object with published properties is a QObject. Those derived from TPersistent are parts
/// of something else; all others are components, owned by their parent.
namespace tessara {

class TPersistent : public QObject {
public:
    using QObject::QObject;
};

bool IsComponent(const QObject& object);

/// A list of items that have published properties.
class TCollection : public TPersistent {
public:
    using TPersistent::TPersistent;

    virtual int ItemCount() const = 0;
    virtual QObject& ItemAt(int index) const = 0;
    virtual QObject& AddItem() = 0;
    virtual void ClearItems() = 0;
};

/// The lines of a string-list property, as an object.
class TStrings : public TPersistent {
public:
    using Reader = std::function<QStringList()>;
    using Writer = std::function<void(const QStringList&)>;

    TStrings(Reader read, Writer write) : m_read(std::move(read)), m_write(std::move(write)) {}

    QStringList Lines() const { return m_read(); }
    void SetLines(const QStringList& lines) { m_write(lines); }

private:
    Reader m_read;
    Writer m_write;
};

/// The object that stands for the value `name` of `owner`, such as its font or its lines. `make`
/// creates it on first use, and it goes with its owner.
QObject* PartOf(QObject& owner, const QString& name, const std::function<TPersistent*()>& make);

} // namespace tessara
