#include "colorbox/OpalPropertyBag.h"

OpalPropertyBag::OpalPropertyBag(QVariantMap values)
    : m_values(std::move(values))
{
}

QVariant OpalPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? defaultValue : it.value();
}

void OpalPropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                    const QVariant& defaultValue)
{
    if (value == defaultValue)
        m_values.remove(name);
    else
        m_values.insert(name, value);
}
