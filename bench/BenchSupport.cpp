#include "BenchSupport.h"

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

} // namespace bench
