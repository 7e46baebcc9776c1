#include "platform/ColumnInfo.h"

namespace platform {

ColumnInfo::Kind ColumnInfo::kindOf(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    if (t.isEmpty())
        return Kind::Unknown;
    if (t.contains(u"BOOL"))
        return Kind::Boolean;
    if (t.contains(u"INT"))
        return Kind::Integer;
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        return Kind::Date;
    if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"CLOB"))
        return Kind::Text;
    if (t.contains(u"BLOB"))
        return Kind::Blob;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB") || t.contains(u"NUM")
        || t.contains(u"DEC"))
        return Kind::Real;
    return Kind::Unknown;
}

} // namespace platform
