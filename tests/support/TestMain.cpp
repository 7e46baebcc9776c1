#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "support/Responder.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// The processor time the program and the programs it waited for took, for scripts/test-times.
void printProcessorTime()
{
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("processor time: %.2f s user, %.2f s system\n", seconds(self.ru_utime) + seconds(children.ru_utime),
                seconds(self.ru_stime) + seconds(children.ru_stime));
}

} // namespace

// Every test program runs headless and in en_US unless a test says otherwise.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A box or modal window that no test scripted fails that test and is cancelled; none waits.
    tests::Responder unscripted;
    const int result = RUN_ALL_TESTS();
    printProcessorTime();
    return result;
}
