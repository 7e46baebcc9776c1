#pragma once

namespace entry {

class frmAddRec;

// Frame sizes in twips.
struct FrameSize {
    double width;
    double height;
};
FrameSize addRecFrameSize(int frame);
// A frame's top in the window.
double addRecFrameTop(int frame);

// Creates the eight frames of the add dialog, empty and hidden, at their places.
void buildAddRecFrameHolders(frmAddRec& window);
// Creates the controls of one frame into the window's members, each at its place and in its Tab
// order, with the captions and the first texts of the design.
void buildAddRecFrame(frmAddRec& window, int frame);

} // namespace entry
