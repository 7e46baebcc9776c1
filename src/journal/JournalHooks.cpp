#include "journal/JournalHooks.h"

#include "core/PendingHooks.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/NutrientLoaders.h"

#include <QWidget>

namespace journal {

void installJournalHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.LoadNutrientList = [] { LoadNutrientList(); };
    hooks.FillSelectedNutrientsArray = [] { FillSelectedNutrientsArray(); };
    hooks.LoadNutritionTargets = [] { LoadNutritionTargets(); };
    hooks.SetDiaryRecordSources = [](QWidget* window) {
        if (auto* journal = dynamic_cast<JournalWindow*>(window))
            SetDiaryRecordSources(*journal);
    };
}

} // namespace journal
