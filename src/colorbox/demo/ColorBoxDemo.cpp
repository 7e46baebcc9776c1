// Shows colour boxes as the program's windows place them. With --screenshot FILE it opens the
// pop-up of one box (--open N, counted from 0), rests the pointer on one of its cells
// (--hover X,Y in pop-up pixels), saves the whole screen to FILE and quits.

#include <QApplication>
#include <QCommandLineParser>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "colorbox/OpalColorBox.h"

namespace {

struct BoxSpec {
    const char* name;
    const char* label;
    qint32 palette;
    qint32 color;
};

constexpr BoxSpec Boxes[] = {
    {"cboBackColor", "Color Scheme:", ap24x3, 0xFFE0C0},
    {"cboLineColor1", "Line Color:", ap8x8, 0xFF0000},
    {"cboPointColor1", "Point Color:", ap8x8, 0x000000},
    {"cboShades", "Shades:", ap8x4x4, 0x0000FF},
};

void hover(QWidget* popup, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, popup->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(popup, &move);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption shot("screenshot", "Save the screen to <file> and quit.", "file");
    const QCommandLineOption open("open", "Open the pop-up of box <n>.", "n", "0");
    const QCommandLineOption at("hover", "Rest the pointer at <x,y> in the pop-up.", "x,y", "");
    parser.addOptions({shot, open, at});
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Colour boxes"));
    auto* form = new QFormLayout(&window);
    QList<OpalColorBox*> boxes;
    for (const BoxSpec& spec : Boxes) {
        auto* box = new OpalColorBox(&window);
        box->setObjectName(QString::fromLatin1(spec.name));
        box->setPalette(spec.palette);
        box->setSelectedColor(spec.color);
        form->addRow(QString::fromLatin1(spec.label), box);
        boxes.append(box);
    }
    auto* status = new QLabel(&window);
    form->addRow(status);
    for (OpalColorBox* box : boxes) {
        QObject::connect(box, &OpalColorBox::Click, status, [status, box] {
            status->setText(QStringLiteral("%1: %2 (&H%3)")
                                .arg(box->objectName(), box->Text())
                                .arg(box->SelectedColor(), 6, 16, QLatin1Char('0')));
        });
    }
    window.resize(300, window.sizeHint().height());
    window.move(40, 40);
    window.show();

    if (!parser.isSet(shot))
        return app.exec();

    OpalColorBox* target = boxes.value(parser.value(open).toInt(), boxes.first());
    window.activateWindow();
    QTimer::singleShot(300, target, [&] {
        target->setFocus();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(target, &space);
        const QStringList xy = parser.value(at).split(QLatin1Char(','));
        if (auto* popup = target->findChild<QWidget*>(QStringLiteral("picPopup")); popup && xy.size() == 2)
            hover(popup, QPoint(xy[0].toInt(), xy[1].toInt()));
    });
    QTimer::singleShot(900, &app, [&] {
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(parser.value(shot));
        app.exit(saved ? 0 : 1);
    });
    return app.exec();
}
