#pragma once

#include <QString>

class QScreen;
class QWidget;

// What the windows ask of the desktop: locale facts, the screen's colours, the program's
// version, help, sounds, the system information program, stored key values.
namespace core {

// Locale items by the numbers the program asks for.
enum LocaleItem {
    LocaleDecimalSeparator = 14,
    LocaleGroupSeparator = 15,
    LocaleCurrencySymbol = 20,
    LocaleMonetaryDecimalSeparator = 22, // the locale's decimal point
    LocaleMonetaryGroupSeparator = 23,
    LocaleShortDatePattern = 31,
    LocaleLongDatePattern = 32,
    LocaleAmText = 40,
    LocalePmText = 41,
    LocalePositiveSign = 80,
    LocaleNegativeSign = 81,
};
// One fact of the program's locale (units::setLocale); for an item it does not know, a text of
// one NUL character, which equals no ordinary text.
QString GetLocaleText(int item);

// 2 raised to (bits per pixel x colour planes); callers treat 256 or fewer as a palette display.
double colorCountFor(int bitsPerPixel, int planes = 1);
// The screen's colour count; 256, with an error-log line, when there is no screen to ask.
double colorsOfScreen(const QScreen* screen);
// The primary screen's colour count.
double GetNumColors();

// "major.minor.revision", each without leading zeros (2.75.0013 gives 2.75.13).
QString versionString(int major, int minor, int revision);
// The program's own version.
QString AppVersionString();

// A value of the settings store as text. False, with an empty text and an error-log line, when
// the value is missing.
bool GetKeyValue(const QString& keyPath, const QString& valueName, QString& valueText);

// Starts the desktop's system information program; a box and an error-log line when none can
// be started.
void StartSysInfo();

// The help file (trimlog.html in the shipped folder).
QString helpFile();
// Opens the help at its contents, or at the place of a context number. The window argument is
// the one asking: help shown from a modal window stays usable beside it.
void ShowHelp(QWidget* window, bool showContents, int contextId);

// The "Links Disclaimer" box of the links window.
void ShowLinksDisclaimer();

// Starts a WAV file and returns at once; a missing or unreadable file plays nothing.
void PlaySoundFile(const QString& fileName);

} // namespace core
