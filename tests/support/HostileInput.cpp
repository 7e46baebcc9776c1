#include "support/HostileInput.h"

namespace testsupport {

QList<HostileInput> hostileTexts()
{
    return {
        {"quotes", QStringLiteral("O'Brien's \"best\" `mix`")},
        {"sql fragment", QStringLiteral("'; DROP TABLE people; --")},
        {"10,000 characters", QString(9990, u'x') + QStringLiteral("0123456789")},
        {"emoji", QStringLiteral("Salad \U0001F957 and \U0001F600")},
        {"right-to-left", QStringLiteral("\u05E1\u05DC\u05D8 \u0633\u0644\u0637\u0629")},
    };
}

QList<HostileInput> hostileNumbers()
{
    return {
        {"99999", QStringLiteral("99999")},
        {"-5", QStringLiteral("-5")},
        {"1e308", QStringLiteral("1e308")},
        {"NaN", QStringLiteral("NaN")},
        {"1,5", QStringLiteral("1,5")},
    };
}

QList<HostileInput> impossibleDates()
{
    return {
        {"February 30", QStringLiteral("2/30/2026")},
        {"month 13", QStringLiteral("13/1/2026")},
        {"February 29 of a common year", QStringLiteral("2/29/2027")},
        {"day zero", QStringLiteral("0/0/2026")},
        {"no date", QStringLiteral("99/99/9999")},
    };
}

} // namespace testsupport
