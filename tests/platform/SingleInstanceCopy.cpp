// A copy of the program as far as the single instance goes, for the tests that start copies as
// processes of their own (another environment, another user, stopped or killed): it takes the data
// folder it is given and says "primary", then "activated" at each call to the front; or it says
// "held reached" or "held unreached" after calling the copy that holds it, and ends.

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    if (instance.tryBecomePrimary()) {
        out << "primary" << Qt::endl;
        QObject::connect(&instance, &platform::SingleInstance::activationRequested, [&out] { out << "activated" << Qt::endl; });
        return app.exec();
    }
    out << (instance.sendActivate() ? "held reached" : "held unreached") << Qt::endl;
    return 1;
}
