#include "lessons/TutorialSound.h"

#include "platform/Sound.h"

namespace lessons {
namespace {

SoundRecorder*& activeRecorder()
{
    static SoundRecorder* recorder = nullptr;
    return recorder;
}

} // namespace

void PlaySoundFile(const QString& fileName)
{
    if (SoundRecorder* recorder = activeRecorder()) {
        recorder->record(fileName);
        return;
    }
    platform::Sound::play(fileName);
}

SoundRecorder::SoundRecorder() : m_previous(activeRecorder()) { activeRecorder() = this; }

SoundRecorder::~SoundRecorder() { activeRecorder() = m_previous; }

} // namespace lessons
