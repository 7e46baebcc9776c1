#pragma once

#include <QPainter>
#include <QSize>

namespace art::pictures {

// A food label in the style of US packaging, for the lesson on adding one's own foods:
// a made-up oat cereal, 1 cup (40 g): 150 kcal, fat 3 g, saturated fat 0.5 g, sodium 160 mg,
// carbohydrate 27 g, fibre 4 g, sugars 6 g, protein 5 g.
void drawNutritionLabel(QPainter& p, const QSize& size);

} // namespace art::pictures
