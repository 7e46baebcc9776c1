#include "journal/BodyPictures.h"

#include "platform/Paths.h"

namespace journal {

QPixmap bodyPicture(BodySet set, int index)
{
    if (index < 0 || index > 7)
        return {};
    const QString prefix = set == BodySet::Man ? QStringLiteral("body_man_") : QStringLiteral("body_woman_");
    return QPixmap(platform::Paths::shippedFile(prefix + QString::number(index) + QStringLiteral(".gif")));
}

} // namespace journal
