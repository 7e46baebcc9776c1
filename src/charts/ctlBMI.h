#pragma once

#include "charts/SurfaceState.h"

#include <QImage>
#include <QWidget>

namespace charts {

// The body-mass-index chart of the current profile: heights down, weights across, every cell
// showing the index stored for that height and weight in the `bmi` table, coloured by its
// health-risk band. In the person's own height row the starting, current and goal weights are
// marked in their own colours, in bold. The chart is drawn from the top left corner in one of
// two sizes and clipped at the control's edges; the hosts size and scroll it. It keeps nothing
// between drawings except the picture, which it repaints from.
class ctlBMI : public QWidget {
    Q_OBJECT
public:
    explicit ctlBMI(QWidget* parent = nullptr);

    // Clears the control and draws the chart for the current profile, normal or magnified.
    // Reads every input afresh: the unit system, the profile's height, its first and last
    // weights, the goal shown on the summary panel, the screen's colours and the `bmi` rows.
    // A failure shows "Error Calculating BMI Data", is logged, and leaves what was drawn so far;
    // the same failure again, on the same inputs, is told once.
    void DrawBMI(bool Magnified);
    // Whether the current profile has what the chart is drawn from: a weighing and a height.
    static bool profileHasBmi();

    const QImage& surfaceImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage blankImage(const QSize& size) const;
    void tellFailure(const QString& failure, const QString& description);

    SurfaceState m_surface;
    QImage m_image;
    QString m_failure; // the failure last told; empty once a drawing succeeds
};

} // namespace charts
