#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

// What a lesson shows, as plain data: its window, and for every step a title and a page. The
// engine (frmTutorial) builds the controls from it; places are in twips inside the page.
namespace lessons {

// One thing on a page.
struct PageItem {
    enum class Kind {
        SectionCaption,    // bold one-line panel in the window's colour (a member of pnlCaption)
        ButtonExplanation, // the welcome page's four notes over the buttons (also in pnlCaption)
        TextPanel,         // several lines from the top left, in the button-face colours
        LeadText,          // the welcome and closing texts, larger and in navy
        SmallPrint,        // a tiny notice
        Picture,           // a shipped picture at its own size
        FramedPicture,     // the same with a single-line border
        Outline,           // an empty rectangle in lineColor (around a group of pictures)
    };

    Kind kind = Kind::TextPanel;
    QPoint at;       // left, top in twips
    QSize size;      // twips; for pictures the picture's own size in pixels
    QString text;    // the words, or a picture's file name
    QColor lineColor; // Outline only

    bool isPicture() const { return kind == Kind::Picture || kind == Kind::FramedPicture; }
};

// A line drawn over the page from a text to the part of a picture it explains. Points in twips.
struct Connector {
    enum class End { Dot, Arrow };
    QList<QPoint> points; // the path; the end is the last point
    End end = End::Dot;
    int widthPx = 2;
    QColor color = Qt::black;
};

struct LessonPage {
    QString title;   // the step's title as the title band shows it
    int top = 360;   // where the page sits in the window (twips)
    QList<PageItem> items;
    QList<Connector> connectors;
};

// One lesson: what lesson1..lesson5 differ in.
struct Lesson {
    QString name;              // the window caption after "Trimlog Vexa: "
    int clientWidth = 9360;    // twips
    int separatorTop = 5535;   // the line between the pages and the button band (twips)
    QList<LessonPage> pages;   // step k is pages[k - 1]

    // The content module's contract.
    int StepCount() const { return int(pages.size()); }
    QString FirstTitle() const { return pages.isEmpty() ? QString() : pages.first().title; }
    QString caption() const { return QStringLiteral("Trimlog Vexa: ") + name; }
};

} // namespace lessons
