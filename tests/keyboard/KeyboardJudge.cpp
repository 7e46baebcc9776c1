#include "LayoutSweep.h"

#include "platform/ReaderNames.h"
#include "support/KeyboardCheck.h"

#include <QApplication>
#include <QTest>

#include <iostream>

namespace layouttest {
namespace {

// Boxes read as their captions, as in the program: a caption then holds its box's access key.
class ReaderNamesInstalled : public ::testing::Environment {
public:
    void SetUp() override { platform::installReaderNames(*qApp); }
};

[[maybe_unused]] const auto* const readerNames = ::testing::AddGlobalTestEnvironment(new ReaderNamesInstalled);

} // namespace

const bool SweepOnXcb = false;

// The keys, as the window opens, on a control to use, and a Return in its boxes pressing no button
// but one that answers it; then, with each combination of the window's
// pages in front: every access key held once, every control reached by Tab and by Shift+Tab from the
// one the focus stands on and from every other, named for a reader, every grid's cells told apart,
// every box holding text selected whole by each way into it, and Escape in a dialog's lists and
// grids the dialog's.
void judgeWindow(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << qPrintable(window->windowTitle());
    QStringList found = tests::openingFocusFaults(window) + tests::defaultButtonFaults(window);
    QStringList keys;
    QStringList entries;
    tests::onEveryPage(window, [&] {
        for (const QString& line : tests::accessKeyClashes(window) + tests::tabChainFaults(window) + tests::namelessControls(window)
                                       + tests::gridCellFaults(window) + tests::misheardTexts(window)
                                       + tests::entrySelectionFaults(window, &entries) + tests::escapeFaults(window)
                                       + tests::tabArrowStops(window))
            if (!found.contains(line))
                found << line;
        for (const tests::AccessKey& key : tests::accessKeysOf(window))
            if (const QString text = QStringLiteral("Alt+%1 %2").arg(key.letter, key.holder); !keys.contains(text))
                keys << text;
    });
    // The window's keys, for the table of the run's output.
    std::cout << "access keys of " << qPrintable(window->windowTitle()) << ": " << qPrintable(keys.join(QStringLiteral(", ")))
              << std::endl;
    std::cout << "boxes entered by every door in " << qPrintable(window->windowTitle()) << ": "
              << qPrintable(entries.join(QStringLiteral(", "))) << std::endl;
    for (const QString& line : found)
        ADD_FAILURE() << qPrintable(line);
}

} // namespace layouttest
