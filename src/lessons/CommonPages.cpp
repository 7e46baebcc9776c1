#include "lessons/CommonPages.h"

#include "lessons/PageItems.h"

namespace lessons {

using namespace items;

namespace {

// The notes over the buttons: where each stands on the page, and what it says.
struct ButtonNote {
    int left;
    int width;
    int buttonCentre; // the button's middle in the window (twips)
    const char* text;
};

constexpr int NoteTop = 3630;
constexpr int NoteHeight = 705;
constexpr int PageBottom = 5160;

const ButtonNote ButtonNotes[] = {
    {360, 1455, 728, "Click here to print any step of the Tutorial as you go."},
    {2880, 1455, 4088, "Click here to move to the previous step of the Tutorial."},
    {5160, 1455, 5408, "Click here to move to the next step of the Tutorial."},
    {7560, 1215, 8648, "Click here to exit the Tutorial at any time."},
};

} // namespace

LessonPage welcomePage(const WelcomePage& page)
{
    LessonPage result;
    result.title = page.title;
    const QRect& w = page.welcomePlace;
    result.items = {
        page.picture,
        lead(w.left(), w.top(), w.width(), w.height(), page.welcome),
        lead(3720, page.nextLineTop, 4575, 255, QStringLiteral("Click the <Next> button to begin the tutorial.")),
        panel(240, 2640, 8535, 615,
              QStringLiteral("You can switch back to Trimlog Vexa at any time to try out what you have just learned: "
                             "minimize this window or pick the program on the task bar. The tutorial waits for you "
                             "right where you left it.")),
    };
    for (const ButtonNote& note : ButtonNotes) {
        result.items << buttonExplanation(note.left, NoteTop, note.width, NoteHeight, QString::fromLatin1(note.text));
        result.connectors << arrow({QPoint(note.left + note.width / 2, NoteTop + NoteHeight),
                                    QPoint(note.buttonCentre, PageBottom)});
    }
    return result;
}

LessonPage closingPage(const ClosingPage& page)
{
    LessonPage result;
    result.title = QStringLiteral("Tutorial Complete!");
    const QRect& t = page.thanksPlace;
    const QRect& e = page.exitPlace;
    result.items = {
        framedPicture(360, 240, 150, 300, QStringLiteral("lesson_complete.gif")),
        lead(t.left(), t.top(), t.width(), t.height(), page.thanks),
        lead(e.left(), e.top(), e.width(), e.height(),
             QStringLiteral("Click the <Exit> button to return to the tutorial selector, where you can take "
                            "another lesson or go back to Trimlog Vexa.")),
        picture(7755, 3555, 90, 90, QStringLiteral("lesson_logo.gif")),
    };
    return result;
}

} // namespace lessons
