#include "core/DesktopHelpers.h"

#include "core/Logs.h"
#include "platform/HelpWindow.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Sound.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <cmath>

namespace core {
namespace {

const QString ModuleName = QStringLiteral("basMain");

QString localeItem(const QLocale& locale, int item)
{
    switch (item) {
    case LocaleDecimalSeparator: return locale.decimalPoint();
    case LocaleGroupSeparator: return locale.groupSeparator();
    case LocaleCurrencySymbol: return locale.currencySymbol();
    case LocaleMonetaryDecimalSeparator: return locale.decimalPoint();
    case LocaleMonetaryGroupSeparator: return locale.groupSeparator();
    case LocaleShortDatePattern: return locale.dateFormat(QLocale::ShortFormat);
    case LocaleLongDatePattern: return locale.dateFormat(QLocale::LongFormat);
    case LocaleAmText: return locale.amText();
    case LocalePmText: return locale.pmText();
    case LocalePositiveSign: return locale.positiveSign();
    case LocaleNegativeSign: return locale.negativeSign();
    default: return QString(QChar(0));
    }
}

} // namespace

QString GetLocaleText(int item) { return localeItem(QLocale(), item); }

double colorCountFor(int bitsPerPixel, int planes) { return std::pow(2.0, double(planes) * bitsPerPixel); }

double colorsOfScreen(const QScreen* screen)
{
    if (!screen || screen->depth() <= 0) {
        LogError(ModuleName, QStringLiteral("GetNumColors"), QStringLiteral("The screen's colour depth could not be read."));
        return 256;
    }
    return colorCountFor(screen->depth());
}

double GetNumColors() { return colorsOfScreen(QGuiApplication::primaryScreen()); }

QString versionString(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString AppVersionString() { return versionString(TRIMLOG_VERSION_MAJOR, TRIMLOG_VERSION_MINOR, TRIMLOG_VERSION_PATCH); }

bool GetKeyValue(const QString& keyPath, const QString& valueName, QString& valueText)
{
    if (!platform::Settings::exists(keyPath, valueName)) {
        valueText.clear();
        LogError(ModuleName, QStringLiteral("GetKeyValue"), QString());
        return false;
    }
    valueText = platform::Settings::read(keyPath, valueName);
    return true;
}

void StartSysInfo()
{
    const platform::LaunchResult started = platform::OutsidePrograms::startSystemInformation();
    if (started.ok())
        return;
    platform::Modal::messageBox(QStringLiteral("System Information Is Unavailable At This Time\n\n") + started.message);
    LogError(ModuleName, QStringLiteral("StartSysInfo"), started.message);
}

QString helpFile() { return platform::Paths::shippedFile(QStringLiteral("trimlog.html")); }

void ShowHelp(QWidget* window, bool showContents, int contextId)
{
    if (showContents)
        platform::HelpWindow::showContents(helpFile());
    else
        platform::HelpWindow::showContext(helpFile(), contextId);
}

void ShowLinksDisclaimer()
{
    platform::Modal::messageBox(
        QStringLiteral("By providing links to other sites, Norvale Software does not guarantee, approve or endorse the "
                       "information or products available at these sites, nor does a link indicate any association "
                       "with or endorsement by the linked site to Norvale Software."),
        platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("Links Disclaimer"));
}

void PlaySoundFile(const QString& fileName) { platform::Sound::play(fileName); }

} // namespace core
