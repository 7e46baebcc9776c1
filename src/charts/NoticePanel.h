#pragma once

#include <QLabel>

namespace charts {

// A raised panel with a centred, wrapped notice whose "&" marks an access letter, as the
// program's panels showed it: "&Profiles" is written "Profiles" with the P underlined. text()
// keeps the notice as given; a reader hears it as shown, "Profiles".
class NoticePanel : public QLabel {
    Q_OBJECT
public:
    explicit NoticePanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace charts
