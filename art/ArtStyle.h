#pragma once

#include <QColor>
#include <QFont>

// The look shared by every shipped picture: a few flat colours and one sans-serif family.
namespace art::style {

inline const QColor Teal{0x1f, 0x8a, 0x70};
inline const QColor DeepTeal{0x12, 0x5e, 0x4c};
inline const QColor Mint{0xe3, 0xf2, 0xec};
inline const QColor Ink{0x1e, 0x3a, 0x5f};
inline const QColor Leaf{0x5b, 0xb8, 0x5d};
inline const QColor LeafDark{0x3a, 0x8d, 0x3f};
inline const QColor Orange{0xf2, 0x9f, 0x3d};
inline const QColor Coral{0xe4, 0x57, 0x2e};
inline const QColor Sky{0x4a, 0x90, 0xd9};
inline const QColor Sun{0xf6, 0xc4, 0x45};
inline const QColor Paper{0xfb, 0xfd, 0xfc};
inline const QColor Cloud{0xee, 0xf2, 0xf5};
inline const QColor Slate{0x7a, 0x8f, 0xa6};
inline const QColor Violet{0x6a, 0x4c, 0x93};
inline const QColor Lavender{0xe9, 0xe1, 0xf7};
inline const QColor Dawn{0xf7, 0xa0, 0x72};

// The drawing font at a size in pixels (pictures do not depend on the screen's dots per inch).
// DejaVu Sans first, then other common sans-serif families, then whatever sans-serif the
// system offers.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace art::style
