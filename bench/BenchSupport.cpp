#include "BenchSupport.h"
#include "StatementLog.h"

#include "core/PendingHooks.h"
#include "units/NumberText.h"

#include <benchmark/benchmark.h>

#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

platform::Answer Refuser::messageBox(const platform::MessageBoxRequest& request)
{
    std::fprintf(stderr, "unexpected box: %s\n", qPrintable(request.text));
    return platform::Answer::Cancel;
}

int takeYears(int& argc, char** argv, int fallback)
{
    int years = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--years=", 8) == 0)
            years = std::atoi(argv[i] + 8);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return years;
}

void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QuietProgram::QuietProgram()
{
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    core::setPendingHookLog([](const QString&) {});
    platform::Modal::setHandler(&m_refuser);
    traceEveryConnection();
}

QuietProgram::~QuietProgram() { platform::Modal::setHandler(nullptr); }

int runRegisteredBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
