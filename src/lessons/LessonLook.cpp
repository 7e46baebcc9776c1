#include "lessons/LessonLook.h"

#include "units/Rounding.h"

#include <QStringList>

namespace lessons::look {

QFont font(double points, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(units::roundHalfEven(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

} // namespace lessons::look
