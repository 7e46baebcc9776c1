#include "platform/SqlParams.h"

namespace platform {

SqlParams& SqlParams::add(const QVariant& value)
{
    positional_.append(value);
    return *this;
}

SqlParams& SqlParams::set(const QString& name, const QVariant& value)
{
    named_.insert(bareName(name), value);
    return *this;
}

std::optional<QVariant> SqlParams::named(const QString& name) const
{
    const auto it = named_.constFind(bareName(name));
    if (it == named_.constEnd())
        return std::nullopt;
    return *it;
}

QString SqlParams::bareName(const QString& name)
{
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$'))
        return name.mid(1);
    return name;
}

} // namespace platform
