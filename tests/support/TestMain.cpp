#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "support/Responder.h"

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
    return RUN_ALL_TESTS();
}
