#pragma once

#include <QVariantMap>

// The stored properties of a control, by name. Reading a missing entry gives its default,
// and an entry is written only when its value differs from its default, so a saved control
// carries only what was changed.
class OpalPropertyBag {
public:
    explicit OpalPropertyBag(QVariantMap values = {});

    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    const QVariantMap& values() const { return m_values; }

private:
    QVariantMap m_values;
};
