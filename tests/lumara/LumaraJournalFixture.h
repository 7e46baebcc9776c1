#pragma once

#include "../journal/JournalFixture.h"

#include "lumara/LumaraDay.h"
#include "lumara/LumaraHooks.h"
#include "lumara/LumaraTable.h"
#include "lumara/frmLumaraScore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The journal with the programme on: its table made as at start-up, its procedures in the hooks
// the journal engine calls, and the journal window loaded as the program loads it (the
// programme's tab bound first, then the engine's load).
class LumaraJournalTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        core::mainState().Lumara = true;
        lumara::installLumaraHooks();
        lumara::MakeDatabaseChangesLumara();
        ASSERT_TRUE(db.tableExists(QStringLiteral("lumara_journal")));
    }

    tests::JournalHostWindow& openLumaraJournal(const QDate& day = Day)
    {
        core::mainState().ActiveDate = day;
        windows.push_back(std::make_unique<tests::JournalHostWindow>(journal::JournalKind::Journal));
        tests::JournalHostWindow& window = *windows.back();
        lumara::ConfigLumaraTab(window);
        window.SSTab1->setTabVisible(4, true);
        window.open();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        return window;
    }
    static void showTab(tests::JournalHostWindow& window)
    {
        window.SSTab1->setCurrentIndex(4);
        QCoreApplication::processEvents();
    }

    int dayRows(int person = Person)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM lumara_journal WHERE PersonID = ?"), {person}).toInt();
    }
    QVariant dayValue(const QDate& day, const QString& field, int person = Person)
    {
        return scalar(QStringLiteral("SELECT %1 FROM lumara_journal WHERE PersonID = ? AND ThisDate = ?").arg(field),
                      {person, day});
    }
    void setAnswers(const QDate& day, const QList<QVariant>& answers, int person = Person)
    {
        for (int n = 1; n <= answers.size(); ++n)
            exec(QStringLiteral("UPDATE lumara_journal SET Inventory%1 = ? WHERE PersonID = ? AND ThisDate = ?").arg(n),
                 {answers[n - 1], person, day});
    }
    // A scored day of the profile, as the journal makes it and the questionnaire leaves it.
    void addScoredDay(const QDate& day, int eachAnswer, int person = Person)
    {
        exec(QStringLiteral("INSERT INTO lumara_journal (PersonID, ThisDate, Light, Exercise, Supplements) "
                            "VALUES (?, ?, 0, 0, 0)"),
             {person, day});
        QList<QVariant> answers;
        for (int n = 0; n < 10; ++n)
            answers << eachAnswer;
        setAnswers(day, answers, person);
    }
};
