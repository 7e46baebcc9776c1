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

// Creates the controls of the add dialog's eight frames into the window's members, each at its
// place and in its Tab order, with the captions and the first texts of the design. Every frame
// starts hidden.
void buildAddRecFrames(frmAddRec& window);

} // namespace entry
