#pragma once

#include "lessons/LessonContent.h"

#include <QRect>

// The first and the last page, which every lesson shares but for a few texts and places.
namespace lessons {

struct WelcomePage {
    QString title;
    PageItem picture;    // the small picture of the main window at the top left
    QString welcome;     // the lead text beside it
    QRect welcomePlace;  // twips
    int nextLineTop = 1440; // "Click the <Next> button ..." under the welcome
};

// The welcome text and the picture, the line about <Next>, the reminder that the lesson waits
// while the user tries things out in the program, and the four notes over the buttons.
LessonPage welcomePage(const WelcomePage& page);

struct ClosingPage {
    QString thanks;      // what the lesson taught
    QRect thanksPlace;   // twips
    QRect exitPlace;     // twips
};

// The "Tutorial Complete!" banner, the thanks, how to go back to the selector, and the logo.
LessonPage closingPage(const ClosingPage& page);

} // namespace lessons
