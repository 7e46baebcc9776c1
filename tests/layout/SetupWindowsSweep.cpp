#include "LayoutSweep.h"

#include "core/PendingHooks.h"

#include <QDialog>

#include <memory>

using namespace layouttest;

TEST_F(LayoutSweep, TheFoodSetupWindow)
{
    ASSERT_NE(startProgram(), nullptr);
    std::unique_ptr<QDialog> foods(core::pendingHooks().NewFoodsWindow(mdi));
    ASSERT_NE(foods, nullptr);
    foods->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(foods.get()));
    expectFits(foods.get());
}
