#pragma once

#include <QFont>
#include <QString>

#include "colorbox/OpalColorBox.h"

class QPainter;

// The closed colour box: a flat two-tone frame, a swatch in a well, the colour's name and a
// drop button with a small arrow, drawn pixel by pixel in the classic desktop colours.
namespace OpalFace {

struct Look {
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 BackColor = 0;
    qint32 ForeColor = 0;
    QFont Font;
    bool Focused = false;
    qint32 SwatchColor = 0; // the active colour while the pop-up is open, else the selected one
    QString Text;
    bool ButtonDown = false;
};

// The drop button's rectangle for a face of this size.
OpalRect buttonRect(qint32 width, qint32 height);

void PaintMain(QPainter& painter, const Look& look);
void DrawDropButton(QPainter& painter, qint32 width, qint32 height, bool pressed);

} // namespace OpalFace
