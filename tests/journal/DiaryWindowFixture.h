#pragma once

#include "JournalFixture.h"

#include "core/MainState.h"
#include "journal/frmDiary.h"

#include <memory>

// The journal working window itself over the journal test's data file, opened on a day by the test.
class DiaryWindowFixture : public JournalTest {
protected:
    void TearDown() override
    {
        diary.reset();
        JournalTest::TearDown();
    }

    // Builds, shows and activates the window on the day, as the main window does.
    journal::frmDiary& openDiary(const QDate& day = Day)
    {
        core::mainState().ActiveDate = day;
        diary = std::make_unique<journal::frmDiary>();
        diary->resize(700, 480);
        diary->show();
        QApplication::setActiveWindow(diary.get());
        diary->Form_Activate();
        QCoreApplication::processEvents();
        return *diary;
    }

    std::unique_ptr<journal::frmDiary> diary;
};
