#include "platform/OutsidePrograms.h"

#include "platform/FileModes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {
namespace {

class DesktopLauncher : public Launcher {
public:
    bool startDetached(const QString& program, const QStringList& arguments, QString* error) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        const UserFileMode userMode;
        if (process.startDetached())
            return true;
        if (error)
            *error = process.errorString();
        return false;
    }
    bool openUrl(const QUrl& url) override
    {
        const UserFileMode userMode;
        return QDesktopServices::openUrl(url);
    }
    QString findExecutable(const QString& name) override { return QStandardPaths::findExecutable(name); }
};

Launcher*& installedLauncher()
{
    static Launcher* launcher = nullptr;
    return launcher;
}

Launcher& launcher()
{
    static DesktopLauncher desktop;
    Launcher* installed = installedLauncher();
    return installed ? *installed : desktop;
}

LaunchResult result(LaunchResult::Status status, const QString& message) { return {status, message}; }

// "javascript:..." names a scheme; "www.example.com:8080" does not (a scheme has no dot).
bool hasScheme(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
    return scheme.match(address).hasMatch();
}

QUrl webUrl(const QString& address, const QString& assumedScheme)
{
    const QString trimmed = address.trimmed();
    return QUrl(hasScheme(trimmed) ? trimmed : assumedScheme + QStringLiteral("://") + trimmed);
}

LaunchResult openUrl(const QUrl& url)
{
    if (launcher().openUrl(url))
        return {};
    return result(LaunchResult::Status::Failed,
                  QStringLiteral("There was a problem opening your default web browser."));
}

LaunchResult refusedAddress(const QString& address, const QString& why)
{
    return result(LaunchResult::Status::Refused, QStringLiteral("\"%1\" was not opened: %2").arg(address, why));
}

LaunchResult startFirstInstalled(const QStringList& programs, const QString& what)
{
    const QString found = OutsidePrograms::findFirstInstalled(programs);
    if (found.isEmpty())
        return result(LaunchResult::Status::NotFound,
                      QStringLiteral("No %1 program is installed. Any of these will do: %2.")
                          .arg(what, programs.join(QLatin1String(", "))));
    return OutsidePrograms::startProgram(found);
}

} // namespace

LaunchResult OutsidePrograms::startProgram(const QString& program, const QStringList& arguments)
{
    QString path = program;
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        if (!file.isFile() || !file.isExecutable())
            path.clear();
    } else {
        path = launcher().findExecutable(program);
    }
    if (path.isEmpty())
        return result(LaunchResult::Status::NotFound, QStringLiteral("The program \"%1\" could not be found.").arg(program));
    QString error;
    if (!launcher().startDetached(path, arguments, &error))
        return result(LaunchResult::Status::Failed,
                      QStringLiteral("The program \"%1\" could not be started. %2").arg(program, error).trimmed());
    return {};
}

LaunchResult OutsidePrograms::openWebAddress(const QString& address)
{
    if (address.trimmed().isEmpty())
        return result(LaunchResult::Status::Refused, QStringLiteral("No web address was given."));
    const QUrl url = webUrl(address, QStringLiteral("http"));
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return refusedAddress(address, QStringLiteral("only addresses beginning with http:// or https:// are opened."));
    if (!url.isValid() || url.host().isEmpty())
        return refusedAddress(address, QStringLiteral("it is not a valid web address."));
    return openUrl(url);
}

LaunchResult OutsidePrograms::openOwnWebPage(const QString& address)
{
    if (address.trimmed().isEmpty())
        return result(LaunchResult::Status::Refused, QStringLiteral("This web address is not configured."));
    const QUrl url = webUrl(address, QStringLiteral("https"));
    if (url.scheme() != QLatin1String("https"))
        return refusedAddress(address, QStringLiteral("the program's own pages open only over https."));
    if (!url.isValid() || url.host().isEmpty())
        return refusedAddress(address, QStringLiteral("it is not a valid web address."));
    return openUrl(url);
}

LaunchResult OutsidePrograms::openInTextEditor(const QString& filePath)
{
    const QFileInfo file(filePath);
    if (!file.isFile())
        return result(LaunchResult::Status::NotFound, QStringLiteral("The file \"%1\" could not be found.").arg(filePath));
    if (!launcher().openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        return result(LaunchResult::Status::Failed,
                      QStringLiteral("No text editor could be started for \"%1\".").arg(filePath));
    return {};
}

LaunchResult OutsidePrograms::startCalculator()
{
    return startFirstInstalled(calculatorPrograms(), QStringLiteral("calculator"));
}

LaunchResult OutsidePrograms::startSystemInformation()
{
    return startFirstInstalled(systemInformationPrograms(), QStringLiteral("system information"));
}

QStringList OutsidePrograms::calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

QStringList OutsidePrograms::systemInformationPrograms()
{
    return {QStringLiteral("hardinfo"), QStringLiteral("gnome-system-monitor"),
            QStringLiteral("plasma-systemmonitor"), QStringLiteral("ksysguard"),
            QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager")};
}

QString OutsidePrograms::findFirstInstalled(const QStringList& programs)
{
    for (const QString& program : programs) {
        if (!launcher().findExecutable(program).isEmpty())
            return program;
    }
    return {};
}

Launcher* OutsidePrograms::setLauncher(Launcher* newLauncher)
{
    Launcher* previous = installedLauncher();
    installedLauncher() = newLauncher;
    return previous;
}

} // namespace platform
