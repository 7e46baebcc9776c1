#include "journal/RecordButtons.h"

#include <QPushButton>

namespace journal {

void setRecordButtons(QPushButton* newButton, QPushButton* deleteButton, int recordCount, bool oneDay)
{
    if (newButton)
        newButton->setEnabled(recordCount == 0 || !oneDay);
    if (deleteButton)
        deleteButton->setEnabled(recordCount != 0);
}

} // namespace journal
