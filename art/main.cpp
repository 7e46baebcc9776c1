#include "art/ShippedArt.h"

#include <QGuiApplication>
#include <QTextStream>

// artgen <folder>: draws the shipped pictures and synthesises the sounds into the folder.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: artgen <folder>\n";
        return 2;
    }
    const QStringList problems = art::writeShippedArt(args.at(1));
    for (const QString& problem : problems)
        err << "artgen: " << problem << '\n';
    return problems.isEmpty() ? 0 : 1;
}
