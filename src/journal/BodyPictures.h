#pragma once

#include <QPixmap>

namespace journal {

enum class BodySet { Man, Woman };

// The picture beside the journal's measurement boxes: a figure with the part being measured
// marked. Index 0 body fat, 1 chest, 2 bicep, 3 forearm, 4 waist, 5 hips, 6 thigh, 7 calf; any
// other index gives a null picture.
QPixmap bodyPicture(BodySet set, int index);

} // namespace journal
