// dbtool: builds the program's shipped content from the sources in data/.
#include "dbtool/BuildError.h"
#include "dbtool/FixtureBuilder.h"
#include "dbtool/ShippedBuilder.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Command {
    QString usage;
    int arguments;
    std::function<void(const QStringList&)> run;
};

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("build"),
         {QStringLiteral("build <data-dir> <out-dir>   write tlg2x.dat and foodexer1.dat"), 2,
          [](const QStringList& args) { dbtool::ShippedBuilder(args.at(0), args.at(1)).run(); }}},
        {QStringLiteral("fixtures"),
         {QStringLiteral("fixtures <data-dir> <out-dir>   write the test data files of versions 0, 2.4 to 2.7"), 2,
          [](const QStringList& args) { dbtool::FixtureBuilder(args.at(0), args.at(1)).run(); }}},
        {QStringLiteral("older"),
         {QStringLiteral("older <data-file> <2.6|2.5|2.4> <out-file>   a copy of a current data file in an older structure"),
          3, [](const QStringList& args) { dbtool::FixtureBuilder::bringDown(args.at(0), args.at(2), args.at(1)); }}},
    };
    return table;
}

int usage()
{
    std::fputs("usage:\n", stderr);
    for (const auto& [name, command] : commands())
        std::fprintf(stderr, "  dbtool %s\n", command.usage.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return usage();
    const auto found = commands().find(args.takeFirst());
    if (found == commands().end() || args.size() != found->second.arguments)
        return usage();
    try {
        found->second.run(args);
    } catch (const dbtool::BuildError& error) {
        std::fprintf(stderr, "dbtool: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
