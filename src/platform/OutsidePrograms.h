#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

struct LaunchResult {
    enum class Status { Started, Refused, NotFound, Failed };
    Status status = Status::Started;
    QString message; // what to tell the user; empty when started
    bool ok() const { return status == Status::Started; }
};

// What starting a program and opening an address really do; tests put a recorder in its place.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Started on its own, with an argument list and never through a shell.
    virtual bool startDetached(const QString& program, const QStringList& arguments, QString* error) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // The full path of a program found on PATH, or "".
    virtual QString findExecutable(const QString& name) = 0;
};

// Other programs and addresses. Failures come back as a result with a message for the caller to
// show (through Modal); nothing here shows a box. Program paths are given by the code, never read
// from a settings file.
class OutsidePrograms {
public:
    // A program name is looked for on PATH; a path must name an executable file.
    static LaunchResult startProgram(const QString& program, const QStringList& arguments = {});
    // A user's link: http or https; an address without a scheme is taken as http.
    static LaunchResult openWebAddress(const QString& address);
    // The program's own pages: https only; an address without a scheme is taken as https.
    static LaunchResult openOwnWebPage(const QString& address);
    // What the program called Notepad: the file in the desktop's text editor.
    static LaunchResult openInTextEditor(const QString& filePath);
    static LaunchResult startCalculator();
    static LaunchResult startSystemInformation();

    // The common Linux programs that stand in, in order of preference.
    static QStringList calculatorPrograms();
    static QStringList systemInformationPrograms();
    // The first of the programs that is installed, or "".
    static QString findFirstInstalled(const QStringList& programs);

    // Installs a launcher and returns the one it replaces; nullptr puts the desktop back.
    static Launcher* setLauncher(Launcher* launcher);
};

} // namespace platform
