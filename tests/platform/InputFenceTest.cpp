// The input fence on a real X server: each wait is let go by the server's answer to its own change,
// in the order they were made, even when an answer is taken by someone else on the way.
#include "platform/input/InputFence.h"

#include "platform/XcbAtom.h"
#include "support/EventBound.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>

namespace {

// Takes the fence's next answers before the fence hears them, as another filter returning true would.
class TakenAnswers : public QAbstractNativeEventFilter {
public:
    explicit TakenAnswers(int count) : m_left(count)
    {
        m_atom = platform::internXcbAtom(platform::xcbConnection(), "_TRIMLOG_INPUT_FENCE");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TakenAnswers() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* change = platform::propertyChangeOf(type, message);
        if (!change || change->atom != m_atom || m_left == 0)
            return false;
        --m_left;
        ++taken;
        return true;
    }

    int taken = 0;

private:
    xcb_atom_t m_atom = XCB_ATOM_NONE;
    int m_left;
};

class InputFenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::xcbConnection()) << "runs on an X server";
        // the fence's own filter is in place before a test's filter stands in front of it
        bool ready = false;
        ASSERT_TRUE(platform::afterQueuedInput([&] { ready = true; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, testsupport::EventBoundMs));
    }

    // Whether that many waits have been let go within the bound.
    bool reached(int count)
    {
        return QTest::qWaitFor([&] { return passed.size() >= count; }, testsupport::EventBoundMs);
    }

    std::function<void()> noting(const char* name)
    {
        return [this, name] { passed << QLatin1String(name); };
    }

    QStringList passed;
};

} // namespace

TEST_F(InputFenceTest, EachWaitIsLetGoInTheOrderItWasMade)
{
    for (const char* name : {"first", "second", "third"})
        ASSERT_TRUE(platform::afterQueuedInput(noting(name)));
    ASSERT_TRUE(reached(3)) << passed.join(u',').toStdString();
    EXPECT_EQ(passed, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

// An answer lost on the way holds its wait only until a later answer comes; no wait is ever let go
// by another's answer and left a step behind for good.
TEST_F(InputFenceTest, AnAnswerTakenOnTheWayDelaysItsWaitToTheNextAnswerOnly)
{
    {
        TakenAnswers taken(1);
        ASSERT_TRUE(platform::afterQueuedInput(noting("first")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken.taken == 1; }, testsupport::EventBoundMs));
    }
    QTest::qWait(50);
    EXPECT_TRUE(passed.isEmpty()) << "let go without its answer";
    ASSERT_TRUE(platform::afterQueuedInput(noting("second")));
    ASSERT_TRUE(reached(2)) << passed.join(u',').toStdString();
    EXPECT_EQ(passed, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    ASSERT_TRUE(platform::afterQueuedInput(noting("third")));
    ASSERT_TRUE(reached(3)) << passed.join(u',').toStdString();
    EXPECT_EQ(passed.last(), QStringLiteral("third")) << "in step again";
}
