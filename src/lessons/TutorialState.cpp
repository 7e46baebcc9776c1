#include "lessons/TutorialState.h"

#include "lessons/frmTutorial.h"

namespace lessons {

TutorialState& tutorialState()
{
    static TutorialState state;
    return state;
}

void resetTutorialState()
{
    TutorialState& state = tutorialState();
    delete state.Tutorial.data();
    state = TutorialState();
}

} // namespace lessons
