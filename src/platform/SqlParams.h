#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

namespace platform {

// The values bound to a statement's parameters: positional ones for "?" (and "?NNN"), named
// ones for ":name", "@name" and "$name". Values: a null or invalid QVariant binds NULL, bool
// binds 1/0, QDate binds 'YYYY-MM-DD', QString binds text (an empty one stays ''), QByteArray
// binds a blob.
class SqlParams {
public:
    SqlParams() = default;
    SqlParams(std::initializer_list<QVariant> positional) : positional_(positional) {}
    SqlParams(const QVariantList& positional) : positional_(positional) {}

    // Adds a positional value.
    SqlParams& add(const QVariant& value);
    // Sets a named value; the name may carry its prefix (":id", "@id", "$id") or not ("id").
    SqlParams& set(const QString& name, const QVariant& value);

    const QVariantList& positional() const { return positional_; }
    // The value for a parameter name as SQLite reports it (with its prefix).
    std::optional<QVariant> named(const QString& name) const;
    bool isEmpty() const { return positional_.isEmpty() && named_.isEmpty(); }

private:
    static QString bareName(const QString& name);

    QVariantList positional_;
    QHash<QString, QVariant> named_;
};

} // namespace platform
